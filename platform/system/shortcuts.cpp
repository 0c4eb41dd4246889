#include "platform/system/shortcuts.h"

#include "platform/system/atomic_file.h"
#include "platform/system/command_line.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/program_lookup.h"
#include "platform/system/suite_drive.h"
#include "platform/system/user_folders.h"
#include "platform/system/windows_info.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace sys {
namespace {

// One argument of a launcher's Exec line: in double quotes, with the characters that the
// format reserves inside quotes escaped, and "%" doubled (field codes).
std::string execArgument(const std::string& arg) {
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
        if (c == '%') out += '%';
    }
    return out + "\"";
}

// A launcher's string values take escapes of their own: a backslash is written twice, and line
// ends cannot stand in a value.
std::string stringValue(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string fileNameFor(const std::string& linkName) {
    std::string name = linkName;
    for (char& c : name)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    return name + ".desktop";
}

// The profile's Desktop leads to the user's real desktop; when that folder does not exist yet it
// is made, and the profile's link with it.
void ensureDesktop(const std::string& windowsFolder) {
    if (!sameNameIgnoringCase(windowsFolder, profileRoot() + "\\Desktop")) return;
    std::error_code ec;
    fs::create_directories(hostUserFolder(UserFolder::Desktop), ec);
    if (const Drive* c = findDrive('C')) prepareSuiteDrive(c->hostRoot);
}

} // namespace

std::string startMenuProgramsDir() { return profileRoot() + "\\Start Menu\\Programs"; }

std::string desktopLauncherText(const std::string& name, const std::string& hostProgram,
                                const std::string& argument) {
    std::string exec = execArgument(hostProgram);
    if (!argument.empty()) exec += " " + execArgument(argument);
    std::string folder = fs::path(hostProgram).parent_path().string();
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + stringValue(name) +
                       "\nExec=" + stringValue(exec) + "\n";
    if (!folder.empty()) text += "Path=" + stringValue(folder) + "\n";
    return text + "Terminal=false\n";
}

bool fCreateShellLink(const std::string& folder, const std::string& linkName, const std::string& target,
                      const std::string& arguments) {
    if (linkName.empty() || target.empty()) return false;
    std::string windowsFolder = absolutePath(startMenuProgramsDir() + (folder.empty() ? "" : "\\" + folder));
    ensureDesktop(windowsFolder);
    std::string hostFolder = toHostPath(windowsFolder);
    if (hostFolder.empty()) return false;
    std::error_code ec;
    fs::create_directories(hostFolder, ec);
    std::string program = findProgram(target);
    if (program.empty()) program = toHostPath(target);
    std::string file = hostFolder + "/" + fileNameFor(linkName);
    if (!replaceFileContents(file, desktopLauncherText(linkName, program, unquoteArgument(arguments))))
        return false;
    // Desktops start only launchers marked executable.
    return ::chmod(file.c_str(), 0755) == 0;
}

} // namespace sys
