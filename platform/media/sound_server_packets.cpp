/*
 * Turns values into big-endian fields, each led by a one-byte mark for its kind, and reads such
 * fields back. TagWriter appends to one growing buffer, starting with the command and its tag, and
 * packet() puts the frame header in front once the fields are complete. TagReader walks a buffer
 * it does not own with a single position, so fields must be read in the order they were written.
 * Its first mismatch sets a flag that makes later reads fail too, so a caller may check after
 * several reads.
 */
#include "platform/media/sound_server_packets.h"

#include <cstring>

namespace media::sound_server {
namespace {

// The field kinds' marks on the wire.
constexpr std::uint8_t kString = 't';
constexpr std::uint8_t kNoString = 'N';
constexpr std::uint8_t kU32 = 'L';
constexpr std::uint8_t kU8 = 'B';
constexpr std::uint8_t kS64 = 'r';
constexpr std::uint8_t kSampleSpec = 'a';
constexpr std::uint8_t kBytes = 'x';
constexpr std::uint8_t kTrue = '1';
constexpr std::uint8_t kFalse = '0';
constexpr std::uint8_t kTimeval = 'T';
constexpr std::uint8_t kUsec = 'U';
constexpr std::uint8_t kChannelMap = 'm';
constexpr std::uint8_t kVolumes = 'v';
constexpr std::uint8_t kProperties = 'P';

// Highest byte first, whatever the machine's own order: 0x01020304 goes out as 01 02 03 04.
void putBe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// Needs four readable bytes at p. The upper bytes are widened before the shift, since a byte of
// 0x80 or more shifted by 24 as a signed int would not fit.
std::uint32_t getBe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

} // namespace

std::vector<std::uint8_t> frameHeader(std::uint32_t length, std::uint32_t channel) {
    std::vector<std::uint8_t> out;
    out.reserve(kFrameHeaderBytes);
    putBe32(out, length);
    putBe32(out, channel);
    putBe32(out, 0); // offset, high and low: a stream's data goes on where the last ended
    putBe32(out, 0);
    putBe32(out, 0); // flags: relative seek
    return out;
}

// Reads only the first 8 bytes, which the caller must have in hand; the offset and flags are
// passed over.
FrameHeader readFrameHeader(const std::uint8_t* bytes) { return {getBe32(bytes), getBe32(bytes + 4)}; }

TagWriter::TagWriter(Command command, std::uint32_t tag) {
    u32(std::uint32_t(command));
    u32(tag);
}

void TagWriter::be32(std::uint32_t value) { putBe32(out_, value); }

TagWriter& TagWriter::u8(std::uint8_t value) {
    out_.push_back(kU8);
    out_.push_back(value);
    return *this;
}

TagWriter& TagWriter::u32(std::uint32_t value) {
    out_.push_back(kU32);
    be32(value);
    return *this;
}

TagWriter& TagWriter::boolean(bool value) {
    out_.push_back(value ? kTrue : kFalse);
    return *this;
}

TagWriter& TagWriter::string(const char* value) {
    if (!value) {
        out_.push_back(kNoString);
        return *this;
    }
    out_.push_back(kString);
    // The closing zero is copied too, as no length is written: it alone marks where the string
    // ends.
    out_.insert(out_.end(), value, value + std::strlen(value) + 1);
    return *this;
}

TagWriter& TagWriter::bytes(const void* data, std::size_t size) {
    out_.push_back(kBytes);
    be32(std::uint32_t(size));
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
    return *this;
}

TagWriter& TagWriter::sampleSpec(std::uint8_t format, std::uint8_t channels, std::uint32_t rate) {
    out_.push_back(kSampleSpec);
    out_.push_back(format);
    out_.push_back(channels);
    be32(rate);
    return *this;
}

TagWriter& TagWriter::channelMap(const std::vector<std::uint8_t>& positions) {
    out_.push_back(kChannelMap);
    out_.push_back(std::uint8_t(positions.size()));
    out_.insert(out_.end(), positions.begin(), positions.end());
    return *this;
}

TagWriter& TagWriter::volumes(std::uint8_t channels, std::uint32_t volume) {
    out_.push_back(kVolumes);
    out_.push_back(channels);
    for (std::uint8_t i = 0; i < channels; ++i) be32(volume);
    return *this;
}

TagWriter& TagWriter::timeval(std::uint32_t seconds, std::uint32_t micros) {
    out_.push_back(kTimeval);
    be32(seconds);
    be32(micros);
    return *this;
}

TagWriter& TagWriter::properties(const std::vector<std::pair<std::string, std::string>>& pairs) {
    out_.push_back(kProperties);
    for (const auto& [key, value] : pairs) {
        // Each pair is a key string, the value's length as a u32 field, then the bytes field,
        // which carries the same length again. The value "ab" gives length 3 twice, then a, b and
        // zero.
        string(key.c_str());
        // A text value travels with its closing zero.
        u32(std::uint32_t(value.size() + 1));
        bytes(value.c_str(), value.size() + 1);
    }
    // The no-string mark stands where the next key would be and so ends the list; an empty list is
    // just the two marks.
    out_.push_back(kNoString);
    return *this;
}

// The length in the header counts the fields alone, without the 20 header bytes. The buffer is
// left as it is.
std::vector<std::uint8_t> TagWriter::packet() const {
    std::vector<std::uint8_t> out = frameHeader(std::uint32_t(out_.size()), kControlChannel);
    out.insert(out.end(), out_.begin(), out_.end());
    return out;
}

// Checks the mark and the whole payload before moving, then steps past the mark only. A u32 needs
// 5 bytes left: one mark and four of payload.
bool TagReader::expect(char tag, std::size_t bytes) {
    if (failed_ || at_ + 1 + bytes > size_ || data_[at_] != std::uint8_t(tag)) {
        failed_ = true;
        return false;
    }
    ++at_;
    return true;
}

// Checks no bounds itself: expect() must first have succeeded for the same number of bytes.
std::uint64_t TagReader::be(std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value = value << 8 | data_[at_++];
    return value;
}

std::optional<std::uint32_t> TagReader::u32() {
    if (!expect(char(kU32), 4)) return std::nullopt;
    return std::uint32_t(be(4));
}

std::optional<std::uint64_t> TagReader::usec() {
    if (!expect(char(kUsec), 8)) return std::nullopt;
    return be(8);
}

std::optional<std::int64_t> TagReader::s64() {
    if (!expect(char(kS64), 8)) return std::nullopt;
    return std::int64_t(be(8));
}

// The mark is itself the value, with no payload after it, so two marks are accepted here and
// expect() does not fit.
std::optional<bool> TagReader::boolean() {
    if (failed_ || at_ >= size_ || (data_[at_] != kTrue && data_[at_] != kFalse)) {
        failed_ = true;
        return std::nullopt;
    }
    return data_[at_++] == kTrue;
}

bool TagReader::skipTimeval() {
    if (!expect(char(kTimeval), 8)) return false;
    at_ += 8;
    return true;
}

} // namespace media::sound_server
