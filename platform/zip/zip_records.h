#pragma once
// The records every zip call takes (adding files to an archive, deleting entries), as byte
// buffers of their fixed layouts, and the reset that fills them before each call.
#include "platform/zip/unzip_records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zipio {

// What one zip call does, by the number the command record carries at offset 4.
enum class ZipFunction : std::int32_t {
    Delete = 2, // delete the entries named in the item list
    Add = 4,    // add the files of the item list, creating the archive when it is missing
    Idle = 6,   // the value after a reset
};

// The zip command record: 188 bytes.
class ZipCommandRecord {
public:
    static constexpr std::size_t byteSize = 188;
    static constexpr std::size_t sizeAt = 0, functionAt = 4, levelWordAt = 40, tempSwitchAt = 48,
                                 optionAAt = 68, noPathsAt = 76, optionBAt = 80, encryptAt = 140,
                                 deleteWordAt = 156, optionBitsAt = 158;

    std::int32_t int32At(std::size_t offset) const { return readInt32(bytes_.data() + offset); }
    void setInt32At(std::size_t offset, std::int32_t value) { writeInt32(bytes_.data() + offset, value); }
    std::int16_t int16At(std::size_t offset) const { return readInt16(bytes_.data() + offset); }
    void setInt16At(std::size_t offset, std::int16_t value) { writeInt16(bytes_.data() + offset, value); }

    std::int32_t function() const { return int32At(functionAt); }
    void setFunction(ZipFunction f) { setInt32At(functionAt, static_cast<std::int32_t>(f)); }
    // -1: each file is stored under its bare name; 0: its folders are kept.
    bool noPaths() const { return int32At(noPathsAt) != 0; }
    void setNoPaths(bool on) { setInt32At(noPathsAt, on ? -1 : 0); }
    // -1 when the password field is to be used, 0 when not.
    bool encrypt() const { return int32At(encryptAt) != 0; }
    void setEncrypt(bool on) { setInt32At(encryptAt, on ? -1 : 0); }

    const std::array<std::uint8_t, byteSize>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, byteSize> bytes_{};
};

// The ten fixed-length text fields of the zip string record.
enum class ZipField {
    ArchivePath = 0,
    ItemList = 1,
    TempDir = 2,
    Spare1 = 3,
    Spare2 = 4,
    Spare3 = 5,
    Spare4 = 6,
    Spare5 = 7,
    Password = 8,
    StatusTitle = 9
};

// The zip string record: 13,141 bytes of ten blank-padded fields without terminators, filled and
// cut as the unzip string record's are.
class ZipStrings {
public:
    static constexpr std::size_t byteSize = 13141;
    static constexpr std::array<std::size_t, 10> widths{260, 5120, 260, 2048, 7, 2048, 2048, 1024, 66, 260};

    ZipStrings();
    static constexpr std::size_t offsetOf(ZipField field) {
        std::size_t offset = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(field); ++i) offset += widths[i];
        return offset;
    }
    static constexpr std::size_t widthOf(ZipField field) { return widths[static_cast<std::size_t>(field)]; }

    void set(ZipField field, std::string_view value);
    std::string_view raw(ZipField field) const;
    std::string_view text(ZipField field) const;

    const std::array<char, byteSize>& bytes() const { return bytes_; }

private:
    std::array<char, byteSize> bytes_{};
};

// The set of records a program keeps for its zip calls.
struct ZipRecords {
    ZipCommandRecord command;
    ZipStrings strings;
    ZipStatus status;
};

// The title the reset puts into the string record's last field.
inline constexpr std::string_view zipStatusTitle = "DynaZIP ZIP Status";

// The reset before every zip call: size 188, function 6, 5 at offset 40, the option bits 12 at
// 158, 0 everywhere else; the status record zeroed; every text field blank, the status title in
// the last.
void resetzipcmd(ZipCommandRecord& command, ZipStrings& strings, ZipStatus& status);

} // namespace zipio
