#pragma once
// The yEnc byte decoder against a plain reading of its rules, for libFuzzer and for the tests.
#include "common/yenc/byte_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace yenc_fuzz {

// The rules written the plainest way, one byte after the other over the whole input.
std::string plainReading(std::string_view data, bool dotStuffed, yenc::LineEndBlanks blanks);

// The first byte picks the reader (bit 0: dot-stuffed; bit 1: blanks before line ends are
// padding), the second seeds where the rest is cut into chunks. False when the decoder, fed
// chunk by chunk, differs from the plain reading.
bool byteDecoderMatches(const std::uint8_t* data, std::size_t size);

} // namespace yenc_fuzz
