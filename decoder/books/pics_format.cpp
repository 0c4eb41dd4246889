/*
 * Builds and parses the text parts of a PICS file: the header, the entry records, the thumbnail
 * names and the file name. It does no file access; callers pass in bytes or names and get strings
 * or parsed values back. A record is made by picsRecordText and filled out by padPicsRecord, with
 * picsRecordFits as the check to make beforehand, and parsePicsRecord takes that layout apart
 * again.
 */
#include "decoder/books/pics_format.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace decoder::books {

namespace {

constexpr std::string_view kSignature = "PICS_";
constexpr std::string_view kVersion = "PICS_1.1.03.";
constexpr std::string_view kMakerField = "Quellion 2006   "; // 16 characters, the same in every file
constexpr std::string_view kRecordStart = "Happy";
static_assert(kMakerField.size() == 16);

// The length test keeps the index from wrapping, and the casts are needed because tolower is
// undefined for negative char values other than EOF.
bool endsWithIgnoringCase(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) !=
            std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

// The signed decimal number at the start of the text; no digits give 0. Numbers past what a
// size can be are held at the largest value, which no file reaches.
std::int64_t leadingNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    // Testing against a tenth of the maximum before multiplying keeps value * 10 + 9 within 64
    // bits, however many digits follow.
    constexpr std::int64_t cap = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value >= cap ? cap : value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

} // namespace

std::string picsHeader(PicsVariant variant) {
    std::string header(kVersion);
    header += variant == PicsVariant::Abc ? "abc" : "xyz";
    header += ':';
    header += kMakerField;
    header += ':';
    return header;
}

PicsHeaderKind classifyPicsHeader(std::string_view header) {
    if (header.substr(0, kSignature.size()) != kSignature) return PicsHeaderKind::NotPics;
    // The 12 characters of kVersion put the variant at offset 12. The version digits are not
    // compared, and a header too short to hold a variant counts as unknown.
    const std::string_view variant = header.size() >= 15 ? header.substr(12, 3) : std::string_view();
    if (variant == "xyz") return PicsHeaderKind::Xyz;
    if (variant == "abc") return PicsHeaderKind::Abc;
    return PicsHeaderKind::UnknownVariant;
}

std::string picsRecordText(std::string_view name, std::int64_t size) {
    std::string text(kRecordStart);
    text += name;
    text += '^';
    text += std::to_string(size);
    return text;
}

std::string padPicsRecord(std::string text) {
    // A longer text comes back uncut, so the 300-byte layout holds only for records that passed
    // picsRecordFits.
    if (text.size() < kPicsRecordSize) text.append(kPicsRecordSize - text.size(), '@');
    return text;
}

bool picsRecordFits(std::string_view name, std::int64_t size) {
    // For a size of 1234, "Happy", "^" and the digits take 10 characters, which leaves 288 for the
    // name.
    return picsRecordText(name, size).size() <= kPicsRecordTextLimit;
}

std::string thumbnailEntryName(std::string_view pictureName) {
    std::string name(kThumbnailPrefix);
    name += pictureName;
    name += kThumbnailSuffix;
    return name;
}

std::optional<std::string> pictureNameOfThumbnail(std::string_view entryName) {
    const std::size_t affixes = kThumbnailPrefix.size() + kThumbnailSuffix.size();
    if (entryName.size() <= affixes || entryName.substr(0, kThumbnailPrefix.size()) != kThumbnailPrefix ||
        !endsWithIgnoringCase(entryName, kThumbnailSuffix))
        return std::nullopt;
    // "!R29!cat.jpg.bmp" has 16 characters, 9 of them affixes, and gives "cat.jpg".
    return std::string(entryName.substr(kThumbnailPrefix.size(), entryName.size() - affixes));
}

bool isPicsRecord(std::string_view bytes) { return bytes.substr(0, kRecordStart.size()) == kRecordStart; }

std::optional<PicsRecord> parsePicsRecord(std::string_view bytes) {
    if (!isPicsRecord(bytes)) return std::nullopt;
    const std::string_view s = bytes.substr(0, kPicsRecordRead);
    // The last character that is not padding, from position 298 backwards (299 is never looked at).
    std::size_t end = std::min(s.size(), kPicsRecordTextLimit);
    while (end > kRecordStart.size() && s[end - 1] == '@') --end;
    if (end <= kRecordStart.size()) return std::nullopt;
    const std::string_view text = s.substr(kRecordStart.size(), end - kRecordStart.size());
    // The last "^", not counting the text's own last character.
    if (text.size() < 2) return std::nullopt;
    // Searching from the right lets a name contain "^": "Happycat^2.jpg^1234" gives "cat^2.jpg"
    // and 1234. The length check above keeps size() - 2 from wrapping.
    const std::size_t caret = text.rfind('^', text.size() - 2);
    if (caret == std::string_view::npos) return std::nullopt;
    return PicsRecord{std::string(text.substr(0, caret)), leadingNumber(text.substr(caret + 1))};
}

std::string picsFileName(const std::string& typed) {
    if (typed.size() >= 3 && endsWithIgnoringCase(typed, ".pics")) return typed;
    return typed + ".pics";
}

} // namespace decoder::books
