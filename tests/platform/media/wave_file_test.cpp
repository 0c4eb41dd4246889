// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The WAVE headers the light path plays itself, those it leaves to the decoders, and the volume
// applied to each sample kind.
#include "platform/media/wave_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using media::SampleKind;

// Low byte first, the order WAVE headers use: 44100 is 0xAC44 and gives 44 AC. Bits above the
// sixteenth are dropped.
std::string le16(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string le32(std::uint32_t v) { return le16(int(v & 0xFFFF)) + le16(int(v >> 16)); }
// The length counts the body alone. An odd body is followed by a zero byte that the length leaves
// out: "abc" is told as 3 and takes 4, so a reader that skips by the length alone lands one byte
// early.
std::string chunk(const std::string& id, const std::string& body) {
    return id + le32(std::uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
// The plain body is 16 bytes. The block align is whole bytes per frame, 2 * 16 / 8 = 4 for 16-bit
// stereo; the division rounds down, so 12-bit mono gets 1.
std::string fmt(int format, int channels, int rate, int bits, int extensibleFormat = 0) {
    const int align = channels * bits / 8;
    std::string body = le16(format) + le16(channels) + le32(std::uint32_t(rate)) +
                       le32(std::uint32_t(rate * align)) + le16(align) + le16(bits);
    // The extension's own length, 22, counts what follows it: 2 + 4 + 2 + 14. The real sample
    // format sits in its first format field, which is all that tells the PCM and the compressed
    // extensible cases apart.
    if (format == 0xFFFE) body += le16(22) + le16(bits) + le32(3) + le16(extensibleFormat) + std::string(14, '\0');
    return chunk("fmt ", body);
}
// The RIFF length counts "WAVE" and the chunks but not the 8 bytes before them, hence the 4.
std::string riff(const std::string& chunks) { return "RIFF" + le32(std::uint32_t(chunks.size() + 4)) + "WAVE" + chunks; }

TEST(WaveFile, LayoutsTakenAndLeft) {
    // Frames are the data bytes over the block align: 4000 / 4 = 1000 for 16-bit stereo, 4000 / 8
    // = 500 for float stereo. The 24-bit case takes 3000 bytes so that 3 goes into them evenly.
    const std::string samples(4000, '\1');
    struct Case {
        const char* what;
        std::string file;
        // When false, no layout may come back, and kind and frames are not looked at.
        bool plays;
        SampleKind kind;
        std::int64_t frames;
    };
    const std::vector<Case> cases = {
        {"16-bit stereo",             riff(fmt(1, 2, 44100, 16) + chunk("data", samples)),                 true,  SampleKind::Signed16,  1000},
        {"8-bit mono",                riff(fmt(1, 1, 8000, 8) + chunk("data", samples)),                   true,  SampleKind::Unsigned8, 4000},
        {"24-bit mono",               riff(fmt(1, 1, 48000, 24) + chunk("data", samples.substr(0, 3000))), true,  SampleKind::Signed24,  1000},
        {"float stereo",              riff(fmt(3, 2, 48000, 32) + chunk("data", samples)),                 true,  SampleKind::Float32,   500},
        {"extensible PCM",            riff(fmt(0xFFFE, 2, 44100, 16, 1) + chunk("data", samples)),         true,  SampleKind::Signed16,  1000},
        {"odd chunk before the data", riff(fmt(1, 2, 44100, 16) + chunk("LIST", "abc") + chunk("data", samples)), true, SampleKind::Signed16, 1000},
        {"extensible compressed",     riff(fmt(0xFFFE, 2, 44100, 16, 2) + chunk("data", samples)),         false, {}, 0},
        {"ADPCM",                     riff(fmt(2, 2, 44100, 4) + chunk("data", samples)),                  false, {}, 0},
        {"12-bit",                    riff(fmt(1, 1, 44100, 12) + chunk("data", samples)),                 false, {}, 0},
        {"data before fmt",           riff(chunk("data", samples) + fmt(1, 2, 44100, 16)),                 false, {}, 0},
        {"no data",                   riff(fmt(1, 2, 44100, 16)),                                          false, {}, 0},
        {"empty data",                riff(fmt(1, 2, 44100, 16) + chunk("data", "")),                      false, {}, 0},
        {"no channels",               riff(fmt(1, 0, 44100, 16) + chunk("data", samples)),                 false, {}, 0},
        {"not RIFF",                  "RIFX" + riff(fmt(1, 2, 44100, 16) + chunk("data", samples)).substr(4), false, {}, 0},
        {"MP3 named .wav",            "ID3\3\0\0\0\0\0\0" + samples,                                        false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto layout = media::waveLayoutOf(c.file, std::int64_t(c.file.size()));
        ASSERT_EQ(layout.has_value(), c.plays);
        if (!layout) continue;
        EXPECT_EQ(layout->kind, c.kind);
        EXPECT_EQ(layout->frames, c.frames);
        // The data must begin at the offset told. The samples are all 1, so an offset that falls
        // short into the chunk's header shows here, while one a little too far would not.
        EXPECT_EQ(c.file.substr(std::size_t(layout->dataAt), 4), samples.substr(0, 4));
    }
}

TEST(WaveFile, ADataLengthPastTheEndPlaysWhatIsThere) {
    // A recording cut short: the header promises 4000 bytes, 1002 are there (250 whole frames).
    const std::string file = riff(fmt(1, 2, 44100, 16) + chunk("data", std::string(4000, '\1'))).substr(0, 44 + 1002);
    // The length given is that of the cut file, so the 4000 in the header has to give way: 1002 /
    // 4 leaves 250 frames, and the 2 bytes of a broken frame are not counted.
    const auto layout = media::waveLayoutOf(file, std::int64_t(file.size()));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->frames, 250);
    // 250 * 1000 / 44100 is 5.67, rounded down.
    EXPECT_EQ(layout->lengthMs(), 5); // 250 frames at 44100 a second
}

TEST(WaveFile, VolumeScalesEveryKind) {
    // Volume runs from 0 to 1000. The bytes come in by value, so scaling in place changes only
    // this copy, which is handed back.
    auto scaled = [](SampleKind kind, std::vector<unsigned char> bytes, int volume) {
        media::scaleSamples(reinterpret_cast<char*>(bytes.data()), bytes.size(), kind, volume);
        return bytes;
    };
    using Bytes = std::vector<unsigned char>;
    // Unsigned samples rest at 128, and only the distance from there is scaled: 0 becomes 128 - 64
    // = 64. Halving the raw byte would give 0 and shift the silence.
    EXPECT_EQ(scaled(SampleKind::Unsigned8, {0, 128, 255}, 500),                  (Bytes{64, 128, 191}));
    // -32768 becomes -16384 (0xC000) and 32767 becomes 16383 (0x3FFF), the two ends of the range.
    EXPECT_EQ(scaled(SampleKind::Signed16, {0x00, 0x80, 0xFF, 0x7F}, 500),        (Bytes{0x00, 0xC0, 0xFF, 0x3F}));
    // Three bytes hold no ready integer type, so the sign must be carried up by hand: FE FF FF is
    // -2 and must give -1, not half of a large positive number.
    EXPECT_EQ(scaled(SampleKind::Signed24, {0x00, 0x00, 0x80, 0xFE, 0xFF, 0xFF}, 500), (Bytes{0x00, 0x00, 0xC0, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(scaled(SampleKind::Signed32, {0x00, 0x00, 0x00, 0x80}, 0),          (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(scaled(SampleKind::Signed16, {0x34, 0x12}, 1000),                   (Bytes{0x34, 0x12}));
    float f = 0.8f;
    // The float goes in and out by memcpy, as its bytes in memory; 0.8 at 250 of 1000 is 0.2.
    Bytes bytes(4);
    std::memcpy(bytes.data(), &f, 4);
    bytes = scaled(SampleKind::Float32, bytes, 250);
    std::memcpy(&f, bytes.data(), 4);
    EXPECT_FLOAT_EQ(f, 0.2f);
}

} // namespace
