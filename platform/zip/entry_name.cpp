#include "platform/zip/entry_name.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace zipio {

namespace {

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

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string fromCp437(std::string_view raw) {
    std::string out;
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        appendUtf8(out, c < 0x80 ? char32_t(c) : char32_t(kCp437[c - 0x80]));
    }
    return out;
}

// The system's converters, opened once per thread and code page.
const char* iconvName(NameEncoding encoding) {
    switch (encoding) {
    case NameEncoding::Cp437: return "CP437";
    case NameEncoding::Cp850: return "CP850";
    case NameEncoding::Cp1252: return "CP1252";
    case NameEncoding::Cp866: return "CP866";
    case NameEncoding::ShiftJis: return "CP932";
    case NameEncoding::Gbk: return "GBK";
    case NameEncoding::Big5: return "CP950";
    case NameEncoding::Utf8: break;
    }
    return nullptr;
}

constexpr std::size_t kEncodings = 8;
const iconv_t kNotOpen = reinterpret_cast<iconv_t>(-1);

struct Converters {
    std::array<iconv_t, kEncodings> open{};
    std::array<bool, kEncodings> tried{};
    ~Converters() {
        for (std::size_t i = 0; i < kEncodings; ++i)
            if (tried[i] && open[i] != kNotOpen) ::iconv_close(open[i]);
    }
    iconv_t of(NameEncoding encoding) {
        const auto i = static_cast<std::size_t>(encoding);
        if (!tried[i]) {
            tried[i] = true;
            open[i] = ::iconv_open("UTF-32LE", iconvName(encoding));
        }
        return open[i];
    }
};

std::optional<std::u32string> fromUtf8(std::string_view raw) {
    if (!isValidUtf8(raw)) return std::nullopt;
    std::u32string text;
    for (std::size_t i = 0; i < raw.size();) {
        const auto c = static_cast<unsigned char>(raw[i]);
        const std::size_t extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(raw[i + k]) & 0x3F);
        text += code;
        i += extra + 1;
    }
    return text;
}

} // namespace

bool isDoubleByte(NameEncoding encoding) {
    return encoding == NameEncoding::ShiftJis || encoding == NameEncoding::Gbk ||
           encoding == NameEncoding::Big5;
}

std::optional<std::u32string> decodeName(std::string_view raw, NameEncoding encoding) {
    if (encoding == NameEncoding::Utf8) return fromUtf8(raw);
    thread_local Converters converters;
    iconv_t cd = converters.of(encoding);
    if (cd == kNotOpen) return std::nullopt;
    (void)::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string in(raw);
    std::string out(raw.size() * 4 + 8, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    std::u32string text((out.size() - outLeft) / 4, U'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(out.data() + i * 4);
        text[i] = char32_t(b[0]) | char32_t(b[1]) << 8 | char32_t(b[2]) << 16 | char32_t(b[3]) << 24;
    }
    return text;
}

std::string utf8Of(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) appendUtf8(out, c);
    return out;
}

std::string entryNameText(std::string_view raw, NameEncoding encoding) {
    if (encoding == NameEncoding::Utf8 && isValidUtf8(raw)) return std::string(raw);
    if (const std::optional<std::u32string> text = decodeName(raw, encoding)) return utf8Of(*text);
    return fromCp437(raw);
}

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

} // namespace zipio
