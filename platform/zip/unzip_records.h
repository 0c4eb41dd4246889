#pragma once
// The four records every unzip call takes, as byte buffers of their fixed layouts (little-endian,
// signed 16- and 32-bit fields), with typed accessors for the fields the programs use. Any other
// field stays reachable by its offset.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zipio {

// What one call does, by the number the command record carries at offset 4.
enum class UnzipFunction : std::int32_t {
    Open = 1,      // open the archive, report its entry count
    NextEntry = 2, // describe the next entry in archive order
    Entry = 7,     // describe the entry at the index of offset 20
    Extract = 8,   // extract the entries named in the item list
    Idle = 9,      // the value after a reset
};

// The call's result: 0 for success, anything else a failure.
enum class UnzipResult : std::int16_t {
    Ok = 0,
    ArchiveUnreadable = 1, // missing, not a ZIP archive, or damaged beyond reading
    NoMoreEntries = 2,     // a next-entry request past the last entry
    NoSuchEntry = 3,       // an index outside the archive
    NotOpen = 4,           // a next-entry request without an open archive
    UnknownFunction = 5,
    EntriesSkipped = 6,       // refused names, links, overlapping data, no password, names not found
    DamagedEntry = 7,         // CRC or size mismatch, bad data, an unsupported method
    LimitReached = 8,         // refused before writing: the entries add up past a size limit
    WriteFailed = 9,          // the destination refused a file or folder
    NoDestination = 10,       // the destination folder does not exist
    Cancelled = 11,           // stopped between entries on request
    DiskFull = 12,            // refused before writing (too little free space), or the disk filled
    ReadOnly = 13,            // the destination may not be written
    WrongPassword = 14,       // an encrypted entry refused the password
    WouldReplaceArchive = 15, // an entry's file is the archive being read
};

// Little-endian fields inside a byte buffer.
std::int32_t readInt32(const std::uint8_t* at);
void writeInt32(std::uint8_t* at, std::int32_t value);
std::int16_t readInt16(const std::uint8_t* at);
void writeInt16(std::uint8_t* at, std::int16_t value);

// The unzip command record: 144 bytes, whose size field says 142.
class UnzipCommandRecord {
public:
    static constexpr std::size_t byteSize = 144;
    static constexpr std::int32_t declaredSize = 142;
    // Offsets of the fields the programs set or read.
    static constexpr std::size_t sizeAt = 0, functionAt = 4, entryIndexAt = 20, entryCountAt = 76,
                                 encryptAt = 92, modeWordAt = 108;

    std::int32_t int32At(std::size_t offset) const { return readInt32(bytes_.data() + offset); }
    void setInt32At(std::size_t offset, std::int32_t value) { writeInt32(bytes_.data() + offset, value); }
    std::int16_t int16At(std::size_t offset) const { return readInt16(bytes_.data() + offset); }
    void setInt16At(std::size_t offset, std::int16_t value) { writeInt16(bytes_.data() + offset, value); }

    std::int32_t function() const { return int32At(functionAt); }
    void setFunction(UnzipFunction f) { setInt32At(functionAt, static_cast<std::int32_t>(f)); }
    std::int32_t entryIndex() const { return int32At(entryIndexAt); }
    void setEntryIndex(std::int32_t index) { setInt32At(entryIndexAt, index); }
    std::int32_t entryCount() const { return int32At(entryCountAt); }
    void setEntryCount(std::int32_t count) { setInt32At(entryCountAt, count); }
    // The encrypt flag: -1 when the password field is to be used, 0 when not.
    bool encrypt() const { return int32At(encryptAt) != 0; }
    void setEncrypt(bool on) { setInt32At(encryptAt, on ? -1 : 0); }

    const std::array<std::uint8_t, byteSize>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, byteSize> bytes_{};
};

// The six fixed-length text fields of the unzip string record.
enum class UnzipField {
    ArchivePath = 0,
    ItemList = 1,
    Destination = 2,
    Spare = 3,
    Password = 4,
    StatusTitle = 5
};

