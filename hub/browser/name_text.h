#pragma once
// Small text helpers for item names: ASCII case changes (the extension tests compare plain
// letters), the last characters of a name, and cuts that never split a UTF-8 character.
#include "platform/system/ascii_case.h"
#include "platform/system/text_chars.h"

#include <string>

namespace hub {

using sys::lowerAscii;
using sys::upperAscii;

// The last n bytes of the text (the whole text when it is shorter).
std::string lastChars(const std::string& text, std::size_t n);

// The number of characters of UTF-8 text, and its first n characters.
using sys::charCount;
using sys::firstChars;

// The name as shown: control characters and bytes that are not UTF-8 made visible, and while
// extensions are hidden cut before its first ".".
std::string shownName(const std::string& name, bool showExtensions);

} // namespace hub
