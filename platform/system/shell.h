#pragma once
// Starting a program from a command line: the program's path, a blank and one argument.
#include <string>
#include <vector>

namespace sys {

// Starts the program named at the front of `commandLine` and hands it everything after the
// blank that ends the program's path as one argument (none when nothing follows): for command
// lines held as text, which the user typed or a file holds; the suite's own starts keep program
// and arguments apart (startWithArguments). The command line never goes through a shell. An
// unquoted program path with blanks is read as the longest prefix naming a runnable program; the
// suite's built programs stand in for a missing one only when its name is the path's last part,
// never for a word that a folder's name goes on from ("Torvane" of "Torvane 2009"). The program
// runs in the current directory of the current drive and is not waited for. Windows's own tools
// are replaced by what stands in for them. The task id, or 0 when nothing could be started. The
// window style is not used.
long Shell(const std::string& commandLine, int windowStyle = 1);

// Starts the program (a Windows path or a bare name, as Shell finds it) with exactly these
// arguments, an empty one included; nothing is read from a command line. It runs in the current
// directory and is not waited for; a Windows tool gets the first argument. Task id or 0.
long startWithArguments(const std::string& program, const std::vector<std::string>& arguments);

// The same with each argument a Windows path (of a file or folder): the suite's programs and
// those in its home get them as they are, a host program gets their host paths, which it can
// open. An empty argument stays empty.
long startWithPathArguments(const std::string& program, const std::vector<std::string>& paths);

} // namespace sys
