#pragma once
// The fallback pass judges the input by the length of one data line after its first
// transfer-encoding header.
#include <cstddef>

namespace textscan {
class TextReader;
}

namespace fallback {

// Reads items from the start: at a "content-transf" item two more are read, and a second one
// longer than 59 characters ends the scan; then three more items are read. The result is the
// length of the last item read (an item read past the end keeps the one before).
std::size_t sampleDataLineLength(textscan::TextReader& reader);

} // namespace fallback
