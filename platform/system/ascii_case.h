#pragma once
// Case changes of the letters A to Z alone, whatever the locale: for extensions, font names,
// header keywords and sort keys, where every other byte (UTF-8 included) must stay as it is.
#include <string>

namespace sys {

inline std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

inline std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace sys
