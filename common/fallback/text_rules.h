#pragma once
// Small text tests the decode passes share.
#include <string>
#include <string_view>

namespace fallback {

// The first n characters of `text`, lower-cased, equal `lowerPrefix` (n = its length).
bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix);

// Removes two trailing blanks, once, when the text ends with them.
void dropTwoTrailingBlanks(std::string& text);

} // namespace fallback
