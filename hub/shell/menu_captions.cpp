/*
 * Cuts menu captions and type tails out of longer texts by position.
 */
#include "hub/shell/menu_captions.h"

#include "platform/system/name_case.h"

namespace hub {

std::string driveItemCaption(int entryIndex, const std::string& driveEntry) {
    return (entryIndex == 0 ? "on drive " : "onto drive ") + driveEntry.substr(0, 2);
}

std::string recentFileCaption(const std::string& item) {
    // For "1 C:\a.txt" the last colon is at 3, so the caption starts at 2: "C:\a.txt".
    const auto colon = item.rfind(':');
    if (colon == std::string::npos || colon == 0) return {};
    return item.substr(colon - 1);
}

std::string lowerTail(const std::string& text, std::size_t n) {
    return sys::foldCase(text.size() > n ? text.substr(text.size() - n) : text);
}

} // namespace hub
