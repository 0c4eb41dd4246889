/*
 * Reads a zip file's central directory and tells whether an entry's record lies apart from the
 * others. The reading works backwards from the end record to the directory, then keeps each
 * entry's local header offset and compressed size, plus a sorted copy of the offsets. The later
 * check uses that sorted copy to find where the next record begins. Anything that does not fit the
 * file's bounds makes the whole reading fail.
 */
#include "platform/zip/data_spans.h"

#include <algorithm>
#include <string>
#include <unistd.h>

namespace zipio {

namespace {

std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint64_t le64(const unsigned char* p) {
    return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

// Loops because pread may return fewer bytes than asked. End of file counts as failure, so true
// means the buffer is full.
bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size) {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (n <= 0) return false;
        out += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

constexpr std::uint32_t endSignature = 0x06054b50, locatorSignature = 0x07064b50, end64Signature = 0x06064b50,
                        centralSignature = 0x02014b50, localSignature = 0x04034b50;
constexpr std::size_t endSize = 22, locatorSize = 20, centralSize = 46, localSize = 30;

} // namespace

std::optional<DataSpans> DataSpans::read(int fd, std::uint64_t fileSize) {
    if (fileSize < endSize) return std::nullopt;
    // The longest tail that can matter: 22 bytes of end record, a comment of up to 65535 and the
    // 20-byte ZIP64 locator, 65577 in all. A shorter file is read whole.
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, endSize + 0xFFFF + locatorSize);
    std::string tail(tailSize, '\0');
    if (!readAt(fd, fileSize - tailSize, tail.data(), tail.size())) return std::nullopt;
    const auto* t = reinterpret_cast<const unsigned char*>(tail.data());

    // Starts one past the last place where an end record fits, since the loop steps back before it
    // looks: with a 100-byte tail the first place tried is 78. Place 0 is tried too.
    std::size_t at = tail.size() - endSize + 1;
    do {
        --at;
        if (le32(t + at) == endSignature) break;
    } while (at > 0);
    if (le32(t + at) != endSignature) return std::nullopt;

    std::uint64_t count = le16(t + at + 10), size = le32(t + at + 12), offset = le32(t + at + 16);
    const std::uint64_t endAt = fileSize - tailSize + at;
    // A locator directly before the end record leads to the ZIP64 end record, whose 64-bit values
    // replace all three read above.
    if (at >= locatorSize && le32(t + at - locatorSize) == locatorSignature) {
        unsigned char end64[56];
        if (!readAt(fd, le64(t + at - locatorSize + 8), end64, sizeof end64) || le32(end64) != end64Signature)
            return std::nullopt;
        count = le64(end64 + 32);
        size = le64(end64 + 40);
        offset = le64(end64 + 48);
    }
    // The order matters: offset is checked first so that endAt - offset cannot wrap. The count
    // limit (a size of 100 allows 2 entries) keeps the reserve below within what the directory can
    // hold.
    if (offset > endAt || size > endAt - offset || count > size / centralSize) return std::nullopt;

    std::string directory(size, '\0');
    if (!readAt(fd, offset, directory.data(), directory.size())) return std::nullopt;
    const auto* d = reinterpret_cast<const unsigned char*>(directory.data());

    DataSpans spans;
    spans.directoryOffset_ = offset;
    spans.entries_.reserve(count);
    std::size_t pos = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (directory.size() - pos < centralSize || le32(d + pos) != centralSignature) return std::nullopt;
        const unsigned char* h = d + pos;
        const std::size_t nameLength = le16(h + 28), extraLength = le16(h + 30), commentLength = le16(h + 32);
        const std::size_t recordSize = centralSize + nameLength + extraLength + commentLength;
        if (directory.size() - pos < recordSize) return std::nullopt;
        Entry e{le32(h + 42), le32(h + 20), le32(h + 16)};
        // These marks are taken before the extra field overwrites the values they test.
        const bool bigUncompressed = le32(h + 24) == 0xFFFFFFFFu;
        const bool bigCompressed = e.compressedSize == 0xFFFFFFFFu, bigOffset = e.localOffset == 0xFFFFFFFFu;
        // The ZIP64 extra field holds, in this order, only the values the header could not.
        const unsigned char* x = h + centralSize + nameLength;
        for (std::size_t k = 0; k + 4 <= extraLength;) {
            const std::size_t id = le16(x + k), length = le16(x + k + 2);
            if (k + 4 + length > extraLength) break;
            if (id == 1) {
                std::size_t v = k + 4;
                // Moves on even when the value does not fit, so later ones are not read from the
                // wrong place. If only the offset is marked, it is the first value, at k + 4; if
                // all three are, it is at k + 20.
                auto take = [&](std::uint64_t& field) {
                    if (v + 8 <= k + 4 + length) field = le64(x + v);
                    v += 8;
                };
                std::uint64_t ignored = 0;
                if (bigUncompressed) take(ignored);
                if (bigCompressed) take(e.compressedSize);
                if (bigOffset) take(e.localOffset);
            }
            k += 4 + length;
        }
        spans.entries_.push_back(e);
        pos += recordSize;
    }
    spans.sortedOffsets_.reserve(spans.entries_.size());
    for (const Entry& e : spans.entries_) spans.sortedOffsets_.push_back(e.localOffset);
    std::sort(spans.sortedOffsets_.begin(), spans.sortedOffsets_.end());
    return spans;
}

bool DataSpans::standsAlone(int fd, std::size_t index) const {
    const Entry& e = entries_.at(index);
    // Two entries sharing one local header both fail here.
    const auto same = std::equal_range(sortedOffsets_.begin(), sortedOffsets_.end(), e.localOffset);
    if (same.second - same.first != 1) return false;
    // The entry's room ends at the next higher local offset, or at the directory for the last
    // record.
    const std::uint64_t limit = same.second == sortedOffsets_.end() ? directoryOffset_ : *same.second;

    unsigned char header[localSize];
    if (!readAt(fd, e.localOffset, header, sizeof header) || le32(header) != localSignature) return false;
    // The name and extra lengths come from the local header, as they can differ from the
    // directory's. With offset 0, a 5-byte name and no extra, data starts at 35; a limit of 100
    // then leaves room for 65 bytes.
    const std::uint64_t dataStart = e.localOffset + localSize + le16(header + 26) + le16(header + 28);
    return dataStart <= limit && e.compressedSize <= limit - dataStart;
}

} // namespace zipio
