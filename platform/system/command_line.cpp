/*
 * Cuts command lines into a program and its argument, and argument texts into single arguments.
 * commandSplits lists the possible cuts, and builtProgramMayStandIn judges one such cut, asking
 * the host's file system only once the text alone has not decided. The remaining functions strip,
 * split or rejoin argument text.
 */
#include "platform/system/command_line.h"

#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <filesystem>
#include <system_error>

namespace sys {

std::vector<CommandSplit> commandSplits(const std::string& commandLine) {
    std::vector<CommandSplit> splits;
    if (commandLine.empty()) return splits;
    // Without a closing quote the line is treated as unquoted, its quote kept.
    if (commandLine[0] == '"') {
        size_t close = commandLine.find('"', 1);
        if (close != std::string::npos) {
            std::string rest = commandLine.substr(close + 1);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            splits.push_back({commandLine.substr(1, close - 1), rest});
            return splits;
        }
    }
    splits.push_back({commandLine, {}});
    // Going from the last blank back, "a b c" gives "a b c", "a b" + "c", "a" + "b c". A blank at
    // index 0 ends the loop: it would leave no program, and blank - 1 would wrap round.
    for (size_t blank = commandLine.rfind(' '); blank != std::string::npos && blank > 0;
         blank = commandLine.rfind(' ', blank - 1)) {
        splits.push_back({commandLine.substr(0, blank), commandLine.substr(blank + 1)});
    }
    return splits;
}

bool builtProgramMayStandIn(const CommandSplit& split) {
    const std::string& program = split.program;
    if (program.find_first_of("\\/:") == std::string::npos) return true; // a bare name
    const std::size_t colon = program.find(':');
    if (colon != std::string::npos && (colon != 1 || program.find(':', 2) != std::string::npos)) return false;
    const std::string& rest = split.argument;
    const std::string word = rest.substr(0, rest.find(' '));
    // A first word such as "2009\system" continues the program's path; one with a colon, a leading
    // backslash or a quote starts an argument of its own.
    const std::size_t backslash = word.find('\\');
    if (backslash != std::string::npos && backslash > 0 && word.find(':') == std::string::npos &&
        word.front() != '"')
        return false;
    // Tries the argument's beginnings up to each blank, backslash and the end: "my tools" tests
    // the program plus " my", then plus " my tools".
    for (std::size_t end = 1; end <= rest.size(); ++end) {
        if (end < rest.size() && rest[end] != ' ' && rest[end] != '\\') continue;
        const std::string host = toHostPath(program + " " + rest.substr(0, end));
        std::error_code ec;
        if (!host.empty() && std::filesystem::exists(host, ec)) return false;
    }
    return true;
}

std::string unquoteArgument(const std::string& argument) {
    // The size check keeps a lone quote from counting as both ends; the search leaves "a" "b"
    // whole.
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"' &&
        argument.find('"', 1) == argument.size() - 1)
        return argument.substr(1, argument.size() - 2);
    return argument;
}

std::vector<std::string> splitQuotedArguments(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    // inArgument is kept apart from current's length so that "" still yields an empty argument.
    bool quoted = false, inArgument = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (c == ' ' && !quoted) {
            if (inArgument) args.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) args.push_back(current);
    return args;
}

std::string joinedArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    // The command line holds host bytes; the program works on text.
    return textOfHostName(line);
}

} // namespace sys
