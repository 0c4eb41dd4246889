// The recorder window on the real sound server. It plays into the server, so it runs apart from
// the window tests on stand-in devices, one at a time with the other tests that listen there.
#include "tests/recorder/recorder_window_fixture.h"
#include "tests/recorder/wav_reading.h"
#include "tests/support/sound_judge.h"

#include "platform/forms/app.h"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace recorder;
using namespace forms::testing;
using recorder_test::RecorderWindowTest;
using recorder_test::u32At;

namespace {

// A tone played into the test's output for as long as the test runs, and no longer.
struct PlayingTone {
    explicit PlayingTone(const std::string& file) {
        const std::string device = "--device=suite_out";
        char* argv[] = {const_cast<char*>("paplay"), const_cast<char*>(device.c_str()),
                        const_cast<char*>(file.c_str()), nullptr};
        if (posix_spawnp(&pid, "paplay", nullptr, nullptr, argv, environ) != 0) pid = -1;
    }
    ~PlayingTone() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    PlayingTone(const PlayingTone&) = delete;
    PlayingTone& operator=(const PlayingTone&) = delete;
    pid_t pid = -1;
};

// The window on the real sound server: a tone played into the null output is recorded.
TEST_F(RecorderWindowTest, RecordsFromTheSoundServer) {
    if (std::system("pactl info >/dev/null 2>&1") != 0) {
        const char* require = std::getenv("SUITE_REQUIRE_PULSE");
        if (require && std::string(require) == "1") FAIL() << "no sound server answers";
        GTEST_SKIP() << "no sound server answers";
    }
    setRecorderDevices({});
    const std::string tone = scratch + "/tone.wav";
    ASSERT_EQ(std::system(("sox -n -r 48000 -c 2 -b 16 '" + tone + "' synth 12 sine 300 vol 0.5").c_str()),
              0);
    const PlayingTone playing(tone);
    ASSERT_GT(playing.pid, 0);
    RecorderWindow& w = window();
    click(w.Check1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (std::chrono::steady_clock::now() < end) {
        forms::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    click(w.Check1);
    const std::string b = readFile(driveC + "/rec/Message.wav");
    ASSERT_GE(b.size(), 46u);
    EXPECT_EQ(u32At(b, 24), 11025u);
    EXPECT_EQ(b.size(), 46u + u32At(b, 42));
    EXPECT_GE(u32At(b, 42), 2u * 11025 * 2);
    // What it holds is the tone played, at its level and pitch.
    const auto verdict = sound_judge::judgeRecording(driveC + "/rec/Message.wav", 11025, tone);
    EXPECT_TRUE(verdict.good) << verdict.describe();
    EXPECT_GT(verdict.heardSeconds, 2.0) << verdict.describe();
}

} // namespace
