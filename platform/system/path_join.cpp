/*
 * Pure text work: neither part is checked and no disk is touched.
 */
#include "platform/system/path_join.h"

namespace sys {

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.size() == 3) return directory + name;
    return directory + "\\" + name;
}

} // namespace sys
