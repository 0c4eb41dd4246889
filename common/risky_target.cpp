#include "common/risky_target.h"

#include "platform/system/name_case.h"

#include <array>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

bool hasRunnableExtension(const std::string& name) {
    static const std::array<const char*, 22> extensions = {
        ".exe", ".com", ".bat", ".cmd", ".pif", ".scr", ".vbs", ".vbe",     ".js", ".jse", ".wsf",
        ".wsh", ".msi", ".lnk", ".hta", ".cpl", ".jar", ".sh",  ".desktop", ".py", ".pl",  ".appimage"};
    const std::string folded = sys::foldCase(name);
    for (const char* ext : extensions) {
        const std::string e = ext;
        if (folded.size() > e.size() && folded.compare(folded.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

bool startsLikeProgram(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    const std::string bytes(head, static_cast<std::size_t>(in.gcount()));
    return bytes.rfind("\x7f"
                       "ELF",
                       0) == 0 ||
           bytes.rfind("MZ", 0) == 0 || bytes.rfind("#!", 0) == 0;
}

} // namespace

bool runsWhenOpened(const std::string& hostPath, const std::string& name) {
    if (hasRunnableExtension(name)) return true;
    struct stat st {};
    if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return true;
    return startsLikeProgram(hostPath);
}

} // namespace common
