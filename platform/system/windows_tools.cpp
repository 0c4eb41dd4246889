#include "platform/system/windows_tools.h"

#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/windows_info.h"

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

} // namespace sys
