#include "platform/system/shell.h"

#include "platform/system/command_line.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/name_case.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"
#include "platform/system/windows_tools.h"

namespace sys {
namespace {

// What the registration tool "returns": it is never started, but the caller expects a task id.
constexpr long kRegisteredTaskId = 1;

long runTool(WindowsTool tool, const std::string& argument, const std::string& workFolder) {
    if (tool == WindowsTool::Register) return kRegisteredTaskId;
    if (argument.empty()) return 0;
    // Help files are the suite's own pages; a missing one opens nothing, so the caller can say so.
    std::string helpFile = argument;
    const std::size_t dot = argument.rfind('.');
    if (dot != std::string::npos && foldCase(argument.substr(dot)) == ".hlp") {
        helpFile = helpDocument(argument);
        if (helpFile.empty()) return 0;
    }
    std::string document = toHostPath(helpFile);
    return openWithDesktop(document.empty() ? hostNameOfText(helpFile) : document, workFolder);
}

} // namespace

long Shell(const std::string& commandLine, int /*windowStyle*/) {
    std::string workFolder = toHostPath(CurDir());
    for (const CommandSplit& split : commandSplits(commandLine)) {
        if (split.program.empty()) continue;
        std::string argument = unquoteArgument(split.argument);
        WindowsTool tool = windowsToolFor(split.program);
        if (tool != WindowsTool::None) return runTool(tool, argument, workFolder);
        std::string program = findProgram(split.program);
        if (program.empty()) continue;
        std::vector<std::string> arguments;
        if (!argument.empty()) arguments.push_back(hostNameOfText(argument));
        return startProgram(program, arguments, workFolder);
    }
    return 0;
}

} // namespace sys
