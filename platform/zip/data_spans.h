#pragma once
// Where each entry's header and data lie in the archive file, read from its central directory,
// so that entries whose data overlap (one stretch of compressed data standing for many entries)
// are refused before anything is inflated.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zipio {

class DataSpans {
public:
    struct Entry {
        std::uint64_t localOffset = 0;
        std::uint64_t compressedSize = 0;
        std::uint32_t crc = 0;
    };

    // The central directory of the archive open on `fd`; nullopt when it cannot be read.
    static std::optional<DataSpans> read(int fd, std::uint64_t fileSize);

    std::size_t count() const { return entries_.size(); }
    // Where the archive's first record begins: the bytes before it (a self-extractor's program)
    // are no part of any entry.
    std::uint64_t firstRecord() const {
        return sortedOffsets_.empty() ? directoryOffset_ : std::min(sortedOffsets_.front(), directoryOffset_);
    }
    const Entry& entry(std::size_t index) const { return entries_[index]; }

    // Whether entry `index`'s local header and data end before the next entry's header (and the
    // central directory) begins, and no other entry starts where it does.
    bool standsAlone(int fd, std::size_t index) const;

private:
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> sortedOffsets_;
    std::uint64_t directoryOffset_ = 0;
};

} // namespace zipio
