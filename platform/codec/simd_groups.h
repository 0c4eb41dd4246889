#pragma once
// Decoding 16 characters at a time where the processor allows it.
#include <cstddef>

namespace codec {

// Each decodes whole blocks of 16 characters (12 bytes each) from the start of `in`, stopping
// before the first block that holds a character outside its alphabet, and returns the characters
// consumed. They write up to 4 bytes beyond the bytes they decode. 0 where the processor lacks
// the instructions.
std::size_t decodeBase64Blocks(const char* in, std::size_t size, char* out);
std::size_t decodeUueBlocks(const char* in, std::size_t size, char* out);
std::size_t decodeXxeBlocks(const char* in, std::size_t size, char* out);

// Decodes a line of `size` characters (a multiple of four, at least 16) with blocks, the last
// block overlapping the one before where the size is not a multiple of 16. Returns the
// characters decoded: `size`, or where a block with a bad character stands.
template <typename Blocks>
std::size_t decodeLineBlocks(Blocks blocks, const char* in, std::size_t size, char* out) {
    std::size_t done = blocks(in, size, out);
    if (done < size && size - done < 16 && size >= 16 && blocks(in + size - 16, 16, out + (size - 16) / 4 * 3) == 16)
        done = size;
    return done;
}

} // namespace codec
