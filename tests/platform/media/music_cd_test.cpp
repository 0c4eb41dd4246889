// The music CD on an image of three short tracks: tracks counted back to back from 0 ms,
// tmsf meaning track numbers, the sound heard, and the end of the disc.
#include "media_fixtures.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "tests/support/sound_judge.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

class MusicCd : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Tracks of 2, 3 and 1.4 seconds, each a whole number of sectors, of a tone that rises
        // all through the disc, so that what is heard tells where on the disc it is from; and
        // the same sound as a WAVE file to judge it by.
        const std::string raw = scratch + "/disc.bin";
        for (const auto& [kind, path] : {std::pair{"raw", raw}, std::pair{"wav", scratch + "/disc.wav"}})
            ASSERT_TRUE(
                media_test::runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", "-e", "signed", "-L",
                                            "-t", kind, path, "synth", "6.4", "sine", "200-2000"}));
        writeFile(scratch + "/disc.cue", "FILE \"disc.bin\" BINARY\r\n"
                                         "  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
                                         "  TRACK 02 AUDIO\r\n    INDEX 01 00:02:00\r\n"
                                         "  TRACK 03 AUDIO\r\n    INDEX 01 00:05:00\r\n");
        setenv("TORVANE_CDAUDIO", (scratch + "/disc.cue").c_str(), 1);
    }
    void TearDown() override {
        (void)media::mciSend("close all");
        unsetenv("TORVANE_CDAUDIO");
        FormsTest::TearDown();
    }
    static std::string ask(const std::string& command) {
        const auto answer = media::mciSend(command);
        EXPECT_EQ(answer.error, 0u) << command << ": " << media::errorText(answer.error);
        return answer.reply;
    }
};

TEST_F(MusicCd, TracksSeekPlayAndTheEndOfTheDisc) {
    ask("open cdaudio alias mp3");
    ask("set mp3 time format milliseconds");
    EXPECT_EQ(ask("status mp3 number of tracks wait"), "3");
    EXPECT_EQ(ask("status mp3 length track 1"), "2000");
    EXPECT_EQ(ask("status mp3 length track 2"), "3000");
    EXPECT_EQ(ask("status mp3 length track 3"), "1400");
    ask("set mp3 time format tmsf");
    ask("stop mp3 wait");
    ask("seek mp3 to 2");
    ask("set mp3 time format milliseconds");
    EXPECT_EQ(ask("status mp3 position wait"), "2000");

    REQUIRE_SOUND_SERVER();
    sound_judge::MonitorRecording ear;
    ask("play mp3 from 5700");
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(ask("status mp3 position wait"), "6400");
    EXPECT_EQ(ask("status mp3 mode"), "stopped");
    // The disc's last 700 ms, as the disc holds them.
    sound_judge::Expectation lastStretch;
    lastStretch.whole = false;
    const auto verdict = sound_judge::judgeAgainstFile(ear.stop(), scratch + "/disc.wav", lastStretch);
    EXPECT_TRUE(verdict.good) << verdict.describe();
    EXPECT_NEAR(verdict.offsetSeconds, 5.7, 0.1);
    EXPECT_NEAR(verdict.heardSeconds, 0.7, 0.1);
}

TEST_F(MusicCd, NoDiscFailsTheOpen) {
    setenv("TORVANE_CDAUDIO", (scratch + "/none.cue").c_str(), 1);
    EXPECT_EQ(media::mciSend("open cdaudio alias mp3").error,
              static_cast<unsigned>(media::MciError::NoMedia));
    EXPECT_NE(media::mciSend("status mp3 number of tracks wait").error, 0u);
}

} // namespace

namespace {

// With no sound server the disc's tracks are read all the same, and its play is refused with why,
// as a song's is.
TEST_F(MusicCd, PlayWithNoSoundServerIsRefusedWithWhy) {
    const char* before = std::getenv("PULSE_SERVER");
    const std::string kept = before ? before : "";
    setenv("PULSE_SERVER", ("unix:" + scratch + "/no server/native").c_str(), 1);
    ask("open cdaudio alias mp3");
    EXPECT_EQ(media::mciSend("play mp3").error, static_cast<unsigned>(media::MciError::NoSoundOutput));
    EXPECT_EQ(ask("status mp3 mode"), "stopped");
    (void)media::mciSend("close all");
    if (before)
        setenv("PULSE_SERVER", kept.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

} // namespace
