/*
 * Case-blind prefix test and trimming of blanks, shared by the copying code.
 */
#include "common/fallback/text_rules.h"

#include <algorithm>
#include <cctype>

namespace fallback {

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    // Only `text` is lowered, so the prefix must be lower case already; the cast keeps bytes above
    // 127 valid for `tolower`.
    return std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                      [](char p, char t) { return p == std::tolower(static_cast<unsigned char>(t)); });
}

void dropTwoTrailingBlanks(std::string& text) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "  ") == 0) text.resize(text.size() - 2);
}

} // namespace fallback
