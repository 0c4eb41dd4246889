// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "player/file_listing.h"

#include "platform/runtime/format.h"
#include "platform/system/ascii_case.h"
#include "platform/system/host_names.h"
#include "platform/system/text_chars.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace player {

namespace {

struct KindRow {
    const char* kind;
    // Compared with the last three characters in lower case, so an entry must have exactly three,
    // none of them a capital; longer endings go by their tail, peg for jpeg and tml for html.
    std::vector<std::string_view> endings;
};

const std::array<KindRow, 15>& kindTable() {
    static const std::array<KindRow, 15> table{{
        {"Prog.",  {"exe", "exc"}},
        {"Archv.", {"zip", "arc", "arj", "lzh", "zoo", "sit"}},
        {"Sys.",   {"sys", "bat", "ini", "dll", "vbx"}},
        {"Pic.",   {"bmp", "bmx", "gif", "jpg", "peg", "cut", "img", "dib", "lbm", "pcx", "png", "fif", "msp", "pic", "tga", "tif"}},
        {"Movie",  {"avi", "avx", "mov", "mpg", "fli"}},
        {"Doc.",   {"doc", "dox", ".me", "wri"}},
        {"Text",   {"txt", "txx"}},
        {"Sound",  {"wav", "rmi", "wax", "voc", "rol", "cmf", "mid", "mod"}},
        {"Help",   {"hlp"}},
        {"Link",   {"hyp", "lnk"}},
        {"WEB",    {"url"}},
        {"Attc.",  {"msg", "uue", "mme", "mim", "hqx", "xxe"}},
        {"HTML",   {"web", "htm", "tml"}},
        {"Icon",   {"ico"}},
        {"Hpic.",  {"hpp"}},
    }};
    return table;
}

// Counts bytes and needs no dot: photo.JPEG gives peg, and a name shorter than three is used
// whole.
std::string lastThree(const std::string& name) {
    return sys::lowerAscii(name.size() >= 3 ? name.substr(name.size() - 3) : name);
}

// A missing date or size gives an empty key, which sorts before all others.
std::string sortKeyOf(const ListedFile& file, SortMode mode) {
    switch (mode) {
    case SortMode::Type: return file.name.size() >= 3 ? file.name.substr(file.name.size() - 3) : file.name;
    case SortMode::DateTime: return file.when ? dateKey(*file.when) : std::string();
    case SortMode::Size: return file.size ? sizeKey(*file.size) : std::string();
    case SortMode::Name: break;
    }
    return {};
}

} // namespace

std::string fileKind(const std::string& name) {
    const std::string ending = lastThree(name);
    for (const KindRow& row : kindTable())
        if (std::find(row.endings.begin(), row.endings.end(), ending) != row.endings.end()) return row.kind;
    return "Misc.";
}

std::string dateKey(const rt::DateTime& when) {
    // Hours 0 and 12 both show as 12, told apart by AM and PM; 15:05:09 becomes PM03:05:09.
    const int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
    char key[40];
    std::snprintf(key, sizeof key, "%04d%02d%02d%s%02d:%02d:%02d", when.year, when.month, when.day,
                  when.hour < 12 ? "AM" : "PM", hour12, when.minute, when.second);
    return key;
}

// The plus sign sorts before the digits, so 999, with one sign more, comes before 1000. The
// largest 64-bit length has 19 digits and fits.
std::string sizeKey(std::int64_t bytes) {
    const std::string digits = std::to_string(bytes);
    return std::string(digits.size() < 20 ? 20 - digits.size() : 0, '+') + digits;
}

std::string fileLine(const ListedFile& file) {
    // Bytes that are not UTF-8 show as one mark each, as every shown name does.
    std::string shown = sys::visibleText(file.name);
    const std::string ending = lastThree(file.name);
    // Drops the dot and the ending, so Site.url shows as Site. The kind below is still taken from
    // the full name.
    if ((ending == "url" || ending == "lnk") && shown.size() >= 4) shown.resize(shown.size() - 4);
    // Counted in characters, not bytes; 28 and the two dots fill the 30 of the column.
    if (sys::charCount(shown) > 30) shown = sys::firstChars(shown, 28) + "..";
    const std::string date = file.when ? rt::generalDate(*file.when) : std::string();
    std::string size;
    // An unknown size leaves the column empty, unlike a length of 0.
    if (file.size) size = rt::format(static_cast<double>(std::max<std::int64_t>(*file.size, 1)), "###,###,###,###,###");
    return " " + shown + "\t" + fileKind(file.name) + "\t" + date + "\t" + size;
}

std::vector<ListedFile> orderedFiles(const std::vector<ListedFile>& files, SortMode mode) {
    std::vector<ListedFile> ordered = files;
    if (mode == SortMode::Name) return ordered;
    // Keys are made once per file, and indices are sorted instead of files so that each key stays
    // with its file.
    std::vector<std::string> keys;
    std::vector<std::size_t> order(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        keys.push_back(sys::lowerAscii(sortKeyOf(files[i], mode)));
        order[i] = i;
    }
    // Key first, then the name; the two stay apart, so a "^" in a name changes nothing.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (keys[a] != keys[b]) return keys[a] < keys[b];
        // Under Type, b.txt and A.TXT share the key txt, so A.TXT comes first by name; names that
        // differ only in case keep their given order, as the sort is stable.
        return sys::lowerAscii(files[a].name) < sys::lowerAscii(files[b].name);
    });
    for (std::size_t i = 0; i < order.size(); ++i) ordered[i] = files[order[i]];
    return ordered;
}

} // namespace player
