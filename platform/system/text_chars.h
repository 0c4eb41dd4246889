#pragma once
// Characters of UTF-8 text: columns of text line up by characters, not bytes ("é" is one
// character of two bytes).
#include <cstddef>
#include <string>
#include <string_view>

namespace sys {

// The number of characters of UTF-8 text.
std::size_t charCount(std::string_view utf8);

// The first n characters of UTF-8 text (the whole text when it is shorter); never a split character.
std::string firstChars(const std::string& utf8, std::size_t n);

} // namespace sys
