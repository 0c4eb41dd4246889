#include "common/yenc/byte_decoder.h"

#include "common/yenc/wide_blocks.h"

#include <algorithm>

namespace yenc {

namespace {
constexpr std::uint8_t kCR = 13, kLF = 10, kBlank = 32, kDot = 46, kEquals = 61;
} // namespace

// One byte at in[i] under the rules; false when it starts the trailer. `at` gives the byte at a
// position of the chunk, or -1 past the end of the file.
template <typename At>
inline bool ByteDecoder::applyRule(const std::uint8_t* in, std::size_t& i, std::uint8_t* out, std::size_t& o,
                                   At at) {
    const std::uint8_t v = in[i];
    switch (v) {
    case kCR: // a line end, with its LF or on its own (yEnc escapes every CR of the data)
        i += at(i + 1) == kLF ? 2 : 1;
        return true;
    case kLF: // a line end on its own
        i += 1;
        return true;
    case kBlank:
        if (at(i + 1) == kBlank && (at(i + 2) == kCR || at(i + 2) == kLF)) {
            ++blankPairs_;
            if (blanks_ == LineEndBlanks::Data) {
                out[o++] = 246;
                out[o++] = 246;
            }
            i += 2; // the line end follows under its own rule
        } else {
            out[o++] = 246;
            i += 1;
        }
        return true;
    case kEquals: {
        const int e = at(i + 1);
        if (e == 'y' && at(i + 2) == 'e' && at(i + 3) == 'n') {
            trailer_ = true;
            return false;
        }
        if (e < 0) { // a lone "=" at the very end of the file escapes nothing
            i += 1;
        } else {
            out[o++] = static_cast<std::uint8_t>(e - 106);
            i += 2;
        }
        return true;
    }
    case kDot:
        if (dotStuffed_) {
            const int before = i > 0 ? in[i - 1] : previous_;
            out[o++] = 4;
            i += ((before == kLF || before == kCR) && at(i + 1) == kDot) ? 2 : 1;
            return true;
        }
        break;
    default: break;
    }
    out[o++] = static_cast<std::uint8_t>(v - 42);
    i += 1;
    return true;
}

std::size_t ByteDecoder::decode(const std::uint8_t* in, std::size_t n, bool last, std::uint8_t* out,
                                std::size_t& produced) {
    std::size_t i = 0, o = 0;
    produced = 0;
    if (trailer_) return 0;
    // Bytes below `safe` have all their look-ahead in this chunk (or past the end of the file);
    // below `inner` the look-ahead lies inside the chunk in any case.
    const std::size_t safe = last ? n : (n > 3 ? n - 3 : 0);
    const std::size_t inner = n > 3 ? n - 3 : 0;
    auto within = [in](std::size_t k) -> int { return in[k]; };
    auto bounded = [in, n](std::size_t k) -> int { return k < n ? in[k] : -1; };

    // Rules one byte at a time up to `stop`; false at the trailer.
    auto oneByOne = [&](std::size_t stop) {
        while (i < stop) {
            const bool ok = i < inner ? applyRule(in, i, out, o, within) : applyRule(in, i, out, o, bounded);
            if (!ok) return false;
        }
        return true;
    };
    if (wide::available()) {
        // Side by side where a block allows it, one by one through a block that needs care.
        while (i < safe) {
            i = wide::decodeBlocks(in, i, n, out, o, dotStuffed_);
            if (!oneByOne(std::min(i + 16, safe))) break;
        }
    } else {
        oneByOne(safe);
    }
    if (i > 0) previous_ = in[i - 1];
    produced = o;
    return i;
}

} // namespace yenc
