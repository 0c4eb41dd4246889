/*
 * Decodes Base64, UUE and XXE characters to bytes, 16 or 32 at a time, and reports how many input
 * characters were done. A translator turns a block into 6-bit values and marks the members of its
 * alphabet; a packing step then squeezes each four values into three bytes. The same templates
 * serve the three alphabets, while the level in use picks between SSSE3 and AVX2. Decoding stops
 * before a block that holds a foreign character, which is left to the caller with what follows it.
 * On other processors nothing is decoded here.
 */
#include "platform/codec/simd_groups.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CODEC_X86 1
#endif

namespace codec {

#ifdef CODEC_X86

namespace {

// Each alphabet turns characters into 6-bit values and tells which characters belong to it.
// Translators work on 16 (SSSE3) or 32 (AVX2) characters; `valid` gets all-ones lanes for members.

// Base64: the high nibble picks the amount to add ("/" shares its nibble with "+" and is mended);
// a table by low nibble holds one bit per high nibble that makes a member.
struct Base64Translate {
    // A character belongs when its two lookups share a bit: '=' (0x3D) finds 0x50 by its D and 8
    // by its 3, which share none, so padding is refused. From 0x80 up the high nibble finds zero,
    // so those are refused too. 'a' (0x61) gets -71 and becomes 26.
    __attribute__((target("ssse3"))) static __m128i run(__m128i c, __m128i& valid) {
        const __m128i shifts = _mm_setr_epi8(0, 0, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
        const __m128i members =
            _mm_setr_epi8(char(0xA8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8),
                          char(0xF8), char(0xF8), char(0xF8), char(0xF0), 0x54, 0x50, 0x50, 0x50, 0x54);
        const __m128i bits = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, char(128), 0, 0, 0, 0, 0, 0, 0, 0);
        // Bytes can't be shifted one by one, so wider lanes are shifted and the mask drops the
        // bits that slid in from the neighbouring byte.
        __m128i hi = _mm_and_si128(_mm_srli_epi32(c, 4), _mm_set1_epi8(0x0F));
        __m128i lo = _mm_and_si128(c, _mm_set1_epi8(0x0F));
        __m128i hit = _mm_and_si128(_mm_shuffle_epi8(members, lo), _mm_shuffle_epi8(bits, hi));
        valid = _mm_xor_si128(_mm_cmpeq_epi8(hit, _mm_setzero_si128()), _mm_set1_epi8(-1));
        // '+' is 43 + 19 = 62, but '/' would be 47 + 19 = 66, so -3 brings it to 63.
        __m128i slash = _mm_and_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('/')), _mm_set1_epi8(-3));
        return _mm_add_epi8(_mm_add_epi8(c, _mm_shuffle_epi8(shifts, hi)), slash);
    }
    // The AVX2 byte shuffle looks up within each 128-bit half, so each table stands twice.
    __attribute__((target("avx2"))) static __m256i run(__m256i c, __m256i& valid) {
        const __m256i shifts = _mm256_setr_epi8(0, 0, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
        const __m256i members = _mm256_setr_epi8(
            char(0xA8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8),
            char(0xF8), char(0xF8), char(0xF0), 0x54, 0x50, 0x50, 0x50, 0x54, char(0xA8), char(0xF8),
            char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8),
            char(0xF0), 0x54, 0x50, 0x50, 0x50, 0x54);
        const __m256i bits = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, char(128), 0, 0, 0, 0, 0, 0, 0, 0, 1, 2,
                                              4, 8, 16, 32, 64, char(128), 0, 0, 0, 0, 0, 0, 0, 0);
        __m256i hi = _mm256_and_si256(_mm256_srli_epi32(c, 4), _mm256_set1_epi8(0x0F));
        __m256i lo = _mm256_and_si256(c, _mm256_set1_epi8(0x0F));
        __m256i hit = _mm256_and_si256(_mm256_shuffle_epi8(members, lo), _mm256_shuffle_epi8(bits, hi));
        valid = _mm256_xor_si256(_mm256_cmpeq_epi8(hit, _mm256_setzero_si256()), _mm256_set1_epi8(-1));
        __m256i slash = _mm256_and_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8('/')), _mm256_set1_epi8(-3));
        return _mm256_add_epi8(_mm256_add_epi8(c, _mm256_shuffle_epi8(shifts, hi)), slash);
    }
};

// A run of characters and the amount that turns them into their 6-bit values.
struct Range {
    char first, last;
    signed char shift;
};

