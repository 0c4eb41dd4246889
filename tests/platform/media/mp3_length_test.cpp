// The length of MPEG audio counted frame by frame: a variable bit rate with no frame count in
// the file, tags before and after, and noise between frames.
#include "media_fixtures.h"
#include "platform/media/mp3_length.h"

#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

namespace {

// A frame of MPEG 1 layer III at 44.1 kHz: its header and filler to its length.
std::string frame(int bitrateIndex, int kbps) {
    std::string f = {'\xFF', '\xFB', static_cast<char>(bitrateIndex << 4), '\x00'};
    f.resize(std::size_t(144 * kbps * 1000 / 44100), '\x55');
    return f;
}

TEST(Mp3Length, CountsEveryFrameWhateverItsBitRate) {
    // 10 frames at 32 kb/s, 10 at 320 kb/s: 20 × 1152 samples at 44.1 kHz.
    std::string frames;
    for (int i = 0; i < 10; ++i) frames += frame(1, 32) + frame(14, 320);
    const std::int64_t twenty = 20 * 1152 * 1000 / 44100;
    EXPECT_EQ(media::mpegAudioLengthMs(frames), twenty);
    // An ID3v2 tag before (its size in 7-bit bytes), an ID3v1 tag after, noise before the first.
    const std::string id3 = std::string("ID3\x03\x00\x00\x00\x00\x01\x00", 10) + std::string(128, '\xFF');
    EXPECT_EQ(media::mpegAudioLengthMs(id3 + frames + "TAG" + std::string(125, ' ')), twenty);
    EXPECT_EQ(media::mpegAudioLengthMs(std::string("\xFF\xFB\x10junk", 7) + frames), twenty);
    // An encoder's summary frame is no sound.
    std::string summary = frame(9, 128);
    summary.replace(36, 4, "Xing");
    EXPECT_EQ(media::mpegAudioLengthMs(summary + frames), twenty);
    EXPECT_FALSE(media::mpegAudioLengthMs(std::string(5000, '\x55')));
    EXPECT_FALSE(media::mpegAudioLengthMs(""));
}

class Mp3Files : public suite_test::SuiteTest {};

// A variable bit rate file without the header that counts its frames: quiet then loud, so the
// first frames' rate says nothing of the rest.
TEST_F(Mp3Files, AVariableBitRateFileWithoutFrameCountHasItsTrueLength) {
    const std::string mp3 = scratch + "/vbr.mp3";
    ASSERT_TRUE(media_test::makeVbrMp3WithoutFrameCount(mp3, 30));
    const auto length = media::mpegAudioFileLengthMs(mp3);
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 60000, 100);
}

} // namespace
