/*
 * Walks one host folder, without its subfolders, and returns the names of its regular files; a
 * folder that cannot be opened gives an empty list.
 */
#include "common/decodelib/folder_listing.h"

#include "platform/system/ascii_order.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace decodelib {

std::vector<std::string> listFiles(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, so an entry that cannot be examined is skipped without ending the
        // walk.
        std::error_code statError;
        if (it->is_regular_file(statError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return sys::lessIgnoringAsciiCase(a, b); });
    return names;
}

} // namespace decodelib