// Signed compares: characters from 0x80 up count as below every range, so they are refused.
template <const Range* ranges, int count>
struct RangeTranslate {
    // Ranges of one alphabet must not overlap: shifts are joined with OR, which is right only
    // while at most one range matches a lane. A lane that matches none keeps its character, so the
    // result counts only where `valid` is set.
    __attribute__((target("ssse3"))) static __m128i run(__m128i c, __m128i& valid) {
        valid = _mm_setzero_si128();
        __m128i add = _mm_setzero_si128();
#pragma GCC unroll 8
        for (int r = 0; r < count; ++r) {
            // The compare is strict, so the bounds are widened by one: 'A' to 'Z' is tested as
            // above '@' and below '['.
            __m128i inside = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(char(ranges[r].first - 1))),
                                           _mm_cmpgt_epi8(_mm_set1_epi8(char(ranges[r].last + 1)), c));
            valid = _mm_or_si128(valid, inside);
            add = _mm_or_si128(add, _mm_and_si128(inside, _mm_set1_epi8(ranges[r].shift)));
        }
        return _mm_add_epi8(c, add);
    }
    __attribute__((target("avx2"))) static __m256i run(__m256i c, __m256i& valid) {
        valid = _mm256_setzero_si256();
        __m256i add = _mm256_setzero_si256();
#pragma GCC unroll 8
        for (int r = 0; r < count; ++r) {
            __m256i inside =
                _mm256_and_si256(_mm256_cmpgt_epi8(c, _mm256_set1_epi8(char(ranges[r].first - 1))),
                                 _mm256_cmpgt_epi8(_mm256_set1_epi8(char(ranges[r].last + 1)), c));
            valid = _mm256_or_si256(valid, inside);
            add = _mm256_or_si256(add, _mm256_and_si256(inside, _mm256_set1_epi8(ranges[r].shift)));
        }
        return _mm256_add_epi8(c, add);
    }
};

// Blank and backquote both give zero (32 - 32 and 96 - 96); '_' gives 63.
constexpr Range uueRanges[] = {{' ', '_', -32}, {'`', '`', -96}};
// '+' gives 0, '-' 1, the digits 2 to 11, the capitals 12 to 37 and the small letters 38 to 63.
constexpr Range xxeRanges[] = {
    {'+', '+', -43}, {'-', '-', -44}, {'0', '9', -46}, {'A', 'Z', -53}, {'a', 'z', -59}};
using UueTranslate = RangeTranslate<uueRanges, 2>;
using XxeTranslate = RangeTranslate<xxeRanges, 5>;

// 16 six-bit values to 12 bytes (the 4 after them are scratch).
__attribute__((target("ssse3"))) inline void pack16(__m128i values, char* out) {
    // Each 32-bit lane holds its 24 bits lowest byte first, but the output wants the highest
    // first, hence 2, 1, 0. The -1 entries give zeros.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    // The first step makes a * 64 + b of each pair, the second joins two pairs as first * 4096 +
    // second. Values 19, 22, 5, 46 ("TWFu" in Base64) make 1238 and 366, then 0x4D616E, which is
    // "Man".
    __m128i merged =
        _mm_madd_epi16(_mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140)), _mm_set1_epi32(0x00011000));
    // All 16 bytes are stored, so the buffer needs room for four bytes past the twelve that count.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(merged, order));
}

// One block of 16 (SSSE3) or 32 (AVX2) characters; false, with nothing promised about `out`,
// when it holds a character outside the alphabet.
template <typename Translate>
__attribute__((target("ssse3"))) inline bool block16(const char* in, char* out) {
    __m128i valid;
    __m128i values = Translate::run(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), valid);
    if (_mm_movemask_epi8(valid) != 0xFFFF) return false;
    pack16(values, out);
    return true;
}

template <typename Translate>
__attribute__((target("avx2"))) inline bool block32(const char* in, char* out) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6,
                                           5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    __m256i valid;
    __m256i values = Translate::run(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), valid);
    if (_mm256_movemask_epi8(valid) != -1) return false;
    __m256i merged = _mm256_madd_epi16(_mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140)),
                                       _mm256_set1_epi32(0x00011000));
    __m256i bytes = _mm256_shuffle_epi8(merged, order);
    // Each half holds 12 bytes and 4 zeros. The upper half must be stored second: it covers the
    // zeros of the lower one, which would otherwise wipe its first four bytes. 28 bytes are
    // written for the 24 that count.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(bytes, 1));
    return true;
}

template <typename Translate>
__attribute__((target("ssse3"))) std::size_t blocksSsse3(const char* in, std::size_t size, char* out,
                                                         bool overlapLast) {
    // Counts input characters; the bytes made are three quarters of it.
    std::size_t done = 0;
    for (; size - done >= 16; done += 16)
        if (!block16<Translate>(in + done, out + done / 4 * 3)) return done;
    // The tail is decoded with a full block that ends at the last character, going over some
    // characters twice. For 60 characters, 48 are done by the loop, then the block from 44 writes
    // from byte 33, repeating bytes 33 to 35 with the same values. This needs a size that is a
    // multiple of four, or the block would start inside a group.
    if (overlapLast && done < size && size >= 16 &&
        block16<Translate>(in + size - 16, out + (size - 16) / 4 * 3))
        done = size;
    return done;
}

