#include "common/fallback/line_copy.h"

#include "common/fallback/text_rules.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include <string>

namespace fallback {

LineCopy copyLinesUntilCut(textscan::TextReader& reader, textscan::LineWriter& writer) {
    LineCopy copy;
    std::string line;
    while (reader.readLine(line)) {
        copy.offset += static_cast<std::int64_t>(line.size()) + 2;
        if (line.empty() || static_cast<unsigned char>(line[0]) > 128) {
            copy.cut = true;
            return copy;
        }
        dropTwoTrailingBlanks(line);
        writer.writeLine(line);
    }
    return copy;
}

} // namespace fallback
