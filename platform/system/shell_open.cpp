/*
 * Decides how a named thing is opened and starts it. ShellExecuteA tests the cases in a fixed
 * order: address, missing file, folder, registry association, Windows program, host program, and
 * last the desktop's opener. The order matters, since a later case relies on the earlier ones
 * having been ruled out. Starts report a task id, 0 or a negated exit status, and ShellExecuteA
 * turns that into the result codes its callers test against 32.
 */
#include "platform/system/shell_open.h"

#include "platform/system/command_line.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/host_program.h"
#include "platform/system/name_case.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"
#include "platform/system/registry.h"
#include "platform/system/windows_tools.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace sys {
namespace {

// "http://...", "mailto:..." and the like; a drive letter ("C:") is no scheme.
bool isAddress(const std::string& file) {
    size_t colon = file.find(':');
    // For "C:\a.txt" the colon is at 1, so it is a path; for "mailto:x" it is at 6, so the text
    // before it is checked as a scheme.
    if (colon == std::string::npos || colon < 2) return false;
    for (size_t i = 0; i < colon; ++i) {
        char c = file[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// The empty value name asks for the key's default value. A key that cannot be opened gives "",
// which callers take as no entry.
std::string defaultValue(HKEY root, const std::string& path) {
    HKEY key = 0;
    if (RegOpenKeyA(root, path, &key) != ERROR_SUCCESS) return {};
    std::string text;
    RegQueryValueExA(key, "", nullptr, &text);
    RegCloseKey(key);
    return text;
}

// The registry's command for the file's type and the verb, "" when there is none.
std::string associatedCommand(const std::string& windowsPath, const std::string& verb) {
    // Without a backslash rfind gives npos, and npos + 1 is 0, so the whole text is the name. The
    // dot is then sought in the name alone, so one in a folder's name does not count as a file
    // type.
    std::string name = windowsPath.substr(windowsPath.rfind('\\') + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    // Two lookups: the extension, such as ".txt", gives a class id, and the class id with the verb
    // gives the command, as in "txtfile\shell\open\command".
    std::string classId = defaultValue(HKEY_CLASSES_ROOT, name.substr(dot));
    if (classId.empty()) return {};
    return defaultValue(HKEY_CLASSES_ROOT, classId + "\\shell\\" + verb + "\\command");
}

// Runs the first split of the command whose program is found; 0 when none is, which lets the
// caller go on to its other ways of opening.
long runAssociated(const std::string& command, const std::string& windowsPath,
                   const std::string& workFolder) {
    for (const CommandSplit& split : commandSplits(command)) {
        std::string program =
            builtProgramMayStandIn(split) ? findProgram(split.program) : findInstalledProgram(split.program);
        if (program.empty()) continue;
        // The command is split before the path is put in, so a path with blanks stays within one
        // argument.
        std::vector<std::string> arguments = splitQuotedArguments(split.argument);
        bool named = false;
        for (auto& a : arguments) {
            // The search goes on behind the inserted path, so a "%1" that is part of the file's
            // own name is not replaced again, which could otherwise loop for ever.
            for (size_t at = a.find("%1"); at != std::string::npos;
                 at = a.find("%1", at + windowsPath.size())) {
                a.replace(at, 2, windowsPath);
                named = true;
            }
        }
        // A command without "%1" would never learn which file to open, so the path goes last.
        if (!named) arguments.push_back(windowsPath);
        for (auto& a : arguments) a = hostNameOfText(a);
        return startProgram(program, arguments, workFolder);
    }
    return 0;
}

bool isProgramFile(const std::string& windowsPath) {
    std::string name = foldCase(windowsPath.substr(windowsPath.rfind('\\') + 1));
    // The size test keeps a file named just ".exe" from counting as a program.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
}

} // namespace

long openerRefusalResult(int exitStatus) {
    if (exitStatus == 2) return SE_ERR_FNF;
    if (exitStatus == 3) return SE_ERR_NOASSOC;
    return SE_ERR_DDEFAIL;
}

long ShellExecuteA(const std::string& operation, const std::string& file, const std::string& parameters,
                   const std::string& directory, int /*showCommand*/) {
    if (file.empty()) return SE_ERR_FNF;
    std::error_code ec;
    std::string workFolder = directory.empty() ? std::string() : toHostPath(directory);
    // A given folder that has no host path or does not exist is passed over for the current
    // directory, so the start does not fail on it.
    if (workFolder.empty() || !fs::is_directory(workFolder, ec)) workFolder = toHostPath(CurDir());
    // A start's task id, or the desktop opener's refusal (minus its exit status), as a result.
    auto result = [](long taskId) {
        // For example -3 becomes exit status 3 and so SE_ERR_NOASSOC, while -4 becomes
        // SE_ERR_DDEFAIL.
        if (taskId > 0) return kShellExecuteDone;
        if (taskId == 0) return SE_ERR_NOASSOC;
        return openerRefusalResult(int(-taskId));
    };

    // Must come before absolutePath, which would treat the address as a file's name.
    if (isAddress(file)) return result(openWithDesktop(hostNameOfText(file), workFolder));

    std::string windowsPath = absolutePath(file);
    std::string host = toHostPath(windowsPath);
    if (host.empty() || !fs::exists(host, ec)) {
        // A bare name of one of Windows's own tools is found as the system finds its programs.
        const WindowsTool tool =
            file.find_first_of("\\/:") == std::string::npos ? windowsToolFor(file) : WindowsTool::None;
        if (tool != WindowsTool::None) return result(runWindowsTool(tool, parameters, workFolder));
        return SE_ERR_FNF;
    }
    // Folders are settled before the association is looked up, so a folder called "notes.txt" is
    // not opened as a text document.
    if (fs::is_directory(host, ec)) return result(openWithDesktop(host, workFolder));

    std::string command = associatedCommand(windowsPath, operation.empty() ? "open" : foldCase(operation));
    if (!command.empty()) {
        // Only 0 falls through to the cases below. The associated command is given the file but
        // not `parameters`.
        if (long taskId = runAssociated(command, windowsPath, workFolder)) return result(taskId);
    }
    if (isProgramFile(windowsPath)) {
        std::string program = findProgram(windowsPath);
        if (program.empty()) return SE_ERR_NOASSOC;
        std::vector<std::string> arguments;
        if (!parameters.empty()) arguments.push_back(hostNameOfText(parameters));
        return result(startProgram(program, arguments, workFolder));
    }
    // The host's own programs and launchers start as programs do; documents open in their program.
    if (const HostProgram kind = hostProgramKind(host); kind != HostProgram::None) {
        std::vector<std::string> arguments;
        if (!parameters.empty()) arguments.push_back(hostNameOfText(parameters));
        return result(startHostProgram(kind, host, arguments, workFolder));
    }
    return result(openWithDesktop(host, workFolder));
}

} // namespace sys
