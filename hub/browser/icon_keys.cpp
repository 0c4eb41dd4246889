/*
 * Sorts a file name into an icon group: an empty string for an icon of its own, "/none" for no
 * type, else the lower-cased type.
 */
#include "hub/browser/icon_keys.h"

#include "hub/browser/name_text.h"

#include <array>
#include <string_view>

namespace hub {

std::string iconTypeOf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // A trailing dot counts as no type, so "readme." and "readme" both give "/none".
    if (dot == std::string::npos || dot + 1 == name.size()) return "/none";
    const std::string type = lowerAscii(name.substr(dot + 1));
    static constexpr std::array<std::string_view, 6> kOwnIcons = {"exe",     "ico", "lnk",
                                                                  "desktop", "cur", "ani"};
    for (std::string_view own : kOwnIcons)
        if (type == own) return {};
    return type;
}

} // namespace hub
