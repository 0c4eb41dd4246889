/*
 * Reports a path as missing only when stat finds nothing there, not when access is denied.
 */
#include "common/missing_file.h"

#include <sys/stat.h>

#include <cerrno>

namespace common {

bool isMissing(const std::string& hostPath) {
    struct stat st {};
    return hostPath.empty() || (::stat(hostPath.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR));
}

} // namespace common
