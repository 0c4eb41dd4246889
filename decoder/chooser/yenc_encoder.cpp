#include "decoder/chooser/yenc_encoder.h"

#include "platform/codec/byte_stream.h"
#include "platform/runtime/err.h"

#include <cerrno>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define YENC_ENCODER_X86 1
#endif

namespace decoder {

namespace {

constexpr int kLineLength = 128;

bool escaped(std::uint8_t o) { return o == 0 || o == 10 || o == 13 || o == 61; }

// A blank or a tab at a line's edge is lost where transports strip them, and other decoders
// refuse it; a dot at a line's start is doubled or eaten in news transfer. Such a character is
// escaped there.
bool blankOrTab(std::uint8_t o) { return o == ' ' || o == '\t'; }
bool escapedAtLineStart(std::uint8_t o) { return blankOrTab(o) || o == '.'; }

// One byte by the rule, and the line end once the column passes 127. `lastOfInput`: nothing
// follows it, so it ends its line too.
inline char* encodeOne(std::uint8_t b, char* out, int& column, bool lastOfInput = false) {
    const std::uint8_t o = std::uint8_t(b + 42);
    const bool endsLine = column + 1 >= kLineLength || lastOfInput;
    if (escaped(o) || (column == 0 && escapedAtLineStart(o)) || (endsLine && blankOrTab(o))) {
        *out++ = '=';
        *out++ = char(o + 64);
        column += 2;
    } else {
        *out++ = char(o);
        ++column;
    }
    if (column >= kLineLength) {
        *out++ = '\r';
        *out++ = '\n';
        column = 0;
    }
    return out;
}

#ifdef YENC_ENCODER_X86

// A block of bytes shifted by 42 and stored as they are; the mask marks the bytes that need an
// escape instead.
struct Avx2Block {
    static constexpr unsigned kWidth = 32;
    __attribute__((target("avx2"))) static unsigned store(const std::uint8_t* at, char* to) {
        const __m256i o =
            _mm256_add_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_set1_epi8(42));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), o);
        const __m256i hits = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(o, _mm256_setzero_si256()),
                                                             _mm256_cmpeq_epi8(o, _mm256_set1_epi8(10))),
                                             _mm256_or_si256(_mm256_cmpeq_epi8(o, _mm256_set1_epi8(13)),
                                                             _mm256_cmpeq_epi8(o, _mm256_set1_epi8(61))));
        return unsigned(_mm256_movemask_epi8(hits));
    }
};

struct Sse2Block {
    static constexpr unsigned kWidth = 16;
    static unsigned store(const std::uint8_t* at, char* to) {
        const __m128i o =
            _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_set1_epi8(42));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), o);
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(o, _mm_setzero_si128()), _mm_cmpeq_epi8(o, _mm_set1_epi8(10))),
            _mm_or_si128(_mm_cmpeq_epi8(o, _mm_set1_epi8(13)), _mm_cmpeq_epi8(o, _mm_set1_epi8(61))));
        return unsigned(_mm_movemask_epi8(hits));
    }
};

// The run of plain bytes before the next escape is stored whole; the line end, the escape that
// cut it short and the characters at a line's edges go through the plain rule. The input's last
// byte always does, as it ends the last line.
template <class Block>
std::size_t encodeRuns(const std::uint8_t* in, std::size_t n, char* out, int& column, bool endOfInput) {
    char* o = out;
    std::size_t i = 0;
    while (i + Block::kWidth < n) {
        if (column == 0) {
            o = encodeOne(in[i++], o, column);
            continue;
        }
        const unsigned mask = Block::store(in + i, o);
        unsigned run = mask ? unsigned(__builtin_ctz(mask)) : Block::kWidth;
        const unsigned room = unsigned(kLineLength - column);
        if (run >= room) {
            run = room;
            if (blankOrTab(std::uint8_t(in[i + run - 1] + 42))) --run;
        }
        o += run;
        i += run;
        column += int(run);
        if (column >= kLineLength) {
            *o++ = '\r';
            *o++ = '\n';
            column = 0;
        } else if (run < Block::kWidth) {
            o = encodeOne(in[i++], o, column);
        }
    }
    for (; i < n; ++i) o = encodeOne(in[i], o, column, endOfInput && i + 1 == n);
    return std::size_t(o - out);
}

#endif

std::string reasonOf(int hostErrno) {
    rt::failFromErrno(hostErrno ? hostErrno : EIO, rt::ErrFileNotFound);
    return rt::err().description;
}

} // namespace

std::size_t encodeYencPlain(const std::uint8_t* in, std::size_t n, char* out, int& column, bool endOfInput) {
    char* o = out;
    for (std::size_t i = 0; i < n; ++i) o = encodeOne(in[i], o, column, endOfInput && i + 1 == n);
    return std::size_t(o - out);
}

std::size_t encodeYencWide(const std::uint8_t* in, std::size_t n, char* out, int& column, bool endOfInput) {
#ifdef YENC_ENCODER_X86
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? encodeRuns<Avx2Block>(in, n, out, column, endOfInput)
                : encodeRuns<Sse2Block>(in, n, out, column, endOfInput);
#else
    return encodeYencPlain(in, n, out, column, endOfInput);
#endif
}

std::string yencHeaderName(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    return name;
}

std::string yencOutputPath(const std::string& inputPath) {
    return inputPath.substr(0, inputPath.size() >= 3 ? inputPath.size() - 3 : 0) + "ync";
}

bool isYencOutputPath(const std::string& inputPath) {
    if (inputPath.size() < 3) return false;
    std::string tail = inputPath.substr(inputPath.size() - 3);
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == "ync";
}

EncodeResult writeYencFile(const std::string& inputHost, const std::string& outputHost,
                           const std::string& headerName) {
    errno = 0;
    codec::FileSource input(inputHost);
    if (!input.isOpen() || input.size() == UINT64_MAX)
        return {EncodeOutcome::InputUnreadable, reasonOf(errno)};
    errno = 0;
    codec::ReplacingFile file(outputHost);
    if (!file.isOpen()) return {EncodeOutcome::WriteFailed, reasonOf(errno)};

    const std::string size = std::to_string(input.size());
    codec::OutputBuffer output(file);
    output.append("\r\n\r\n=ybegin line=128 size=" + size + " name=" + headerName + "\r\n");

    constexpr std::size_t kBlock = std::size_t(1) << 18;
    std::vector<char> block(kBlock);
    std::uint64_t total = 0;
    int column = 0;
    for (;;) {
        errno = 0;
        const std::size_t got = input.read(block.data(), kBlock);
        if (got == 0) break;
        total += got;
        char* to = output.reserve(yencEncodedBound(got));
        output.commit(encodeYencWide(reinterpret_cast<const std::uint8_t*>(block.data()), got, to, column,
                                     total == input.size()));
    }
    // A file cut short while it was read is no whole part.
    if (total != input.size()) return {EncodeOutcome::InputUnreadable, reasonOf(errno ? errno : EIO)};
    output.append("\r\n=yend size=" + size + "\r\n");
    errno = 0;
    if (!output.flush() || !file.commit()) return {EncodeOutcome::WriteFailed, reasonOf(errno ? errno : EIO)};
    return {};
}

} // namespace decoder
