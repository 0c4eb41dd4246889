/*
 * Streams lines from reader to writer in pieces, so a long line is never held whole, and reports
 * whether and where a cutting line ended the copy.
 */
#include "common/fallback/line_copy.h"

#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include <string>

namespace fallback {

LineCopy copyLinesUntilCut(textscan::TextReader& reader, textscan::LineWriter& writer) {
    LineCopy copy;
    // The line's last two bytes are held back: two trailing blanks are dropped.
    std::string tail;
    for (;;) {
        bool empty = true, cut = false;
        tail.clear();
        const bool got = reader.streamLine([&](std::string_view piece) {
            if (empty) {
                empty = false;
                // Only the first piece of a line decides this; byte 128 still passes, 129 cuts.
                cut = static_cast<unsigned char>(piece[0]) > 128;
            }
            if (cut) return;
            tail.append(piece);
            if (tail.size() > 2) {
                // For the pieces "abc " and " " this writes "ab", then "c", and leaves the two
                // blanks in `tail` to be dropped.
                writer.write(std::string_view(tail).substr(0, tail.size() - 2));
                tail.erase(0, tail.size() - 2);
            }
        });
        if (!got) return copy;
        copy.offset += static_cast<std::int64_t>(reader.lastLength() + reader.lastLineEnd());
        if (empty || cut) {
            copy.cut = true;
            return copy;
        }
        if (tail != "  ") writer.write(tail);
        writer.endLine();
    }
}

} // namespace fallback
