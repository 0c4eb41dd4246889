/*
 * Turns the name carried by an encoded file into one plain file name, and finds a numbered
 * alternative for a path. An encoded name first loses its folder part and edge blanks, then
 * becomes UTF-8, then has its refused characters replaced, and is cut to length last, because the
 * conversion can lengthen it. Numbering is separate text work on a path and never looks at the
 * disk. The functions share no state.
 */
#include "platform/codec/file_names.h"

#include "platform/system/blanks.h"

#include <cstdint>

namespace codec {

namespace {

constexpr std::size_t maxNameBytes = 240; // leaves room for a number under the usual 255

// Windows-1252 characters 0x80 to 0x9F; 0 where the code page leaves a hole.
constexpr char16_t cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The lead byte fixes how many continuation bytes must follow. 0xC0, 0xC1 and anything above 0xF4
// start no sequence, and a stray continuation byte is refused as a lead. Empty text counts as
// valid.
bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        // Keeps s[i + k] below in range: a lead byte that wants two more needs at least three
        // bytes left.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// Three bytes are enough here, since the largest code point the caller passes is 0x2122.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string windows1252ToUtf8(std::string_view s) {
    std::string out;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        char32_t cp = c;
        // Only 0x80 to 0x9F need the table; other bytes equal their code points. Byte 0x80 becomes
        // 0x20AC, written as E2 82 AC.
        if (c >= 0x80 && c < 0xA0) cp = cp1252High[c - 0x80] ? cp1252High[c - 0x80] : u'_';
        appendUtf8(out, cp);
    }
    return out;
}

bool refusedInName(unsigned char c) {
    switch (c) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '/':
    case '\\':
    case '|':
    case '?':
    case '*': return true;
    // Windows takes ";", but the names list handed to DecodeFile is joined with it.
    case ';': return true;
    default: return c < 0x20 || c == 0x7F;
    }
}

// Cuts to `limit` bytes without splitting a UTF-8 sequence.
std::string_view cutUtf8(std::string_view s, std::size_t limit) {
    // Also guards the loop below, which reads s[limit], the first byte to be cut off.
    if (s.size() <= limit) return s;
    while (limit > 0 && (static_cast<unsigned char>(s[limit]) & 0xC0) == 0x80) --limit;
    return s.substr(0, limit);
}

} // namespace

std::string plainName(std::string_view raw) {
    const std::string_view::size_type cut = raw.find_last_of("/\\");
    std::string name(cut == std::string_view::npos ? raw : raw.substr(cut + 1));
    for (char& c : name)
        if (refusedInName(static_cast<unsigned char>(c))) c = '_';
    // Dots alone name no file of their own ("." and "..") or a hidden one that shows nothing.
    if (name.find_first_not_of('.') == std::string::npos) return std::string(nonameName);
    return name;
}

std::string plainNameFromEncoded(std::string_view raw, EdgeBlanks blanks) {
    auto edges = [blanks](std::string_view s) { return blanks == EdgeBlanks::Trim ? sys::trimBlanks(s) : s; };
    // Trimmed before the cut and again after it, so "dir/ a.txt" gives "a.txt" too.
    std::string_view base = edges(raw);
    std::string_view::size_type cut = base.find_last_of("/\\");
    if (cut != std::string_view::npos) base = edges(base.substr(cut + 1));

    std::string name = plainName(isValidUtf8(base) ? std::string(base) : windows1252ToUtf8(base));
    if (name.size() > maxNameBytes) {
        std::string::size_type dot = name.rfind('.');
        // An extension of up to 16 bytes, dot included, survives the cut: a 300-byte name ending
        // in ".txt" keeps 236 bytes of stem and ends at 240.
        std::string extension =
            dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : std::string();
        name = std::string(cutUtf8(name, maxNameBytes - extension.size())) + extension;
    }
    return name;
}

std::string nextNumberedName(const std::string& path, char separator) {
    std::string::size_type start = path.rfind(separator);
    start = start == std::string::npos ? 0 : start + 1;
    std::string::size_type dot = path.rfind('.');
    // A dot in the folder part, or as the first character of the file name, starts no extension:
    // "a.b/c" gives "a.b/c1" and ".profile" gives ".profile1".
    std::string::size_type stemEnd = dot != std::string::npos && dot > start ? dot : path.size();

    std::string::size_type digits = stemEnd;
    while (digits > start && path[digits - 1] >= '0' && path[digits - 1] <= '9') --digits;
    std::string number = path.substr(digits, stemEnd - digits);
    if (number.empty()) number = "0";
    // Decimal increment on the text, so any length of number works.
    std::size_t k = number.size();
    while (k > 0 && number[k - 1] == '9') number[--k] = '0';
    // k is 0 when every digit was 9 and is now 0: "99" became "00" and gets its leading 1.
    // Otherwise the digit before the zeros goes up, and leading zeros stay: "009" gives "010".
    if (k == 0)
        number.insert(number.begin(), '1');
    else
        ++number[k - 1];
    return path.substr(0, digits) + number + path.substr(stemEnd);
}

} // namespace codec
