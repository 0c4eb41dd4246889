#include "common/yenc/wide_blocks.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <array>

namespace yenc::wide {

namespace {

// For each 8-bit keep mask, the positions of the kept bytes (plus `base`), the rest 0x80.
template <int base>
constexpr std::array<std::array<std::uint8_t, 8>, 256> shuffleTable() {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (int mask = 0; mask < 256; ++mask) {
        int k = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (mask & (1 << bit)) table[mask][k++] = static_cast<std::uint8_t>(bit + base);
        for (; k < 8; ++k) table[mask][k] = 0x80;
    }
    return table;
}

constexpr auto kLow = shuffleTable<0>();
constexpr auto kHigh = shuffleTable<8>();

} // namespace

bool available() {
    static const bool ok = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return ok;
}

namespace {

bool wideAvailable() {
    static const bool ok = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt");
    return ok;
}

#define WIDE64 __attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"), always_inline)) inline

WIDE64 __m512i load64(const std::uint8_t* at) { return _mm512_loadu_si512(at); }
WIDE64 std::uint64_t equalBytes(__m512i a, __m512i b) { return std::uint64_t(_mm512_cmpeq_epi8_mask(a, b)); }

// The same rules 64 bytes at a time, where the processor can squeeze a block's kept bytes together
// in one instruction.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) std::size_t
decode64(const std::uint8_t* in, std::size_t i, std::size_t n, std::uint8_t* out, std::size_t& produced,
         bool dotStuffed) {
    std::size_t o = produced;
    const __m512i cEquals = _mm512_set1_epi8('='), cCR = _mm512_set1_epi8('\r'), cLF = _mm512_set1_epi8('\n');
    const __m512i cBlank = _mm512_set1_epi8(' '), cDot = _mm512_set1_epi8('.');
    const __m512i cY = _mm512_set1_epi8('y'), cE = _mm512_set1_epi8('e'), cN = _mm512_set1_epi8('n');
    const __m512i c42 = _mm512_set1_epi8(42), c64 = _mm512_set1_epi8(64);

    while (i + 67 <= n) {
        if (dotStuffed && i == 0) break; // the byte before the block is not in this chunk
        const __m512i v = load64(in + i), v1 = load64(in + i + 1);
        const std::uint64_t mEq = equalBytes(v, cEquals), mCR = equalBytes(v, cCR);
        const std::uint64_t twoBlanks = equalBytes(v, cBlank) & equalBytes(v1, cBlank),
                            equalsY = mEq & equalBytes(v1, cY);
        std::uint64_t needsCare = 0;
        if (twoBlanks | equalsY) {
            const __m512i v2 = load64(in + i + 2), v3 = load64(in + i + 3);
            needsCare = (twoBlanks & (equalBytes(v2, cCR) | equalBytes(v2, cLF))) |
                        (equalsY & equalBytes(v2, cE) & equalBytes(v3, cN));
        }
        if (dotStuffed) {
            const __m512i before = load64(in + i - 1);
            needsCare |= equalBytes(v, cDot) & (equalBytes(before, cLF) | equalBytes(before, cCR)) &
                         equalBytes(v1, cDot);
        }
        const std::uint64_t escaped = mEq << 1;
        needsCare |= (mEq & escaped) | (escaped & mCR);
        if (needsCare) break;
        // An escape that starts at the last byte is left for the next block.
        const bool cut = (mEq >> 63) != 0;
        const std::uint64_t lineEnds = (equalBytes(v, cLF) | mCR) & ~escaped;
        const std::uint64_t keep = ~(mEq | lineEnds) & (cut ? ~(std::uint64_t(1) << 63) : ~std::uint64_t(0));
        __m512i value = _mm512_sub_epi8(v, c42);
        value = _mm512_mask_sub_epi8(value, escaped, value, c64);
        // (The whole 64 bytes are stored: the output never runs ahead of the input read.)
        _mm512_storeu_si512(out + o, _mm512_maskz_compress_epi8(keep, value));
        o += static_cast<std::size_t>(__builtin_popcountll(keep));
        i += cut ? 63 : 64;
    }
    produced = o;
    return i;
}

__attribute__((target("ssse3,popcnt"))) std::size_t decode16(const std::uint8_t* in, std::size_t i,
                                                             std::size_t n, std::uint8_t* out,
                                                             std::size_t& produced, bool dotStuffed) {
    // A local count: the byte stores could otherwise alias it and force a reload each block.
    std::size_t o = produced;
    const __m128i cEquals = _mm_set1_epi8('='), cCR = _mm_set1_epi8('\r'), cLF = _mm_set1_epi8('\n');
    const __m128i cBlank = _mm_set1_epi8(' '), cDot = _mm_set1_epi8('.');
    const __m128i cY = _mm_set1_epi8('y'), cE = _mm_set1_epi8('e'), cN = _mm_set1_epi8('n');
    const __m128i c42 = _mm_set1_epi8(42), c64 = _mm_set1_epi8(64);
    auto load = [in](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)); };
    auto maskOf = [](__m128i a, __m128i b) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
    };

    // Every block takes the same path, so no branch depends on the data except the rare one
    // for a block that needs care.
    while (i + 19 <= n) {
        if (dotStuffed && i == 0) break; // the byte before the block is not in this chunk
        const __m128i v = load(i), v1 = load(i + 1);
        const __m128i eq = _mm_cmpeq_epi8(v, cEquals);
        const unsigned mEq = static_cast<unsigned>(_mm_movemask_epi8(eq));
        const unsigned mCR = maskOf(v, cCR);
        // Two blanks, or "=y", are rare; only then is the rest of the pattern looked at.
        const unsigned twoBlanks = maskOf(v, cBlank) & maskOf(v1, cBlank), equalsY = mEq & maskOf(v1, cY);
        unsigned needsCare = 0;
        if (twoBlanks | equalsY) {
            const __m128i v2 = load(i + 2), v3 = load(i + 3);
            needsCare = (twoBlanks & (maskOf(v2, cCR) | maskOf(v2, cLF))) |
                        (equalsY & maskOf(v2, cE) & maskOf(v3, cN));
        }
        if (dotStuffed) {
            const __m128i before = load(i - 1);
            needsCare |= maskOf(v, cDot) & (maskOf(before, cLF) | maskOf(before, cCR)) & maskOf(v1, cDot);
        }
        const unsigned escaped = (mEq << 1) & 0xFFFF;
        needsCare |= (mEq & escaped) | (escaped & mCR);
        if (needsCare) break;
        // An escape that starts at the last byte is left for the next block.
        const bool cut = (mEq & 0x8000) != 0;
        // Every CR and LF that no "=" escapes ends a line (CR LF, LF or CR alone).
        const unsigned lineEnds = (maskOf(v, cLF) | mCR) & ~escaped;
        const unsigned keep = ~(mEq | lineEnds) & (cut ? 0x7FFF : 0xFFFF);
        const __m128i value = _mm_sub_epi8(_mm_sub_epi8(v, c42), _mm_and_si128(_mm_slli_si128(eq, 1), c64));
        const unsigned low = keep & 0xFF, high = keep >> 8;
        // Both halves' places are known before either is stored, so blocks do not wait on each other.
        const std::size_t lowCount = static_cast<std::size_t>(__builtin_popcount(low));
        const __m128i packedLow =
            _mm_shuffle_epi8(value, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kLow[low].data())));
        const __m128i packedHigh =
            _mm_shuffle_epi8(value, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kHigh[high].data())));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + o), packedLow);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + o + lowCount), packedHigh);
        o += static_cast<std::size_t>(__builtin_popcount(keep));
        i += cut ? 15 : 16;
    }
    produced = o;
    return i;
}

#undef WIDE64

} // namespace

std::size_t decodeBlocks(const std::uint8_t* in, std::size_t i, std::size_t n, std::uint8_t* out,
                         std::size_t& produced, bool dotStuffed) {
    if (wideAvailable()) i = decode64(in, i, n, out, produced, dotStuffed);
    return decode16(in, i, n, out, produced, dotStuffed);
}

} // namespace yenc::wide

#else

namespace yenc::wide {
bool available() { return false; }
std::size_t decodeBlocks(const std::uint8_t*, std::size_t i, std::size_t, std::uint8_t*, std::size_t&, bool) {
    return i;
}
} // namespace yenc::wide

#endif
