/*
 * Feeds one input to the chunked decoder and to a byte-at-a-time reference, and compares the two
 * outputs. byteDecoderMatches cuts the input into small pieces, carries over whatever the decoder
 * leaves unread, and checks the collected result against plainReading.
 */
#include "common/yenc/fuzz/byte_rules_fuzz.h"

#include <vector>

namespace yenc_fuzz {

std::string plainReading(std::string_view data, bool dotStuffed, yenc::LineEndBlanks blanks) {
    std::string out;
    // Past the end this gives -1, which equals no byte value, so the lookahead below needs no
    // bounds checks.
    auto at = [&](std::size_t k) { return k < data.size() ? static_cast<unsigned char>(data[k]) : -1; };
    for (std::size_t i = 0; i < data.size();) {
        const int v = at(i);
        if (v == '\r') {
            i += at(i + 1) == '\n' ? 2 : 1;
        } else if (v == '\n') {
            i += 1;
        } else if (v == ' ' && at(i + 1) == ' ' && (at(i + 2) == '\r' || at(i + 2) == '\n')) {
            // A blank is 32, and 32 - 42 wraps to 246, or 0xf6: the pair decodes like other data.
            if (blanks == yenc::LineEndBlanks::Data) out += "\xf6\xf6";
            i += 2;
        } else if (v == '=' && at(i + 1) == 'y' && at(i + 2) == 'e' && at(i + 3) == 'n') {
            break;
        } else if (v == '=') {
            // 106 is 42 + 64, so "=}" gives 125 - 106 = 19. An "=" that ends the input yields
            // nothing.
            if (at(i + 1) >= 0) out.push_back(static_cast<char>(at(i + 1) - 106));
            i += 2;
        } else if (v == '.' && dotStuffed && i > 0 && (at(i - 1) == '\n' || at(i - 1) == '\r') &&
                   at(i + 1) == '.') {
            // A dot is 46, and 46 - 42 = 4; the doubled dot counts once.
            out.push_back(4);
            i += 2;
        } else {
            out.push_back(static_cast<char>(v - 42));
            i += 1;
        }
    }
    return out;
}

bool byteDecoderMatches(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return true;
    const bool dotStuffed = data[0] & 1;
    const auto blanks = data[0] & 2 ? yenc::LineEndBlanks::Padding : yenc::LineEndBlanks::Data;
    std::uint32_t seed = data[1];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    yenc::ByteDecoder decoder(dotStuffed, blanks);
    std::string decoded, pending;
    std::vector<std::uint8_t> out;
    std::size_t from = 0;
    while (!decoder.trailerMet()) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t step = 1 + (seed >> 16) % 97;
        const std::size_t to = std::min(text.size(), from + step);
        pending.append(text.substr(from, to - from));
        from = to;
        const bool last = from == text.size();
        out.resize(pending.size() + 1);
        std::size_t produced = 0;
        const std::size_t used = decoder.decode(reinterpret_cast<const std::uint8_t*>(pending.data()),
                                                pending.size(), last, out.data(), produced);
        if (produced > pending.size()) return false;
        decoded.append(reinterpret_cast<const char*>(out.data()), produced);
        // Unread bytes stay in front of the next piece, so a sequence cut in two is seen whole.
        pending.erase(0, used);
        if (last) break;
    }
    return decoded == plainReading(text, dotStuffed, blanks);
}

} // namespace yenc_fuzz
