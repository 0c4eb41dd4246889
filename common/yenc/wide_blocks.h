#pragma once
// Sixteen bytes at a time: blocks whose rules can all be applied side by side (escapes, CR LF
// pairs, bytes that decode plainly) are decoded and squeezed together with byte shuffles.
#include <cstddef>
#include <cstdint>

namespace yenc::wide {

// Whether this processor can run decodeBlocks.
bool available();

// Decodes blocks from in[i] on while a block and the three bytes after it lie in in[0, n);
// returns where it stopped: there a block needs the rules one byte at a time (a trailer, a
// doubled dot, two trailing blanks, an escaped "=" or CR), or too little input is left. `out`
// gets the decoded bytes at `o`, which moves on.
std::size_t decodeBlocks(const std::uint8_t* in, std::size_t i, std::size_t n, std::uint8_t* out,
                         std::size_t& o, bool dotStuffed);

} // namespace yenc::wide
