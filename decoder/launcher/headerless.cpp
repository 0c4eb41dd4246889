/*
 * Recognises bare Base64 data and cuts it into even lines. firstLineLengths measures the file and
 * looksHeaderless judges those numbers without opening it again. rewrapTo76 streams the items to a
 * file the caller has opened, while the remaining two functions only answer questions about the
 * name and the first item.
 */
#include "decoder/launcher/headerless.h"

#include "decoder/launcher/decode_texts.h"

#include "common/fallback/text_rules.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include <algorithm>

namespace decoder {

namespace {
constexpr std::uint64_t kShortestDataLine = 56;
constexpr std::size_t kWrapWidth = 76;
} // namespace

FirstLines firstLineLengths(const std::string& hostPath) {
    FirstLines lines;
    textscan::TextReader reader(hostPath);
    std::string_view line;
    for (auto& length : lines.length) {
        if (!reader.nextLine(line)) break;
        length = reader.lastLength();
    }
    return lines;
}

// Lengths 76, 76, 76, 76 pass, and so do 61, 60, 60, 60; 60, 61, 61, 61 fail. Missing lines count
// as 0, so a file of fewer than four lines fails.
bool looksHeaderless(const FirstLines& lines) {
    const auto& l = lines.length;
    if (l[0] < kShortestDataLine) return false;
    const bool restEqual = l[1] == l[2] && l[2] == l[3];
    return restEqual && (l[0] == l[1] || l[0] == l[1] + 1);
}

bool rewrapTo76(const std::string& hostPath, std::FILE* out) {
    textscan::LineWriter writer;
    writer.adopt(out);
    textscan::TextReader reader(hostPath);
    // Items come trimmed of their blanks, so no trailing pair is left to drop. Every full line goes
    // out at once, so the carry never holds more than one line, however long an item is.
    std::string carry;
    // A 100-character item writes 76 and carries 24; the next item then has room for 52.
    auto take = [&](std::string_view piece) {
        while (!piece.empty()) {
            const std::size_t room = kWrapWidth - carry.size();
            carry.append(piece.substr(0, room));
            piece.remove_prefix(std::min(room, piece.size()));
            if (carry.size() < kWrapWidth) return;
            writer.writeLine(carry);
            carry.clear();
        }
    };
    while (reader.streamItem(take)) {}
    writer.writeLine(carry);
    return writer.close();
}

bool hasKnownExtension(const std::string& path) {
    if (path.size() < 5) return false;
    // For photo.jpg this is "o.jpg", with the dot second; for a.jpeg it is ".jpeg", with the dot
    // first.
    const std::string_view last5 = std::string_view(path).substr(path.size() - 5);
    return (last5[0] == '.' || last5[1] == '.') && !fallback::startsWithNoCase(last5.substr(1), ".mim");
}

std::string pictureHint(const std::string& hostPath) {
    textscan::TextReader reader(hostPath);
    std::string item;
    if (!reader.readItem(item)) return {};
    if (item.compare(0, 3, "/9j") == 0) return decode_texts::kLooksLikeJpg;
    if (item.compare(0, 3, "R0l") == 0) return decode_texts::kLooksLikeGif;
    return {};
}

} // namespace decoder
