#include "common/path_parts.h"

namespace common {

namespace {

// Where the last backslash before the final character lies, npos when there is none.
std::size_t lastInnerBackslash(const std::string& path) {
    return path.size() < 2 ? std::string::npos : path.rfind('\\', path.size() - 2);
}

} // namespace

PathParts splitPath(const std::string& path) {
    PathParts parts;
    parts.name = path;
    const std::size_t cut = lastInnerBackslash(path);
    if (cut != std::string::npos) {
        parts.folder = path.substr(0, cut);
        parts.name = path.substr(cut + 1);
    }
    if (parts.folder.size() == 2) parts.folder += '\\';
    return parts;
}

std::string parentFolder(const std::string& dir) {
    const std::size_t cut = lastInnerBackslash(dir);
    return cut == std::string::npos ? std::string() : dir.substr(0, cut);
}

} // namespace common
