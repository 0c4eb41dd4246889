#include "common/yenc/byte_decoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace yenc {

namespace {
constexpr std::uint8_t kCR = 13, kLF = 10, kBlank = 32, kDot = 46, kEquals = 61;
} // namespace

// One byte at in[i] under the rules; false when it starts the trailer. `at` gives the byte at a
// position of the chunk, or -1 past the end of the file.
template <typename At>
inline bool ByteDecoder::applyRule(const std::uint8_t* in, std::size_t& i, std::uint8_t* out, std::size_t& o, At at) {
    const std::uint8_t v = in[i];
    switch (v) {
    case kCR:
        if (at(i + 1) == kLF) {
            i += 2;
        } else {
            out[o++] = 227;
            i += 1;
        }
        return true;
    case kBlank:
        if (at(i + 1) == kBlank && at(i + 2) == kCR && at(i + 3) == kLF) {
            i += 4;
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
            i += (before == kLF && at(i + 1) == kDot) ? 2 : 1;
            return true;
        }
        break;
    default:
        break;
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

#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(static_cast<char>(kCR));
    const __m128i blank = _mm_set1_epi8(static_cast<char>(kBlank));
    const __m128i equals = _mm_set1_epi8(static_cast<char>(kEquals));
    const __m128i dot = _mm_set1_epi8(static_cast<char>(dotStuffed_ ? kDot : kCR));
    const __m128i shift = _mm_set1_epi8(42);
    // Plain stretches: every byte is (v - 42) mod 256; bytes with a rule are taken one by one.
    while (i + 16 <= inner) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, blank)),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, equals), _mm_cmpeq_epi8(v, dot)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_sub_epi8(v, shift));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (mask == 0) {
            i += 16;
            o += 16;
            continue;
        }
        unsigned k = static_cast<unsigned>(__builtin_ctz(mask));
        i += k;
        o += k;
        if (!applyRule(in, i, out, o, within)) {
            produced = o;
            return i;
        }
    }
#endif
    while (i < safe) {
        const bool ok = i < inner ? applyRule(in, i, out, o, within) : applyRule(in, i, out, o, bounded);
        if (!ok) break;
    }
    if (i > 0) previous_ = in[i - 1];
    produced = o;
    return i;
}

} // namespace yenc
