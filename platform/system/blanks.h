#pragma once
// Blanks (spaces and tabs) cut from either end of a text, as the programs' settings files, name
// lists and encoded-file headers are read.
#include <string_view>

namespace sys {

constexpr bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view trimLeadingBlanks(std::string_view s) {
    while (!s.empty() && isBlankChar(s.front())) s.remove_prefix(1);
    return s;
}

constexpr std::string_view trimTrailingBlanks(std::string_view s) {
    while (!s.empty() && isBlankChar(s.back())) s.remove_suffix(1);
    return s;
}

constexpr std::string_view trimBlanks(std::string_view s) { return trimTrailingBlanks(trimLeadingBlanks(s)); }

} // namespace sys
