#pragma once
// Cuts a byte stream into the fixed-size blocks that make one encoded line each; a short rest
// waits for the next write, or for the last line.
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace codec {

template <std::size_t BlockSize>
class LineBlocker {
public:
    static constexpr std::size_t blockSize = BlockSize;

    // Calls emit(bytes, size) for every complete block.
    template <typename Emit>
    void write(const unsigned char* data, std::size_t size, Emit&& emit) {
        if (pendingSize_ > 0) {
            std::size_t take = std::min(size, BlockSize - pendingSize_);
            std::memcpy(pending_ + pendingSize_, data, take);
            pendingSize_ += take;
            data += take;
            size -= take;
            if (pendingSize_ < BlockSize) return;
            emit(pending_, BlockSize);
            pendingSize_ = 0;
        }
        for (; size >= BlockSize; data += BlockSize, size -= BlockSize) emit(data, BlockSize);
        std::memcpy(pending_, data, size);
        pendingSize_ = size;
    }

    // Calls emit for the short rest, if any.
    template <typename Emit>
    void finish(Emit&& emit) {
        if (pendingSize_ > 0) emit(pending_, pendingSize_);
        pendingSize_ = 0;
    }

private:
    unsigned char pending_[BlockSize];
    std::size_t pendingSize_ = 0;
};

} // namespace codec
