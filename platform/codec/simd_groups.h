#pragma once
// Decoding 16 characters at a time where the processor allows it.
#include <cstddef>

namespace codec {

// The instruction sets the wide paths use, narrowest first. None decodes one group at a time.
enum class SimdLevel { None, Ssse3, Avx2 };

// The widest level the processor offers.
SimdLevel supportedSimdLevel();
// The level the decoders use now: the widest offered, unless another was chosen.
SimdLevel simdLevel();
// Chooses the level the decoders use, so that every path can be run on one machine; false
// (and nothing changed) when the processor lacks it.
bool useSimdLevel(SimdLevel level);

// Each decodes whole blocks of 16 characters (12 bytes each) from the start of `in`, stopping
// before the first block that holds a character outside its alphabet, and returns the characters
// consumed. They write up to 4 bytes beyond the bytes they decode. 0 where the processor lacks
// the instructions.
std::size_t decodeBase64Blocks(const char* in, std::size_t size, char* out);
std::size_t decodeUueBlocks(const char* in, std::size_t size, char* out);
std::size_t decodeXxeBlocks(const char* in, std::size_t size, char* out);

// The same for a whole line of `size` characters, a multiple of four: where the size is not a
// multiple of the block, the last block overlaps the one before. Returns `size`, or where a
// block with a bad character stands.
std::size_t decodeBase64Line(const char* in, std::size_t size, char* out);
std::size_t decodeUueLine(const char* in, std::size_t size, char* out);
std::size_t decodeXxeLine(const char* in, std::size_t size, char* out);

} // namespace codec
