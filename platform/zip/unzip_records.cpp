/*
 * Reads and writes the fixed-layout records that carry an unzip call's input and output. Numbers
 * pass through four byte-wise helpers, so neither the host's byte order nor a field's alignment
 * matters. Text is cut to its field and the rest of the field overwritten, so nothing of a longer
 * earlier value stays behind.
 */
#include "platform/zip/unzip_records.h"

#include <algorithm>
#include <cstring>

namespace zipio {

std::int32_t readInt32(const std::uint8_t* at) {
    // Each byte is widened to unsigned first: shifting a promoted int left by 24 would run into
    // the sign bit for bytes from 0x80 up. FF FF FF FF reads as -1.
    const std::uint32_t v = std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
                            std::uint32_t(at[3]) << 24;
    return static_cast<std::int32_t>(v);
}

void writeInt32(std::uint8_t* at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::int16_t readInt16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(std::uint16_t(at[0]) | std::uint16_t(at[1]) << 8);
}

void writeInt16(std::uint8_t* at, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

std::string_view cutUtf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // The text is longer than the limit here, so text[end] is a valid read. "aé" is 61 C3 A9; at
    // limit 2 the cut falls on A9, steps back to C3 and keeps only "a".
    std::size_t end = limit;
    // Step back over continuation bytes to the start of the sequence the cut falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

UnzipStrings::UnzipStrings() { bytes_.fill(' '); }

void putBlankPadded(char* at, std::size_t width, std::string_view value) {
    const std::string_view kept = cutUtf8(value, width);
    std::memcpy(at, kept.data(), kept.size());
    std::memset(at + kept.size(), ' ', width - kept.size());
}

std::string_view withoutTrailingBlanks(std::string_view field) {
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    return field;
}

void UnzipStrings::set(UnzipField field, std::string_view value) {
    putBlankPadded(bytes_.data() + offsetOf(field), widthOf(field), value);
}

std::string_view UnzipStrings::raw(UnzipField field) const {
    // The view points into this record, so it must not outlive it, and a later set() changes what
    // it shows.
    return {bytes_.data() + offsetOf(field), widthOf(field)};
}

std::string_view UnzipStrings::text(UnzipField field) const { return withoutTrailingBlanks(raw(field)); }

void ZipItemInfo::preset() {
    setInt16At(0, 100);
    setInt32At(uncompressedAt, 256);
    setInt32At(compressedAt, 512);
    setInt16At(methodAt, 15);
    setInt16At(14, 32);
    setInt16At(16, 64);
    setInt32At(20, 1024);
    setDateText("01/01/99 09:09");
    setName("This is a filename");
    setInt32At(attributesAt, 0);
    // The high halves count as well: until setSizes runs, uncompressedSize() gives 10 * 2^32 +
    // 256, not 256.
    setInt32At(uncompressedHighAt, 10);
    setInt32At(compressedHighAt, 11);
}

std::uint64_t ZipItemInfo::uncompressedSize() const {
    // Going through uint32 keeps a low half with its top bit set from sign-extending over the high
    // half.
    return std::uint64_t(std::uint32_t(int32At(uncompressedHighAt))) << 32 |
           std::uint32_t(int32At(uncompressedAt));
}

std::uint64_t ZipItemInfo::compressedSize() const {
    return std::uint64_t(std::uint32_t(int32At(compressedHighAt))) << 32 |
           std::uint32_t(int32At(compressedAt));
}

void ZipItemInfo::setSizes(std::uint64_t uncompressed, std::uint64_t compressed) {
    // 5,000,000,000 is stored as low half 705,032,704 and high half 1.
    setInt32At(uncompressedAt, static_cast<std::int32_t>(static_cast<std::uint32_t>(uncompressed)));
    setInt32At(uncompressedHighAt, static_cast<std::int32_t>(static_cast<std::uint32_t>(uncompressed >> 32)));
    setInt32At(compressedAt, static_cast<std::int32_t>(static_cast<std::uint32_t>(compressed)));
    setInt32At(compressedHighAt, static_cast<std::int32_t>(static_cast<std::uint32_t>(compressed >> 32)));
}

std::string_view ZipItemInfo::dateText() const {
    return {reinterpret_cast<const char*>(bytes_.data() + dateAt), dateWidth};
}

void ZipItemInfo::setDateText(std::string_view text) {
    const std::string_view kept = text.substr(0, std::min(text.size(), dateWidth));
    std::memcpy(bytes_.data() + dateAt, kept.data(), kept.size());
    std::memset(bytes_.data() + dateAt + kept.size(), ' ', dateWidth - kept.size());
}

std::string ZipItemInfo::name() const {
    const char* at = reinterpret_cast<const char*>(bytes_.data() + nameAt);
    // The bounded search stays inside the field even when it holds no NUL.
    return std::string(at, strnlen(at, nameWidth));
}

void ZipItemInfo::setName(std::string_view name) {
    const std::string_view kept =
        cutUtf8(name.substr(0, std::min(name.size(), name.find('\0'))), nameWidth - 1);
    std::memcpy(bytes_.data() + nameAt, kept.data(), kept.size());
    // At most 259 bytes were kept, so this writes at least one NUL.
    std::memset(bytes_.data() + nameAt + kept.size(), 0, nameWidth - kept.size());
}

} // namespace zipio
