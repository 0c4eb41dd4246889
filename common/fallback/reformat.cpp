#include "common/fallback/reformat.h"

#include "common/fallback/text_rules.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include <string>

namespace fallback {

void reformatItems(textscan::TextReader& reader, textscan::LineWriter& writer) {
    std::string item;
    while (reader.readItem(item)) {
        writer.writeLine(item);
        if (item.size() > 14 && item.compare(0, 14, "Content-Dispos") == 0) {
            if (reader.readItem(item)) writer.writeLine(item);
            break;
        }
    }
    std::string carry;
    while (reader.readItem(item)) {
        dropTwoTrailingBlanks(item);
        std::string line = carry + item;
        if (line.size() > kReformatWidth) {
            carry = line.substr(kReformatWidth);
            line.resize(kReformatWidth);
        } else {
            carry.clear();
        }
        writer.writeLine(line);
    }
    for (std::size_t at = 0; at < carry.size(); at += kReformatWidth) writer.writeLine(carry.substr(at, kReformatWidth));
}

} // namespace fallback
