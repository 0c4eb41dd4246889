#pragma once
// The line copy of the fallback pass: lines are copied (two trailing blanks dropped) until an
// empty line or one whose first character is above code 128, where the input is cut.
#include <cstdint>

namespace textscan {
class TextReader;
class LineWriter;
} // namespace textscan

namespace fallback {

struct LineCopy {
    bool cut = false;
    // Bytes the lines up to and including the cutting line take, two counted for each line end.
    std::int64_t offset = 0;
};

LineCopy copyLinesUntilCut(textscan::TextReader& reader, textscan::LineWriter& writer);

} // namespace fallback
