#include "platform/system/shell.h"

#include "platform/system/command_line.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"
#include "platform/system/windows_tools.h"

namespace sys {

long Shell(const std::string& commandLine, int /*windowStyle*/) {
    std::string workFolder = toHostPath(CurDir());
    for (const CommandSplit& split : commandSplits(commandLine)) {
        if (split.program.empty()) continue;
        std::string argument = unquoteArgument(split.argument);
        WindowsTool tool = windowsToolFor(split.program);
        if (tool != WindowsTool::None) return runWindowsTool(tool, argument, workFolder);
        std::string program = findProgram(split.program);
        if (program.empty()) continue;
        std::vector<std::string> arguments;
        if (!argument.empty()) arguments.push_back(hostNameOfText(argument));
        return startProgram(program, arguments, workFolder);
    }
    return 0;
}

long startWithArguments(const std::string& program, const std::vector<std::string>& arguments) {
    const std::string workFolder = toHostPath(CurDir());
    if (program.empty()) return 0;
    const WindowsTool tool = windowsToolFor(program);
    if (tool != WindowsTool::None)
        return runWindowsTool(tool, arguments.empty() ? std::string() : arguments.front(), workFolder);
    const std::string found = findProgram(program);
    if (found.empty()) return 0;
    std::vector<std::string> hostArguments;
    for (const std::string& a : arguments) hostArguments.push_back(hostNameOfText(a));
    return startProgram(found, hostArguments, workFolder);
}

} // namespace sys
