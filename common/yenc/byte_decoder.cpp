#include "common/yenc/byte_decoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace yenc {

namespace {
constexpr std::uint8_t kCR = 13, kLF = 10, kBlank = 32, kDot = 46, kEquals = 61;
} // namespace

std::size_t ByteDecoder::decode(const std::uint8_t* in, std::size_t n, bool last, std::uint8_t* out,
                                std::size_t& produced) {
    std::size_t i = 0, o = 0;
    if (trailer_) {
        produced = 0;
        return 0;
    }
    // Bytes below `safe` have all their look-ahead in this chunk (or past the end of the file).
    const std::size_t safe = last ? n : (n > 3 ? n - 3 : 0);
    auto at = [&](std::size_t k) -> int { return k < n ? in[k] : -1; };

#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(static_cast<char>(kCR));
    const __m128i blank = _mm_set1_epi8(static_cast<char>(kBlank));
    const __m128i equals = _mm_set1_epi8(static_cast<char>(kEquals));
    const __m128i dot = _mm_set1_epi8(static_cast<char>(dotStuffed_ ? kDot : kCR));
    const __m128i shift = _mm_set1_epi8(42);
#endif

    while (i < safe) {
#if defined(__SSE2__)
        // Plain stretches: every byte is (v - 42) mod 256. Stop at the first byte with a rule.
        while (i + 16 <= safe) {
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
            break;
        }
        if (i >= safe) break;
#endif
        const std::uint8_t v = in[i];
        switch (v) {
        case kCR:
            if (at(i + 1) == kLF) {
                i += 2;
            } else {
                out[o++] = 227;
                i += 1;
            }
            break;
        case kBlank:
            if (at(i + 1) == kBlank && at(i + 2) == kCR && at(i + 3) == kLF) {
                i += 4;
            } else {
                out[o++] = 246;
                i += 1;
            }
            break;
        case kEquals: {
            const int e = at(i + 1);
            if (e == 'y' && at(i + 2) == 'e' && at(i + 3) == 'n') {
                trailer_ = true;
                produced = o;
                return i;
            }
            if (e < 0) { // a lone "=" at the very end of the file escapes nothing
                i += 1;
            } else {
                out[o++] = static_cast<std::uint8_t>(e - 106);
                i += 2;
            }
            break;
        }
        case kDot:
            if (dotStuffed_) {
                const int before = i > 0 ? in[i - 1] : previous_;
                out[o++] = 4;
                i += (before == kLF && at(i + 1) == kDot) ? 2 : 1;
                break;
            }
            [[fallthrough]];
        default:
            out[o++] = static_cast<std::uint8_t>(v - 42);
            i += 1;
            break;
        }
    }
    if (i > 0) previous_ = in[i - 1];
    produced = o;
    return i;
}

} // namespace yenc
