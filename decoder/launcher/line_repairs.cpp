#include "decoder/launcher/line_repairs.h"

#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

namespace decoder {

namespace {

constexpr std::string_view kBreakTag = "<BR>";

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::size_t tailLength(LineEndRepair repair) {
    return repair == LineEndRepair::DoubleBlanks ? 2 : kBreakTag.size();
}

} // namespace

bool needsRepair(const std::string& hostPath, LineEndRepair repair) {
    textscan::TextReader reader(hostPath);
    std::string line;
    int ending = 0;
    for (int i = 0; i < 3; ++i) {
        // A line the file lacks is empty; a line longer than the reader keeps shows its end only
        // when streamed, so the tail is kept from the pieces.
        std::string tail;
        const std::size_t keep = tailLength(repair);
        reader.streamLine([&](std::string_view piece) {
            tail.append(piece);
            if (tail.size() > keep) tail.erase(0, tail.size() - keep);
        });
        const bool ends =
            repair == LineEndRepair::DoubleBlanks ? endsWith(tail, "  ") : endsWith(tail, kBreakTag);
        if (ends) ++ending;
    }
    return repair == LineEndRepair::DoubleBlanks ? ending == 3 : ending > 0;
}

bool copyRepaired(const std::string& hostPath, std::FILE* out, LineEndRepair repair) {
    textscan::LineWriter writer;
    writer.adopt(out);
    textscan::TextReader reader(hostPath);
    const std::size_t keep = tailLength(repair);
    // The last characters of a line are held back until its end shows whether they go.
    std::string held;
    auto take = [&](std::string_view piece) {
        held.append(piece);
        if (held.size() <= keep) return;
        writer.write(std::string_view(held).substr(0, held.size() - keep));
        held.erase(0, held.size() - keep);
    };
    for (;;) {
        held.clear();
        if (!reader.streamLine(take)) break;
        // `held` is the line's last characters (or all of a shorter line).
        if (repair == LineEndRepair::BreakTags && held != kBreakTag) writer.write(held);
        writer.endLine();
    }
    return writer.close();
}

} // namespace decoder
