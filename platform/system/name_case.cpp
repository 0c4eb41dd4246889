/*
 * Folds UTF-8 names to lower case one character at a time, from decode through lower to
 * appendUtf8, and compares names in that form. The mapping is a fixed set of Latin, Greek and
 * Cyrillic ranges, independent of the locale; a character outside them is kept.
 */
#include "platform/system/name_case.h"

#include "platform/system/utf8_encode.h"

namespace sys {
namespace {

// Decodes one UTF-8 sequence at text[i]; a malformed byte stands for itself.
char32_t decode(const std::string& text, size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= text.size()) {
        ++i;
        return c;
    }
    // Keeps the lead byte's payload bits: for 0xC3 0x89 the mask is 0x1F, giving 3; the next byte
    // makes it 0xC9, which lower turns into 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return cp;
}

char32_t lower(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp < 0xC0) return cp;
    if (cp <= 0xDE && cp != 0xD7) return cp + 32;                 // Latin-1
    // Capital and small letters alternate here with the capital on the even number; in the
    // odd-tested ranges below it is the odd one.
    if (cp >= 0x100 && cp <= 0x137 && cp % 2 == 0) return cp + 1; // Latin Extended-A
    if (cp >= 0x139 && cp <= 0x148 && cp % 2 == 1) return cp + 1;
    if (cp >= 0x14A && cp <= 0x177 && cp % 2 == 0) return cp + 1;
    if (cp == 0x178) return 0xFF;
    if (cp >= 0x179 && cp <= 0x17E && cp % 2 == 1) return cp + 1;
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32; // Greek
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;                // Cyrillic
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    return cp;
}

} // namespace

std::string foldCase(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        char32_t cp = decode(utf8, i);
        char32_t folded = lower(cp);
        // Copied from the source, so a stray byte such as 0x80 is not re-encoded as two bytes.
        if (folded == cp)
            out.append(utf8, start, i - start);
        else
            appendUtf8(out, folded);
    }
    return out;
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    return a == b || equalsFolded(a, foldCase(b));
}

// `folded` must already be folded: it is compared as it stands, so an ASCII capital in it never
// matches. The ASCII path saves building a folded copy.
bool equalsFolded(std::string_view text, std::string_view folded) {
    const auto isAscii = [](std::string_view s) {
        for (unsigned char c : s)
            if (c >= 0x80) return false;
        return true;
    };
    if (!isAscii(text) || !isAscii(folded)) return foldCase(std::string(text)) == folded;
    if (text.size() != folded.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != folded[i]) return false;
    }
    return true;
}

} // namespace sys
