/*
 * Counts and cuts UTF-8 text by looking only at which bytes begin a character. The text is not
 * checked for being valid UTF-8.
 */
#include "platform/system/text_chars.h"

namespace sys {

namespace {

// Bytes of the form 10xxxxxx carry on a character: in "é" (C3 A9) only C3 counts.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::size_t charCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if (!continuationByte(c)) ++count;
    return count;
}

std::string firstChars(const std::string& utf8, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (continuationByte(utf8[i])) continue;
        // The cut falls where character n + 1 begins, so the nth keeps all its bytes: "éa" with n
        // = 1 is cut at byte 2.
        if (seen == n) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

} // namespace sys
