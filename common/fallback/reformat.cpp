#include "common/fallback/reformat.h"

#include "common/fallback/text_rules.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include <string>

namespace fallback {

namespace {

// Past this many bytes a long item goes out as full lines at once, so memory stays bounded.
constexpr std::size_t kHeldBytes = std::size_t(1) << 16;

// Copies one item as a line; `head` gets its first 14 bytes. False at the end of the input.
bool copyItem(textscan::TextReader& reader, textscan::LineWriter& writer, std::string& head) {
    head.clear();
    const bool got = reader.streamItem([&](std::string_view piece) {
        if (head.size() < 14) head.append(piece.substr(0, 14 - head.size()));
        writer.write(piece);
    });
    if (got) writer.endLine();
    return got;
}

void writeFullLines(textscan::LineWriter& writer, std::string& text, std::size_t keep) {
    std::size_t at = 0;
    for (; text.size() - at >= kReformatWidth + keep; at += kReformatWidth)
        writer.writeLine(std::string_view(text).substr(at, kReformatWidth));
    text.erase(0, at);
}

} // namespace

void reformatItems(textscan::TextReader& reader, textscan::LineWriter& writer) {
    std::string head;
    while (copyItem(reader, writer, head)) {
        if (reader.lastLength() > 14 && head == "Content-Dispos") {
            copyItem(reader, writer, head);
            break;
        }
    }
    // `line` starts with what the lines before left over, then takes the item.
    std::string line;
    for (;;) {
        std::uint64_t itemLength = 0;
        const bool got = reader.streamItem([&](std::string_view piece) {
            line.append(piece);
            itemLength += piece.size();
            if (line.size() > kHeldBytes) writeFullLines(writer, line, 2);
        });
        if (!got) break;
        if (itemLength >= 2) dropTwoTrailingBlanks(line);
        if (line.size() > kReformatWidth) {
            writer.writeLine(std::string_view(line).substr(0, kReformatWidth));
            line.erase(0, kReformatWidth);
        } else {
            writer.writeLine(line);
            line.clear();
        }
    }
    writeFullLines(writer, line, 0);
    if (!line.empty()) writer.writeLine(line);
}

} // namespace fallback
