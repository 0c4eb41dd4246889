#pragma once
// The PICS multi-picture file: a 33-byte header, 300-byte entry records ("Happy", name, "^",
// size, "@" padding) and the pictures' bytes. Variant "xyz" keeps the records at the end, the
// first picture's last; variant "abc" keeps each record with a ready-made 81 x 61 thumbnail
// ahead of the pictures.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace decoder::books {

enum class PicsVariant { Xyz, Abc };

inline constexpr std::size_t kPicsHeaderSize = 33;
inline constexpr std::size_t kPicsRecordSize = 300;
inline constexpr std::size_t kPicsRecordRead = 299; // readers never look at a record's last byte
inline constexpr std::size_t kPicsRecordTextLimit = 298;
inline constexpr std::size_t kPicsThumbnailSize = 14938;
inline constexpr std::size_t kPicsAbcEntrySize = kPicsRecordSize + kPicsThumbnailSize;
inline constexpr int kPicsMaxPictures = 9999;
inline constexpr std::string_view kThumbnailPrefix = "!R29!";
inline constexpr std::string_view kThumbnailSuffix = ".bmp";

// "PICS_1.1.03." + variant + ":" + the 16-character maker field + ":".
std::string picsHeader(PicsVariant variant);

// What a reader makes of a file's first 33 bytes.
enum class PicsHeaderKind { NotPics, UnknownVariant, Xyz, Abc };
PicsHeaderKind classifyPicsHeader(std::string_view header);

// "Happy" + name + "^" + size, and the same padded with "@" to 300 characters.
std::string picsRecordText(std::string_view name, std::int64_t size);
std::string padPicsRecord(std::string text);
// Whether the record of this name and size keeps within the 298 characters a reader takes.
bool picsRecordFits(std::string_view name, std::int64_t size);

// "!R29!" + picture name + ".bmp", and back (nothing when the name has not that shape or
// leaves no picture name).
std::string thumbnailEntryName(std::string_view pictureName);
std::optional<std::string> pictureNameOfThumbnail(std::string_view entryName);

struct PicsRecord {
    std::string name; // as stored, not yet checked
    std::int64_t size = 0;
};

// Whether a read at a record's place finds a record ("Happy" first).
bool isPicsRecord(std::string_view bytes);

// Parses the first 299 bytes of a record: the text ends at the last byte that is not "@" from
// position 298 backwards; the name runs to the last "^" (searched from the text's next-to-last
// character), the size is the signed decimal after it (no digits give 0). An all-"@" record
// or one without "^" gives nothing.
std::optional<PicsRecord> parsePicsRecord(std::string_view bytes);

// The typed file name with ".pics" added unless it ends in ".pics" (any case) and is at least 3
// characters long.
std::string picsFileName(const std::string& typed);

// Where entry k (from 0) of an "abc" file starts (0-based offset), and where the pictures
// start for n entries.
constexpr std::int64_t abcRecordOffset(std::int64_t k) {
    return std::int64_t(kPicsHeaderSize) + k * std::int64_t(kPicsAbcEntrySize);
}

} // namespace decoder::books
