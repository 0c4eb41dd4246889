#pragma once
// Names in order without regard to case, the same under every locale: only A-Z fold to a-z. The
// C library's tolower follows the user's locale, and under a Turkish one it leaves "I" as it is
// (its small letter is the dotless i there): a name with a capital I would sort before every
// name in small letters.
#include <algorithm>
#include <string_view>

namespace sys {

// Byte order after folding A-Z to a-z.
inline bool lessIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

} // namespace sys
