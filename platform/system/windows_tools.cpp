#include "platform/system/windows_tools.h"

#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/name_case.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"
#include "platform/system/suite_programs.h"
#include "platform/system/text_editor.h"
#include "platform/system/user_folders.h"
#include "platform/system/windows_info.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace sys {

namespace {

// What the registration tool "returns": it is never started, but the caller expects a task id.
constexpr long kRegisteredTaskId = 1;

struct ToolName {
    const char* name; // without ".exe"
    WindowsTool tool;
};
// The names must be lower case and without ".exe", because windowsToolFor compares them exactly
// with the result of withoutExe.
const ToolName kToolNames[] = {
    {"notepad", WindowsTool::TextEditor},     {"write", WindowsTool::OpenDocument},
    {"wordpad", WindowsTool::OpenDocument},   {"mspaint", WindowsTool::OpenDocument},
    {"pbrush", WindowsTool::OpenDocument},    {"winhlp32", WindowsTool::OpenDocument},
    {"winhelp", WindowsTool::OpenDocument},   {"hh", WindowsTool::OpenDocument},
    {"regsvr32", WindowsTool::Register},      {"calc", WindowsTool::Calculator},
    {"explorer", WindowsTool::FileManager},   {"cdplayer", WindowsTool::CdPlayer},
    {"sndrec32", WindowsTool::SoundRecorder},
};

// Folding comes first so that one comparison covers every spelling: "NOTEPAD.EXE" becomes
// "notepad". A name that is just ".exe" is left whole rather than cut to nothing.
std::string withoutExe(std::string name) {
    name = foldCase(name);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

// The media player's place on a system drive: "Program Files\Windows Media Player\wmplayer.exe".
bool isMediaPlayerPath(const std::string& program) {
    const std::string systemDrive = GetWindowsDirectoryA().substr(0, 2);
    return sameNameIgnoringCase(program, systemDrive + "\\Program Files\\Windows Media Player\\wmplayer.exe");
}

// The path is made absolute before it is converted to its host form. Folders do not count as
// files, and an error while looking gives false.
bool isFile(const std::string& windowsPath) {
    const std::string host = toHostPath(absolutePath(windowsPath));
    std::error_code ec;
    return !host.empty() && std::filesystem::is_regular_file(host, ec);
}

// A program of the suite, started in home with the arguments given.
long startSuiteProgram(const std::string& name, const std::vector<std::string>& arguments) {
    const std::string home = suiteHomeDir();
    const std::string program = findProgram(home + "\\" + name);
    if (program.empty()) return 0;
    std::vector<std::string> hostArguments;
    for (const std::string& a : arguments) hostArguments.push_back(hostNameOfText(a));
    return startProgram(program, hostArguments, toHostPath(home));
}

long openDocument(const std::string& argument, const std::string& workFolder) {
    if (argument.empty()) return 0;
    // Help files are the suite's own pages; a missing one opens nothing, so the caller can say so.
    std::string helpFile = argument;
    const std::size_t dot = argument.rfind('.');
    // The text after the last dot may include folders: "C:\docs.old\readme" gives ".old\readme",
    // which is not ".hlp", so the argument passes through unchanged.
    if (dot != std::string::npos && foldCase(argument.substr(dot)) == ".hlp") {
        helpFile = helpDocument(argument);
        if (helpFile.empty()) return 0;
    }
    std::string document = toHostPath(helpFile);
    // An argument that has no host path still reaches the opener, as converted text.
    return openWithDesktop(document.empty() ? hostNameOfText(helpFile) : document, workFolder);
}

} // namespace

WindowsTool windowsToolFor(const std::string& program) {
    // This must come before the folder check below, which would answer None for anything under
    // Program Files.
    if (isMediaPlayerPath(program)) return WindowsTool::MediaPlayer;
    std::string name = program;
    size_t cut = program.find_last_of("\\/");
    // A drive colon alone also makes it a path: "C:notepad.exe" is resolved to its full folder
    // first, and the name is then taken from after the colon.
    if (cut != std::string::npos || program.find(':') != std::string::npos) {
        std::string folder = absolutePath(program);
        // Cutting at the last backslash leaves the folder without a trailing one, the form
        // GetWindowsDirectoryA gives: "C:\WINDOWS\notepad.exe" yields "C:\WINDOWS".
        folder = folder.substr(0, folder.rfind('\\'));
        if (!sameNameIgnoringCase(folder, GetWindowsDirectoryA()) &&
            !sameNameIgnoringCase(folder, GetWindowsDirectoryA() + "\\system32"))
            return WindowsTool::None;
        name = program.substr(cut == std::string::npos ? program.find(':') + 1 : cut + 1);
    }
    name = withoutExe(name);
    for (const ToolName& t : kToolNames)
        if (name == t.name) return t.tool;
    return WindowsTool::None;
}

long runWindowsTool(WindowsTool tool, const std::string& argument, const std::string& workFolder) {
    switch (tool) {
    case WindowsTool::None: return 0;
    case WindowsTool::Register: return kRegisteredTaskId;
    case WindowsTool::OpenDocument: return openDocument(argument, workFolder);
    case WindowsTool::TextEditor: {
        // A text file opens as text whatever its name ends in; the desktop's choice is the fallback.
        const std::string document = argument.empty() ? std::string() : toHostPath(argument);
        // Only a task of 0 from the editor leads on to the desktop's opener; any other result is
        // returned as it is.
        if (!document.empty())
            if (const long task = openInTextEditor(document)) return task;
        return openDocument(argument, workFolder);
    }
    case WindowsTool::Calculator: // the first calculator of the usual desktops that is installed
        return startFirstInstalled(
            {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}, {},
            workFolder);
    case WindowsTool::FileManager: {
        // The home folder is already a host path and must not be converted again, while the
        // argument is a Windows path. An argument without a host path starts nothing.
        const std::string folder = argument.empty() ? hostHomeFolder() : toHostPath(argument);
        return folder.empty() ? 0 : openWithDesktop(folder, workFolder);
    }
    case WindowsTool::CdPlayer: return startSuiteProgram("melvox.exe", {"?$"});
    case WindowsTool::SoundRecorder: return startSuiteProgram("sonarik.exe", {});
    case WindowsTool::MediaPlayer:
        // The player runs in home, so a file named relative to the caller's folder is made whole.
        return startSuiteProgram("melvox.exe", {argument.empty() ? "?*" : absolutePath(argument)});
    }
    // Every enumerator returns above, so this is reached only by a value outside the enumeration.
    return 0;
}

long dialUp(const std::string& connection) {
    if (connection.empty()) return 0;
    const std::string manager = findOnHostPath("nmcli");
    if (manager.empty()) return 0;
    // The word "id" makes nmcli take what follows as the connection's name. The name is a list
    // element of its own, apart from the command words.
    return startProgram(manager, {"connection", "up", "id", hostNameOfText(connection)}, "");
}

// For a missing "C:\app\guide.hlp" the search tries "C:\app\guide.html" and then "guide.html" in
// the suite's home. A missing file with any other ending gives "" at once, and an existing file is
// returned unchanged whatever its ending.
std::string helpDocument(const std::string& helpFile) {
    if (isFile(helpFile)) return helpFile;
    const std::size_t dot = helpFile.rfind('.');
    if (dot == std::string::npos || foldCase(helpFile.substr(dot)) != ".hlp") return "";
    const std::string beside = helpFile.substr(0, dot) + ".html";
    if (isFile(beside)) return beside;
    // The folder or drive is dropped so that only the file name is joined to the suite's home;
    // "D:guide.html" gives "guide.html". Without a separator the whole name is used.
    const std::size_t slash = beside.find_last_of("\\:");
    const std::string inHome =
        suiteHomeDir() + "\\" + beside.substr(slash == std::string::npos ? 0 : slash + 1);
    return isFile(inHome) ? inHome : "";
}

} // namespace sys
