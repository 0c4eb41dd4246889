#include "platform/system/host_path_advice.h"

#include "platform/system/drives.h"

namespace sys {

std::string hostPathAdvice(const std::string& path) {
    if (path.empty() || path[0] != '/') return "";
    return path +
           " is a path of the host system; this program takes drive paths, on which Z: is the host's "
           "root. Give it as " +
           toWindowsPath(path);
}

} // namespace sys
