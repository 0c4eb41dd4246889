#pragma once
// How a command line "program argument" splits: the program is the part before a blank (or the
// whole line), the argument everything after that one blank, passed on as a single element.
#include <string>
#include <vector>

namespace sys {

struct CommandSplit {
    std::string program;
    std::string argument; // empty: no argument
};

// The ways to split the line, the longest program first, as the system tries them when the
// program path is not quoted. A quoted program ("C:\a b\p.exe" rest) gives one split only.
std::vector<CommandSplit> commandSplits(const std::string& commandLine);

// Whether the split's program may be taken for the suite's built program of its last name when
// nothing runnable is installed under it: a bare name may; a path may when it is one (no colon
// but a drive's) and its last word is a whole name, not one that the argument goes on from as a
// relative path ("C:\Program Files\Torvane" + "2009\system\x") or that continues, up to a
// later blank or backslash, into something on the drives ("C:\Users\me\melvox" + "tools").
bool builtProgramMayStandIn(const CommandSplit& split);

// An argument wholly enclosed in one pair of double quotes loses them, as a program's start-up
// code would remove them; any other argument stays as it is.
std::string unquoteArgument(const std::string& argument);

// Splits the arguments of an association's command ("%1" /x "a b") at blanks outside double
// quotes, dropping the quotes.
std::vector<std::string> splitQuotedArguments(const std::string& text);

// A program's own arguments rejoined with blanks, as its start-up sees its command line: a path
// holding blanks that arrived in several pieces is whole again.
std::string joinedArguments(int argc, char** argv);

} // namespace sys
