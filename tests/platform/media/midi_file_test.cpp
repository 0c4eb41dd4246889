// The tempo map of MIDI files: lengths and positions in milliseconds.
#include "media_fixtures.h"
#include "platform/media/midi_file.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MidiTiming, LengthFollowsTheTempoMap) {
    const auto timing = media::MidiTiming::read(media_test::midiFile(2000, 1000));
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->lengthMs(), 3000);
    EXPECT_EQ(timing->msAt(960), 1000);
    EXPECT_EQ(timing->tickAt(1000), 960);
    EXPECT_EQ(timing->tickAt(2500), 1920 + 240); // half a second after the tempo halves
    EXPECT_EQ(timing->msAt(timing->tickAt(2750)), 2750);
}

TEST(MidiTiming, RiffWrappedAndDamagedFiles) {
    const std::string smf = media_test::midiFile(1000, 0);
    std::string riff = "RIFF";
    auto le32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le32(riff, static_cast<std::uint32_t>(smf.size() + 12));
    riff += "RMIDdata";
    le32(riff, static_cast<std::uint32_t>(smf.size()));
    riff += smf;
    const auto wrapped = media::MidiTiming::read(riff);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->lengthMs(), 1000);
    EXPECT_EQ(wrapped->smf(), smf);

    for (const std::string& bad : {std::string(), std::string("MThd"), smf.substr(0, smf.size() - 5),
                                   std::string("RIFF\x10\0\0\0WAVEfmt ", 16), std::string(40, '\xFF')})
        EXPECT_FALSE(media::MidiTiming::read(bad)) << bad.size();
}

} // namespace

// The laid-out file carries every note at its true millisecond, one tick a millisecond at one
// tempo, and ends where the song does.
TEST(MidiTiming, PlayableFileKeepsTrueTimesWithoutEscapesOrTimeCode) {
    for (const auto& song : media_test::troublesomeMidiSongs()) {
        SCOPED_TRACE(song.name);
        const auto timing = media::MidiTiming::read(song.bytes);
        ASSERT_TRUE(timing);
        EXPECT_EQ(timing->lengthMs(), song.lengthMs);
        const auto played = media::MidiTiming::read(timing->playable());
        ASSERT_TRUE(played);
        EXPECT_EQ(played->lengthMs(), song.lengthMs);
        EXPECT_EQ(played->msAt(1234), 1234);
        EXPECT_EQ(timing->playable().find('\xF7'), std::string::npos);
        const std::string header = timing->playable().substr(8, 6);
        EXPECT_EQ(header, std::string("\0\x01\0\x01\x01\xF4", 6)); // tracks together, 500 a quarter
    }
}
