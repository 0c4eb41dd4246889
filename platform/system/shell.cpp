#include "platform/system/shell.h"

#include "platform/system/command_line.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"
#include "platform/system/windows_tools.h"

#include <algorithm>

namespace sys {

long Shell(const std::string& commandLine, int /*windowStyle*/) {
    std::string workFolder = toHostPath(CurDir());
    // The first split that leads to a tool or a program settles the call: if its start fails, that
    // result is returned and no later split is tried.
    for (const CommandSplit& split : commandSplits(commandLine)) {
        if (split.program.empty()) continue;
        std::string argument = unquoteArgument(split.argument);
        // A word of a folder's name ("Torvane" of "Torvane 2009") is never a program of that name.
        const bool byName = builtProgramMayStandIn(split);
        WindowsTool tool = byName ? windowsToolFor(split.program) : WindowsTool::None;
        // A tool can answer with a negative number, but callers here know only 0 as failure, so it
        // is raised to 0.
        if (tool != WindowsTool::None) return std::max(0L, runWindowsTool(tool, argument, workFolder));
        std::string program = byName ? findProgram(split.program) : findInstalledProgram(split.program);
        if (program.empty()) continue;
        std::vector<std::string> arguments;
        // What follows the program stays one argument, blanks and all: "a b.txt" is handed over as
        // a single name.
        if (!argument.empty()) arguments.push_back(hostNameOfText(argument));
        return startProgram(program, arguments, workFolder);
    }
    return 0;
}

namespace {

enum class Arguments { Texts, Paths };

long start(const std::string& program, const std::vector<std::string>& arguments, Arguments kind) {
    const std::string workFolder = toHostPath(CurDir());
    if (program.empty()) return 0;
    const WindowsTool tool = windowsToolFor(program);
    if (tool != WindowsTool::None)
        return std::max(
            0L, runWindowsTool(tool, arguments.empty() ? std::string() : arguments.front(), workFolder));
    const std::string found = findProgram(program);
    if (found.empty()) return 0;
    // Only a host program needs host paths; programs on the suite's side read Windows paths
    // themselves.
    const bool hostPaths = kind == Arguments::Paths && !isSuiteSideProgram(found);
    std::vector<std::string> hostArguments;
    for (const std::string& a : arguments) {
        // An empty argument skips absolutePath, which works on a path and not on nothing. Where no
        // host path comes out, the text itself is passed on, so the number and order of arguments
        // stay as given.
        const std::string host = hostPaths && !a.empty() ? toHostPath(absolutePath(a)) : std::string();
        hostArguments.push_back(host.empty() ? hostNameOfText(a) : host);
    }
    return startProgram(found, hostArguments, workFolder);
}

} // namespace

long startWithArguments(const std::string& program, const std::vector<std::string>& arguments) {
    return start(program, arguments, Arguments::Texts);
}

long startWithPathArguments(const std::string& program, const std::vector<std::string>& paths) {
    return start(program, paths, Arguments::Paths);
}

} // namespace sys
