/*
 * Answers a program's questions about its Windows system, partly with fixed values and partly from
 * the host's user record and file system.
 */
#include "platform/system/windows_info.h"

#include "platform/system/drives.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sys {

std::string GetWindowsDirectoryA() { return "C:\\WINDOWS"; }

OsVersionInfo GetVersionExA() { return OsVersionInfo{}; }

std::string userName() {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

bool GetUserNameA(std::string& buffer) {
    std::string name = userName();
    // The name "anna" needs five bytes: a buffer of five passes, one of four fails. The buffer
    // keeps its size, and bytes after the NUL stay as they were.
    if (name.empty() || name.size() + 1 > buffer.size()) return false;
    buffer.replace(0, name.size() + 1, name + '\0');
    return true;
}

std::string profileRoot() { return GetWindowsDirectoryA().substr(0, 3) + "users\\" + userName(); }

std::string GetShortPathNameA(const std::string& path) {
    if (path.empty()) return {};
    std::string host = toHostPath(path);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing.
    if (host.empty() || !fs::exists(fs::symlink_status(host, ec))) return {};
    return path;
}

} // namespace sys