template <typename Translate>
__attribute__((target("avx2"))) std::size_t blocksAvx2(const char* in, std::size_t size, char* out,
                                                       bool overlapLast) {
    std::size_t done = 0;
    for (; size - done >= 32; done += 32)
        if (!block32<Translate>(in + done, out + done / 4 * 3)) return done;
    if (done == size) return done;
    // For 60 characters the second block starts at 28 and writes from byte 21. If it is refused,
    // the tail stays with the caller.
    if (overlapLast && size >= 32)
        return block32<Translate>(in + size - 32, out + (size - 32) / 4 * 3) ? size : done;
    // Reached with a tail when no overlap is asked for, or when the whole input is under 32
    // characters; at most one 16-character block fits then.
    if (size - done >= 16 && block16<Translate>(in + done, out + done / 4 * 3)) done += 16;
    return done;
}

using Level = SimdLevel;

Level detectLevel() {
    // This runs while statics are being initialised, so the processor data is set up explicitly
    // before it is asked for.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2")    ? Level::Avx2
           : __builtin_cpu_supports("ssse3") ? Level::Ssse3
                                             : Level::None;
}

// Must stay above activeLevel, which copies it: statics of one file are initialised in the order
// they stand.
const Level offeredLevel = detectLevel();
// Read on every line, so kept as a plain value: the offered level unless a test chose another.
Level activeLevel = offeredLevel;

template <typename Translate>
std::size_t decodeBlocks(const char* in, std::size_t size, char* out, bool overlapLast) {
    // Zero means that nothing was decoded and the caller has the whole input to do.
    if (size < 16) return 0;
    switch (activeLevel) {
    case Level::Avx2: return blocksAvx2<Translate>(in, size, out, overlapLast);
    case Level::Ssse3: return blocksSsse3<Translate>(in, size, out, overlapLast);
    case Level::None: break;
    }
    return 0;
}

} // namespace

SimdLevel supportedSimdLevel() { return offeredLevel; }
SimdLevel simdLevel() { return activeLevel; }

// A level above the offered one is refused, as its instructions would fault on this processor. The
// compare relies on the enum values rising with the level. activeLevel is a plain variable, so
// switch only while no other thread decodes.
bool useSimdLevel(SimdLevel level) {
    if (static_cast<int>(level) > static_cast<int>(offeredLevel)) return false;
    activeLevel = level;
    return true;
}

// Without the overlap the result is a multiple of 16, so the caller goes on at a group boundary.
std::size_t decodeBase64Blocks(const char* in, std::size_t size, char* out) {
    return decodeBlocks<Base64Translate>(in, size, out, false);
}
std::size_t decodeUueBlocks(const char* in, std::size_t size, char* out) {
    return decodeBlocks<UueTranslate>(in, size, out, false);
}
std::size_t decodeXxeBlocks(const char* in, std::size_t size, char* out) {
    return decodeBlocks<XxeTranslate>(in, size, out, false);
}
// With the overlap a whole line can be done in one call. The size must be a multiple of four, and
// `out` must not lie over `in`, because characters already decoded are read again.
std::size_t decodeBase64Line(const char* in, std::size_t size, char* out) {
    return decodeBlocks<Base64Translate>(in, size, out, true);
}
std::size_t decodeUueLine(const char* in, std::size_t size, char* out) {
    return decodeBlocks<UueTranslate>(in, size, out, true);
}
std::size_t decodeXxeLine(const char* in, std::size_t size, char* out) {
    return decodeBlocks<XxeTranslate>(in, size, out, true);
}

#else

SimdLevel supportedSimdLevel() { return SimdLevel::None; }
SimdLevel simdLevel() { return SimdLevel::None; }
// Asking for None succeeds, so callers can switch to it on every platform.
bool useSimdLevel(SimdLevel level) { return level == SimdLevel::None; }

// Zero characters done leaves the whole input to the caller, the same answer as for a short input
// above.
std::size_t decodeBase64Blocks(const char*, std::size_t, char*) { return 0; }
std::size_t decodeUueBlocks(const char*, std::size_t, char*) { return 0; }
std::size_t decodeXxeBlocks(const char*, std::size_t, char*) { return 0; }
std::size_t decodeBase64Line(const char*, std::size_t, char*) { return 0; }
std::size_t decodeUueLine(const char*, std::size_t, char*) { return 0; }
std::size_t decodeXxeLine(const char*, std::size_t, char*) { return 0; }

#endif

} // namespace codec
