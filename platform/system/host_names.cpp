#include "platform/system/host_names.h"

#include "platform/system/utf8_encode.h"

#include <cstdint>
#include <cstdio>

namespace sys {

namespace {

constexpr char32_t kEscapeBase = 0xEF00; // byte b (0x80..0xFF) stands as U+EF00 + b
constexpr char32_t kEscapeFirst = 0xEF80;
constexpr char32_t kEscapeLast = 0xEFFF;
constexpr char32_t kNameBackslash = kEscapeBase + '\\'; // a backslash inside an entry's name

bool isEscape(char32_t c) { return (c >= kEscapeFirst && c <= kEscapeLast) || c == kNameBackslash; }

// Decodes one strictly valid UTF-8 character at `at` (no overlong forms, no surrogates, nothing
// past U+10FFFF); its length in bytes, 0 when the bytes there are not one.
std::size_t decodeOne(std::string_view s, std::size_t at, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t b0 = byte(at);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t length;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t b = byte(at + i);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

// Copies text, offering each UTF-8 character to `swap`, which either appends a stand-in and says
// so or leaves the character to be copied as it is; bytes that are not UTF-8 are copied unchanged.
template <typename Swap>
std::string swapCharacters(std::string_view text, Swap swap) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = decodeOne(text, i, c);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        if (!swap(c, out)) out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

namespace {

std::string textOf(std::string_view hostBytes, bool backslashIsName) {
    std::string text;
    text.reserve(hostBytes.size());
    for (std::size_t i = 0; i < hostBytes.size();) {
        char32_t c = 0;
        const std::size_t length = decodeOne(hostBytes, i, c);
        if (length == 0 || isEscape(c)) {
            // Each byte of it on its own, so it comes back unchanged.
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < bytes; ++k)
                appendUtf8(text, kEscapeBase + static_cast<std::uint8_t>(hostBytes[i + k]));
            i += bytes;
            continue;
        }
        if (backslashIsName && c == '\\')
            appendUtf8(text, kNameBackslash);
        else
            text.append(hostBytes.substr(i, length));
        i += length;
    }
    return text;
}

} // namespace

std::string textOfHostName(std::string_view hostBytes) { return textOf(hostBytes, false); }

std::string textOfHostEntry(std::string_view hostName) { return textOf(hostName, true); }

std::string hostNameOfText(std::string_view text) {
    return swapCharacters(text, [](char32_t c, std::string& host) {
        if (!isEscape(c)) return false;
        host += static_cast<char>(c - kEscapeBase);
        return true;
    });
}

namespace {

// The marks that turn the order text is drawn in (embeddings, overrides, isolates, the
// direction marks): drawn as they are they make "photo<RLO>gnp.sh" look like "photohs.png".
bool turnsDirection(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
           c == 0x061C;
}

void appendMarkName(std::string& shown, char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "<U+%04X>", unsigned(c));
    shown += name;
}

} // namespace

std::string visibleDirectionMarks(std::string_view text) {
    return swapCharacters(text, [](char32_t c, std::string& shown) {
        if (!turnsDirection(c)) return false;
        appendMarkName(shown, c);
        return true;
    });
}

std::string visibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        std::size_t length = decodeOne(text, i, c);
        if (length == 0) {
            appendUtf8(shown, 0xFFFD);
            ++i;
            continue;
        }
        if (c < 0x20)
            appendUtf8(shown, 0x2400 + c); // the control pictures block
        else if (c == 0x7F)
            appendUtf8(shown, 0x2421);
        else if (turnsDirection(c))
            appendMarkName(shown, c);
        else if (c == kNameBackslash)
            shown += '\\';
        else if (isEscape(c))
            appendUtf8(shown, 0xFFFD);
        else
            shown.append(text.substr(i, length));
        i += length;
    }
    return shown;
}

} // namespace sys
