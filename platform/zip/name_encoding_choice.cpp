#include "platform/zip/name_encoding_choice.h"

#include <array>
#include <cstdlib>

namespace zipio {

namespace {

enum class Kind { AsciiLetter, Ascii, Latin, Greek, Cyrillic, Han, Kana, HalfKana, Neutral, Odd };

// How common a double-byte character is by where its page puts it: the pages keep their common
// characters (the first level of kanji, GB2312's first level, Big5's frequent characters) in
// ranges of their own.
enum class Frequency { Common, Less, Rare };

struct Unit {
    char32_t c = 0;
    int highBytes = 0; // bytes of 0x80 and above it was read from
    Frequency frequency = Frequency::Rare;
};

Kind kindOf(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? Kind::AsciiLetter : Kind::Ascii;
    if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return Kind::Latin;
    if (c >= 0x370 && c <= 0x3FF) return Kind::Greek;
    if (c >= 0x400 && c <= 0x4FF) return Kind::Cyrillic;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x3005 && c <= 0x3007))
        return Kind::Han;
    if ((c >= 0x3041 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return Kind::Kana;
    if (c >= 0xFF66 && c <= 0xFF9F) return Kind::HalfKana;
    // Punctuation and signs that names hold: Latin-1's, typographic dashes and quotes, the euro,
    // the ideographic space and brackets, full-width ASCII.
    if ((c >= 0xA0 && c <= 0xBF) || (c >= 0x2010 && c <= 0x203A) || c == 0x20AC || c == 0x2122 ||
        (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF65))
        return Kind::Neutral;
    return Kind::Odd; // box drawing, mathematics, arrows, control and private characters
}

Frequency frequencyOf(NameEncoding encoding, unsigned lead, unsigned trail) {
    const unsigned code = lead << 8 | trail;
    switch (encoding) {
    case NameEncoding::ShiftJis:
        if ((code >= 0x829F && code <= 0x82F1) || (code >= 0x8340 && code <= 0x8396) ||
            (code >= 0x889F && code <= 0x9872))
            return Frequency::Common;
        return code >= 0x989F && code <= 0xEAA4 ? Frequency::Less : Frequency::Rare;
    case NameEncoding::Gbk:
        if (trail < 0xA1) return Frequency::Rare;
        return lead >= 0xB0 && lead <= 0xD7   ? Frequency::Common
               : lead >= 0xD8 && lead <= 0xF7 ? Frequency::Less
                                              : Frequency::Rare;
    case NameEncoding::Big5:
        return code >= 0xA440 && code <= 0xC67E   ? Frequency::Common
               : code >= 0xC940 && code <= 0xF9D5 ? Frequency::Less
                                                  : Frequency::Rare;
    default: return Frequency::Rare;
    }
}

bool leadByte(NameEncoding encoding, unsigned char b) {
    if (encoding == NameEncoding::ShiftJis) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return b >= 0x81 && b <= 0xFE;
}

// The name's characters with the bytes each was read from; nothing when not valid there.
std::optional<std::vector<Unit>> unitsOf(std::string_view raw, NameEncoding encoding) {
    const std::optional<std::u32string> text = decodeName(raw, encoding);
    if (!text) return std::nullopt;
    std::vector<Unit> units;
    units.reserve(text->size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto b = static_cast<unsigned char>(raw[i]);
        Unit unit;
        unit.highBytes = b >= 0x80;
        if (isDoubleByte(encoding) && leadByte(encoding, b) && i + 1 < raw.size()) {
            const auto trail = static_cast<unsigned char>(raw[++i]);
            unit.highBytes += trail >= 0x80;
            unit.frequency = frequencyOf(encoding, b, trail);
        }
        units.push_back(unit);
    }
    if (units.size() != text->size()) return std::nullopt; // read otherwise than walked
    for (std::size_t i = 0; i < units.size(); ++i) units[i].c = (*text)[i];
    return units;
}

bool isCjk(Kind kind) { return kind == Kind::Han || kind == Kind::Kana || kind == Kind::HalfKana; }

// Half-width katakana alone read in the Chinese pages as their common characters, two bytes each,
// outweigh their own reading. What tells them apart is where the marks stand: a voicing mark or
// the long vowel mark only after a kana that takes it, a small kana after a kana. There they tell
// Japanese; the Chinese pages put these bytes there only by chance, as a character's second byte.
// A voicing or long vowel mark anywhere else stands where no name puts it. Nothing for other
// characters, and a small kana out of place weighs as any kana.
constexpr int kMarkInPlace = 5;
constexpr int kSmallKanaInPlace = 4;

std::optional<int> halfKanaMarkWeight(const std::vector<Unit>& units, std::size_t i) {
    const char32_t c = units[i].c;
    const char32_t kana = i > 0 ? units[i - 1].c : 0;
    const auto within = [&](char32_t first, char32_t last) { return kana >= first && kana <= last; };
    const bool afterKana = within(0xFF71, 0xFF9F); // a full-size kana or a voiced one
    const bool hRow = within(0xFF8A, 0xFF8E);      // ha to ho
    if (c >= 0xFF67 && c <= 0xFF6F) return afterKana ? std::optional<int>(kSmallKanaInPlace) : std::nullopt;
    bool inPlace = false;
    if (c == 0xFF70) // the long vowel mark, after a kana of any size
        inPlace = afterKana || within(0xFF66, 0xFF6F);
    else if (c == 0xFF9E) // the voicing mark: after u, ka to to, ha to ho
        inPlace = kana == 0xFF73 || within(0xFF76, 0xFF84) || hRow;
    else if (c == 0xFF9F) // the half-voicing mark: after ha to ho
        inPlace = hRow;
    else
        return std::nullopt;
    return inPlace ? kMarkInPlace : -3;
}

// The weight of one character read from high bytes, by what it is and what stands around it.
int weightOf(const std::vector<Unit>& units, std::size_t i, NameEncoding encoding) {
    const Kind kind = kindOf(units[i].c);
    const auto kindAt = [&](std::size_t k) { return kindOf(units[k].c); };
    const bool letterBefore = i > 0 && kindAt(i - 1) == Kind::AsciiLetter;
    const bool letterAfter = i + 1 < units.size() && kindAt(i + 1) == Kind::AsciiLetter;
    // The run of characters around it that are not ASCII, or that are Chinese or Japanese.
    const auto runOf = [&](auto inRun) {
        std::size_t first = i, last = i;
        while (first > 0 && inRun(kindAt(first - 1))) --first;
        while (last + 1 < units.size() && inRun(kindAt(last + 1))) ++last;
        return last - first + 1;
    };
    switch (kind) {
    case Kind::Neutral: return 0;
    case Kind::Odd: return -3;
    case Kind::Greek: return -2;
    case Kind::Latin:
        // Western names put accented letters alone or in twos among plain ones; three and more
        // side by side is how other pages' characters look read as Latin letters.
        if (isDoubleByte(encoding)) return -2;
        return runOf([](Kind k) { return k != Kind::AsciiLetter && k != Kind::Ascii; }) <= 2 ? 2 : -1;
    case Kind::Cyrillic:
        if (isDoubleByte(encoding)) return -2;
        return letterBefore || letterAfter ? -2 : 2;
    case Kind::Kana:
    case Kind::HalfKana:
        if (encoding != NameEncoding::ShiftJis) return -2;
        if (const std::optional<int> mark = halfKanaMarkWeight(units, i)) return *mark;
        [[fallthrough]];
    case Kind::Han: {
        if (runOf(isCjk) >= 2) {
            if (kind == Kind::HalfKana) return 2;
            switch (units[i].frequency) {
            case Frequency::Common: return 3;
            case Frequency::Less: return 2;
            case Frequency::Rare: return 1;
            }
        }
        // One character alone between Latin letters is how a Western name's accented letter and
        // the letter after it read as a double-byte character.
        if (letterBefore && letterAfter) return -2;
        return units[i].frequency == Frequency::Common && kind != Kind::HalfKana ? 1 : 0;
    }
    case Kind::AsciiLetter:
    case Kind::Ascii: break;
    }
    return 0;
}

constexpr std::array<NameEncoding, 7> kPages = {
    NameEncoding::Cp437,    NameEncoding::Cp850, NameEncoding::Cp1252, NameEncoding::Cp866,
    NameEncoding::ShiftJis, NameEncoding::Gbk,   NameEncoding::Big5};

bool hasHighByte(std::string_view name) {
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

} // namespace

std::optional<long> nameEncodingScore(const std::vector<std::string_view>& names, NameEncoding encoding) {
    long score = 0;
    for (const std::string_view name : names) {
        if (!hasHighByte(name)) continue;
        const std::optional<std::vector<Unit>> units = unitsOf(name, encoding);
        if (!units) return std::nullopt;
        for (std::size_t i = 0; i < units->size(); ++i)
            if ((*units)[i].highBytes > 0)
                score += long(weightOf(*units, i, encoding)) * (*units)[i].highBytes;
    }
    return score;
}

NameEncoding chooseNameEncoding(const std::vector<std::string_view>& unflaggedNames,
                                std::optional<NameEncoding> preferred) {
    std::vector<std::string_view> names;
    bool allUtf8 = true;
    for (const std::string_view name : unflaggedNames) {
        if (!hasHighByte(name)) continue;
        names.push_back(name);
        allUtf8 = allUtf8 && isValidUtf8(name);
    }
    if (allUtf8) return NameEncoding::Utf8;
    std::optional<NameEncoding> best;
    long bestScore = 0;
    for (const NameEncoding page : kPages) {
        const std::optional<long> score = nameEncodingScore(names, page);
        if (!score) continue;
        if (!best || *score > bestScore || (*score == bestScore && page == preferred)) {
            best = page;
            bestScore = *score;
        }
    }
    return best && bestScore > 0 ? *best : NameEncoding::Cp437;
}

std::optional<NameEncoding> localeNameEncoding(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    const std::string_view region = locale.size() > language.size() && locale[language.size()] == '_'
                                        ? locale.substr(language.size() + 1, 2)
                                        : std::string_view();
    if (language == "ja") return NameEncoding::ShiftJis;
    if (language == "zh")
        return region == "TW" || region == "HK" || region == "MO" ? NameEncoding::Big5 : NameEncoding::Gbk;
    for (const std::string_view cyrillic : {"ru", "uk", "be", "bg"})
        if (language == cyrillic) return NameEncoding::Cp866;
    for (const std::string_view western : {"de", "fr", "es", "it", "pt", "nl", "da", "sv", "nb", "nn", "no",
                                           "fi", "is", "ca", "gl", "eu", "ga", "br", "oc", "lb", "fo"})
        if (language == western) return NameEncoding::Cp850;
    if (language == "en") return NameEncoding::Cp437;
    return std::nullopt;
}

std::optional<NameEncoding> userNameEncoding() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return localeNameEncoding(value);
    return std::nullopt;
}

} // namespace zipio