// The unzip string record: 8,014 bytes of six blank-padded fields without terminators. A value
// is stored left-aligned, padded with blanks and cut at the field's width (never inside a UTF-8
// sequence: the cut character is left out and blanks take its place).
class UnzipStrings {
public:
    static constexpr std::size_t byteSize = 8014;
    static constexpr std::array<std::size_t, 6> widths{260, 5120, 260, 2048, 66, 260};

    UnzipStrings();
    static constexpr std::size_t offsetOf(UnzipField field) {
        std::size_t offset = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(field); ++i) offset += widths[i];
        return offset;
    }
    static constexpr std::size_t widthOf(UnzipField field) { return widths[static_cast<std::size_t>(field)]; }

    void set(UnzipField field, std::string_view value);
    // The field's whole width, blanks included.
    std::string_view raw(UnzipField field) const;
    // The field without its trailing blanks.
    std::string_view text(UnzipField field) const;

    const std::array<char, byteSize>& bytes() const { return bytes_; }

private:
    std::array<char, byteSize> bytes_{};
};

// The entry record the library fills for one entry: 316 bytes. Sizes are 64-bit: the 32-bit
// fields at 4 and 8 hold their low halves and the spare fields at 308 and 312 their high halves,
// so any size that fits 31 bits reads the same from the 32-bit field alone.
class ZipItemInfo {
public:
    static constexpr std::size_t byteSize = 316;
    static constexpr std::size_t uncompressedAt = 4, compressedAt = 8, methodAt = 12, dateAt = 24,
                                 nameAt = 42, attributesAt = 304, uncompressedHighAt = 308,
                                 compressedHighAt = 312;
    static constexpr std::size_t dateWidth = 18, nameWidth = 260;
    // A link entry carries the reparse-point bit: it is never extracted.
    static constexpr std::int32_t folderAttribute = 0x10, linkAttribute = 0x400, encryptedAttribute = 0x8000;

    std::int32_t int32At(std::size_t offset) const { return readInt32(bytes_.data() + offset); }
    void setInt32At(std::size_t offset, std::int32_t value) { writeInt32(bytes_.data() + offset, value); }
    std::int16_t int16At(std::size_t offset) const { return readInt16(bytes_.data() + offset); }
    void setInt16At(std::size_t offset, std::int16_t value) { writeInt16(bytes_.data() + offset, value); }

    // The values a listing puts in before its first call.
    void preset();

    std::uint64_t uncompressedSize() const;
    std::uint64_t compressedSize() const;
    void setSizes(std::uint64_t uncompressed, std::uint64_t compressed);
    std::int16_t method() const { return int16At(methodAt); }
    void setMethod(std::int16_t code) { setInt16At(methodAt, code); }
    // The date and time text, all 18 characters.
    std::string_view dateText() const;
    void setDateText(std::string_view text);
    // The name up to its NUL.
    std::string name() const;
    // Stores the name NUL-ended, cut to 259 bytes without splitting a UTF-8 sequence.
    void setName(std::string_view name);
    std::int32_t attributes() const { return int32At(attributesAt); }
    void setAttributes(std::int32_t flags) { setInt32At(attributesAt, flags); }

    const std::array<std::uint8_t, byteSize>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, byteSize> bytes_{};
};

// The status record: four 32-bit fields.
class ZipStatus {
public:
    static constexpr std::size_t byteSize = 16;
    std::int32_t field(int i) const { return readInt32(bytes_.data() + 4 * i); }
    void setField(int i, std::int32_t value) { writeInt32(bytes_.data() + 4 * i, value); }

private:
    std::array<std::uint8_t, byteSize> bytes_{};
};

// The set of records a program keeps for its unzip calls.
struct UnzipRecords {
    UnzipCommandRecord command;
    UnzipStrings strings;
    ZipItemInfo item;
    ZipStatus status;
};

// The longest prefix of `text` of at most `limit` bytes that does not end inside a UTF-8 sequence.
std::string_view cutUtf8(std::string_view text, std::size_t limit);

// A text field of a string record: `value` left-aligned in `width` bytes, cut as cutUtf8 cuts,
// padded with blanks.
void putBlankPadded(char* at, std::size_t width, std::string_view value);
// The field's text without its padding.
std::string_view withoutTrailingBlanks(std::string_view field);

} // namespace zipio
