#include "platform/system/windows_tools.h"

#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/suite_programs.h"
#include "platform/system/windows_info.h"

#include <filesystem>
#include <system_error>

namespace sys {

WindowsTool windowsToolFor(const std::string& program) {
    std::string name = program;
    size_t cut = program.find_last_of("\\/");
    if (cut != std::string::npos || program.find(':') != std::string::npos) {
        std::string folder = absolutePath(program);
        folder = folder.substr(0, folder.rfind('\\'));
        if (!sameNameIgnoringCase(folder, GetWindowsDirectoryA()) &&
            !sameNameIgnoringCase(folder, GetWindowsDirectoryA() + "\\system32"))
            return WindowsTool::None;
        name = program.substr(cut == std::string::npos ? program.find(':') + 1 : cut + 1);
    }
    name = foldCase(name);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    for (const char* tool : {"notepad", "write", "wordpad", "mspaint", "pbrush", "winhlp32", "winhelp", "hh"})
        if (name == tool) return WindowsTool::OpenDocument;
    if (name == "regsvr32") return WindowsTool::Register;
    return WindowsTool::None;
}

namespace {

bool isFile(const std::string& windowsPath) {
    const std::string host = toHostPath(absolutePath(windowsPath));
    std::error_code ec;
    return !host.empty() && std::filesystem::is_regular_file(host, ec);
}

} // namespace

std::string helpDocument(const std::string& helpFile) {
    if (isFile(helpFile)) return helpFile;
    const std::size_t dot = helpFile.rfind('.');
    if (dot == std::string::npos || foldCase(helpFile.substr(dot)) != ".hlp") return "";
    const std::string beside = helpFile.substr(0, dot) + ".html";
    if (isFile(beside)) return beside;
    const std::size_t slash = beside.find_last_of("\\:");
    const std::string inHome =
        suiteHomeDir() + "\\" + beside.substr(slash == std::string::npos ? 0 : slash + 1);
    return isFile(inHome) ? inHome : "";
}

} // namespace sys
