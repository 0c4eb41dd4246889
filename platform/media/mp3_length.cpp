#include "platform/media/mp3_length.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace media {
namespace {

constexpr std::uintmax_t kLargestCounted = 64u * 1024 * 1024;

struct Frame {
    int bytes = 0;
    int samples = 0;
    int rate = 0;
};

// The frame whose header starts at `at`; none when the bytes there are not a frame header.
std::optional<Frame> frameAt(const std::string& b, std::size_t at) {
    if (at + 4 > b.size()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[at + i]); };
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0) return std::nullopt;
    const int version = (byte(1) >> 3) & 3;     // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    const int layer = 4 - ((byte(1) >> 1) & 3); // 1, 2 or 3; 4 is reserved
    const int bitrateIndex = byte(2) >> 4, rateIndex = (byte(2) >> 2) & 3, padding = (byte(2) >> 1) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr int kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG 1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG 1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG 1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG 2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG 2 layers II, III
    };
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool one = version == 3;
    const int table = one ? layer - 1 : (layer == 1 ? 3 : 4);
    const int bitrate = kBitrates[table][bitrateIndex] * 1000;
    const int rate = kRates[rateIndex] / (one ? 1 : version == 2 ? 2 : 4);
    Frame f;
    f.rate = rate;
    if (layer == 1) {
        f.samples = 384;
        f.bytes = (12 * bitrate / rate + padding) * 4;
    } else {
        f.samples = layer == 3 && !one ? 576 : 1152;
        f.bytes = f.samples / 8 * bitrate / rate + padding;
    }
    return f;
}

// Where the frames begin: after an ID3v2 tag, if one leads.
std::size_t firstFrameAt(const std::string& b) {
    if (b.size() < 10 || b.compare(0, 3, "ID3") != 0) return 0;
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(b[i]) & 0x7F);
    const bool footer = (static_cast<unsigned char>(b[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

// A frame that holds an encoder's summary of the file rather than sound.
bool isSummaryFrame(const std::string& b, std::size_t at, int bytes) {
    const std::string frame = b.substr(at, std::size_t(std::min(bytes, 200)));
    for (const char* tag : {"Xing", "Info", "VBRI"})
        if (frame.find(tag) != std::string::npos) return true;
    return false;
}

} // namespace

std::optional<std::int64_t> mpegAudioLengthMs(const std::string& bytes) {
    std::size_t at = firstFrameAt(bytes);
    std::int64_t samples = 0;
    int rate = 0;
    bool first = true;
    bool inStep = false; // the last frame ended where this one starts
    while (at + 4 <= bytes.size()) {
        const auto frame = frameAt(bytes, at);
        // Between frames: a trailing tag, or bytes to step over until the next frame header.
        if (!frame || frame->bytes <= 4) {
            ++at;
            inStep = false;
            continue;
        }
        // Out of step, a header counts only when another follows it (or the file ends): noise
        // can look like one.
        const std::size_t next = at + std::size_t(frame->bytes);
        if (!inStep && next + 4 <= bytes.size() && !frameAt(bytes, next)) {
            ++at;
            continue;
        }
        if (!(first && isSummaryFrame(bytes, at, frame->bytes))) samples += frame->samples;
        if (rate == 0) rate = frame->rate;
        first = false;
        inStep = true;
        at = next;
    }
    if (rate == 0 || samples == 0) return std::nullopt;
    return samples * 1000 / rate;
}

std::optional<std::int64_t> mpegAudioFileLengthMs(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size <= 0 || std::uintmax_t(size) > kLargestCounted) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return mpegAudioLengthMs(bytes);
}

} // namespace media
