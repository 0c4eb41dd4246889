/*
 * Finds where the plain samples of a RIFF WAVE file lie and scales such samples in volume. The
 * file readers load at most the first 64 KiB and hand them to the parser, which walks the chunks
 * until it meets the samples. The format chunk has to come before them, since the frame count
 * depends on its frame size. Anything unsupported or damaged on the way ends in nullopt.
 */
#include "platform/media/wave_file.h"

#include "platform/media/host_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace media {
namespace {

// The caller makes sure that four bytes are there. Going through an unsigned byte keeps values
// from 0x80 up from spreading their sign over the higher bits.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t le16(std::string_view b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

constexpr std::uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;
// The header is read up to here; a file whose samples start later is left to the decoders.
constexpr std::size_t kHeadBytes = 64 * 1024;

std::optional<SampleKind> kindOf(std::uint16_t format, int bits) {
    if (format == kFormatPcm) {
        switch (bits) {
        case 8: return SampleKind::Unsigned8;
        case 16: return SampleKind::Signed16;
        case 24: return SampleKind::Signed24;
        case 32: return SampleKind::Signed32;
        default: return std::nullopt;
        }
    }
    if (format == kFormatFloat && bits == 32) return SampleKind::Float32;
    return std::nullopt;
}

// Copies each sample out and back because the buffer need not be aligned for T. The product is
// taken in 64 bits, as a 32-bit sample times 1000 would not fit in 32. At volume 500, -20001
// becomes -10000, rounded toward zero. Bytes short of a whole sample at the end stay as they are.
template <typename T>
void scaleWhole(char* bytes, std::size_t size, int volume) {
    for (std::size_t at = 0; at + sizeof(T) <= size; at += sizeof(T)) {
        T v;
        std::memcpy(&v, bytes + at, sizeof v);
        v = T(std::int64_t(v) * volume / 1000);
        std::memcpy(bytes + at, &v, sizeof v);
    }
}

} // namespace

std::optional<WaveLayout> waveLayoutOf(std::string_view head, std::int64_t fileSize) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;
    std::optional<WaveLayout> layout;
    // The first chunk follows the 12 bytes of "RIFF", the length and "WAVE".
    std::size_t at = 12;
    while (at + 8 <= head.size()) {
        const std::string_view id = head.substr(at, 4);
        const std::uint32_t size = le32(head, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) return std::nullopt;
            std::uint16_t format = le16(head, body);
            const int channels = le16(head, body + 2);
            const std::uint32_t rate = le32(head, body + 4);
            const int blockAlign = le16(head, body + 12);
            const int bits = le16(head, body + 14);
            if (format == kFormatExtensible) {
                // The sub-format's first two bytes name the sample coding.
                if (size < 40 || body + 26 > head.size()) return std::nullopt;
                format = le16(head, body + 24);
            }
            const auto kind = kindOf(format, bits);
            // The frame size has to match the sample width exactly: 16-bit stereo needs 4. Samples
            // of 24 bits stored in 4 bytes each are refused here, since the readers step by 3.
            if (!kind || channels < 1 || channels > 32 || rate < 1 || rate > 384000 ||
                blockAlign != channels * bits / 8)
                return std::nullopt;
            // The start and the frame count stay 0 until the data chunk is found.
            layout = WaveLayout{*kind, channels, int(rate), blockAlign, 0, 0};
        } else if (id == "data") {
            if (!layout) return std::nullopt; // the samples come before their format
            layout->dataAt = std::int64_t(body);
            // A length past the end of the file (a recording cut short) plays what is there.
            const std::int64_t present = std::max<std::int64_t>(0, fileSize - layout->dataAt);
            // Only whole frames count. With samples at 44, a stated length of 1000, a file of 544
            // bytes and 4-byte frames, 500 bytes are present, which makes 125 frames.
            layout->frames = std::min<std::int64_t>(size, present) / layout->frameBytes;
            if (layout->frames == 0) return std::nullopt;
            return layout;
        }
        // A 3-byte chunk at 12 puts the next one at 24. A chunk reaching past the bytes at hand
        // ends the loop, and the file is then not taken.
        at = body + size + (size & 1); // chunks are padded to even lengths
    }
    return std::nullopt;
}

std::optional<WaveLayout> readWaveLayout(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) return std::nullopt;
    const std::int64_t fileSize = st.st_size;
    std::string head(std::size_t(std::min<std::int64_t>(fileSize, kHeadBytes)), '\0');
    std::size_t got = 0;
    // pread may give less than asked for or be interrupted by a signal, so it is repeated until
    // the head is full, the file ends or an error comes.
    while (got < head.size()) {
        const ssize_t n = ::pread(fd, head.data() + got, head.size() - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    if (got < head.size()) { // cut since fstat: what is there
        head.resize(got);
        // The bytes read stand in for the file size, so no frames are counted that are gone by
        // now.
        return waveLayoutOf(head, std::int64_t(got));
    }
    return waveLayoutOf(head, fileSize);
}

std::optional<WaveLayout> readWaveLayout(const std::string& hostPath) {
    const int fd = openSongFile(hostPath);
    if (fd < 0) return std::nullopt;
    auto layout = readWaveLayout(fd);
    ::close(fd);
    return layout;
}

// Full volume or more leaves the samples untouched, and a negative volume counts as 0, which is
// silence.
void scaleSamples(char* bytes, std::size_t size, SampleKind kind, int volume) {
    if (volume >= 1000) return;
    volume = std::max(0, volume);
    switch (kind) {
    case SampleKind::Unsigned8:
        // Unsigned samples rest at 128, so only the distance from there is scaled: 228 at volume
        // 500 becomes 178.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = char(128 + (int(std::uint8_t(bytes[i])) - 128) * volume / 1000);
        break;
    case SampleKind::Signed16: scaleWhole<std::int16_t>(bytes, size, volume); break;
    case SampleKind::Signed32: scaleWhole<std::int32_t>(bytes, size, volume); break;
    case SampleKind::Signed24:
        for (std::size_t at = 0; at + 3 <= size; at += 3) {
            // The three bytes go to the top of the word and are shifted back down, which carries
            // the sign along: FF FF FF becomes -1, not 16777215.
            std::int32_t v = std::int32_t(std::uint32_t(std::uint8_t(bytes[at])) << 8 |
                                          std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
                                          std::uint32_t(std::uint8_t(bytes[at + 2])) << 24) >>
                             8;
            v = std::int32_t(std::int64_t(v) * volume / 1000);
            bytes[at] = char(v & 0xFF);
            bytes[at + 1] = char((v >> 8) & 0xFF);
            bytes[at + 2] = char((v >> 16) & 0xFF);
        }
        break;
    case SampleKind::Float32:
        for (std::size_t at = 0; at + 4 <= size; at += 4) {
            float v;
            std::memcpy(&v, bytes + at, 4);
            v = v * float(volume) / 1000.0f;
            std::memcpy(bytes + at, &v, 4);
        }
        break;
    }
}

} // namespace media
