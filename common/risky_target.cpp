/*
 * Decides whether opening a file would run it, going from the cheapest test to the dearest: the
 * name, then the file's mode, then its first bytes. One hit is enough.
 */
#include "common/risky_target.h"

#include "platform/system/host_program.h"
#include "platform/system/name_case.h"

#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

bool hasRunnableExtension(const std::string& name) {
    static const std::array<const char*, 22> extensions = {
        ".exe", ".com", ".bat", ".cmd", ".pif", ".scr", ".vbs", ".vbe",     ".js", ".jse", ".wsf",
        ".wsh", ".msi", ".lnk", ".hta", ".cpl", ".jar", ".sh",  ".desktop", ".py", ".pl",  ".appimage"};
    // The name is folded because the list is in lower case.
    const std::string folded = sys::foldCase(name);
    for (const char* ext : extensions) {
        const std::string e = ext;
        // The name must be longer than the extension, so a file called just ".sh" does not match.
        if (folded.size() > e.size() && folded.compare(folded.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

} // namespace

bool runsWhenOpened(const std::string& hostPath, const std::string& name) {
    if (hasRunnableExtension(name)) return true;
    struct stat st {};
    // stat follows links, so a link is judged by its target. What is absent or not a regular file
    // does not count as runnable by these tests.
    if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // One executable bit is enough, whether for owner, group or others.
    if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return true;
    return sys::startsLikeProgram(hostPath);
}

} // namespace common
