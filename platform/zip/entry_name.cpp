#include "platform/zip/entry_name.h"

#include <iconv.h>

#include <array>
#include <cstdint>

namespace zipio {

namespace {

bool high(unsigned char c) { return c >= 0x80; }

// Shift_JIS as Windows writes it: single bytes 0x00-0x7F and the half-width katakana 0xA1-0xDF;
// lead bytes 0x81-0x9F and 0xE0-0xFC, each followed by a trail byte 0x40-0x7E or 0x80-0xFC.
bool structurallyShiftJis(std::string_view raw, bool& doubleByte) {
    doubleByte = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) continue;
        if (!((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC))) return false;
        if (++i == raw.size()) return false;
        const auto t = static_cast<unsigned char>(raw[i]);
        if (!((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) return false;
        doubleByte = true;
    }
    return true;
}

// The accented Latin letters of CP437 (Ç ü é … ÿ Ö Ü, á í ó ú ñ Ñ) and ß.
bool cp437Letter(unsigned char c) {
    return (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5) || c == 0xE1;
}

// Reads as a Western name: every byte above ASCII a CP437 letter, standing alone between ASCII
// characters, and none just before a backslash (a letter ending a folder name in a name that
// separates with "/" is rare; a Shift_JIS character whose second byte is 0x5C is common).
bool cp437Plausible(std::string_view raw) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (!high(c)) continue;
        if (!cp437Letter(c)) return false;
        if (i + 1 < raw.size() && (high(static_cast<unsigned char>(raw[i + 1])) || raw[i + 1] == '\\'))
            return false;
    }
    return true;
}

std::string convert(const char* from, std::string_view raw, bool& ok) {
    ok = false;
    iconv_t cd = ::iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in(raw);
    std::string out(raw.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    ok = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    ::iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// CP437's upper half in Unicode.
constexpr std::array<char16_t, 128> kCp437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

void appendUtf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string fromCp437(std::string_view raw) {
    std::string out;
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        appendUtf8(out, c < 0x80 ? char16_t(c) : kCp437[c - 0x80]);
    }
    return out;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            code = (code << 6) | (t & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

NameEncoding guessNameEncoding(std::string_view raw) {
    if (isValidUtf8(raw)) return NameEncoding::Utf8;
    bool doubleByte = false;
    if (structurallyShiftJis(raw, doubleByte) && doubleByte && !cp437Plausible(raw)) {
        bool ok = false;
        (void)convert("CP932", raw, ok);
        if (ok) return NameEncoding::ShiftJis;
    }
    return NameEncoding::Cp437;
}

std::string entryNameText(std::string_view raw) {
    switch (guessNameEncoding(raw)) {
    case NameEncoding::Utf8: return std::string(raw);
    case NameEncoding::ShiftJis: {
        bool ok = false;
        std::string text = convert("CP932", raw, ok);
        if (ok) return text;
        break;
    }
    case NameEncoding::Cp437: break;
    }
    return fromCp437(raw);
}

} // namespace zipio
