#include "platform/system/host_path_advice.h"

#include "platform/system/drives.h"

namespace sys {

namespace {

// The drive path as a box shows it: its blanks are no-break spaces, so a box never wraps the
// line inside the path it tells the user to give (a home folder's name often holds blanks).
std::string unbroken(const std::string& drivePath) {
    std::string shown;
    for (const char c : drivePath) shown += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
    return shown;
}

} // namespace

std::string hostPathAdvice(const std::string& path) {
    if (path.empty() || path[0] != '/') return "";
    return path +
           " is a path of the host system; this program takes drive paths, on which Z: is the host's "
           "root. Give it as " +
           unbroken(toWindowsPath(path));
}

} // namespace sys
