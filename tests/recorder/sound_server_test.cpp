// The engine and the mixer on the real sound server: the private one the test script starts,
// whose default input hears whatever is played into its null output.
#include "recorder/capture_engine.h"
#include "recorder/mixer_level.h"

#include "platform/forms/app.h"
#include "tests/recorder/wav_reading.h"
#include "tests/support/busy_sound_server.h"
#include "tests/support/sound_judge.h"
#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace recorder;
using recorder_test::u16At;
using recorder_test::u32At;

namespace {

std::string output(const std::string& command) {
    std::string text;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) text += buf;
        pclose(p);
    }
    return text;
}

struct Window : CaptureWindow {
    CaptureEngine* engine = nullptr;
    void Gandu() override { engine->Gandu(true); }
    void releaseToggle() override { engine->stopcapture(); }
};

class SoundServerTest : public suite_test::SuiteTest {
protected:
    // Records into C:\rec\Message.wav from the real input for `span`; false when the start
    // was refused. What the engine says goes to `messages`.
    bool recordFor(std::chrono::milliseconds span, std::vector<std::string>& messages) {
        std::filesystem::create_directories(driveC + "/rec");
        CaptureEngine engine({{}, {}, [&](const std::string& text) { messages.push_back(text); }});
        Window window;
        window.engine = &engine;
        engine.hookwindow(&window);
        std::string sendName, recordPath;
        if (!engine.startRecording("C:\\rec", "Message.wav", false, {}, sendName, recordPath)) return false;
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            forms::DoEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        engine.stopcapture();
        return true;
    }
    void SetUp() override {
        SuiteTest::SetUp();
        if (std::system("pactl info >/dev/null 2>&1") != 0) {
            const char* require = std::getenv("SUITE_REQUIRE_PULSE");
            if (require && std::string(require) == "1") FAIL() << "no sound server answers";
            GTEST_SKIP() << "no sound server answers (scripts/test starts a private one)";
        }
    }
};

// Plays a file into the null output in the background until stopped.
class Player {
public:
    explicit Player(const std::string& file) {
        const char* argv[] = {"paplay", "--device=suite_out", file.c_str(), nullptr};
        if (posix_spawnp(&pid_, "paplay", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
    }
    ~Player() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

TEST_F(SoundServerTest, RecordsPlayedSoundAtElevenKilohertzMono) {
    const std::string tone = scratch + "/tone.wav";
    ASSERT_EQ(std::system(("sox -n -r 48000 -c 2 -b 16 '" + tone + "' synth 15 sine 440 vol 0.5").c_str()),
              0);
    Player player(tone);
    ASSERT_TRUE(player.running());
    std::vector<std::string> messages;
    ASSERT_TRUE(recordFor(std::chrono::seconds(6), messages));
    EXPECT_TRUE(messages.empty()) << messages.front();

    const std::string path = driveC + "/rec/Message.wav";
    const std::string b = readFile(path);
    ASSERT_GE(b.size(), 46u);
    const std::uint32_t data = u32At(b, 42);
    EXPECT_EQ(b.size(), 46u + data);
    EXPECT_EQ(u32At(b, 4), 38u + data);
    EXPECT_EQ(data % 2, 0u);
    // The null input starts delivering only a while after the capture opens.
    EXPECT_GE(data, 2u * 11025 * 2);
    EXPECT_LE(data, 7u * 11025 * 2);

    EXPECT_EQ(output("soxi -r '" + path + "'"), "11025\n");
    EXPECT_EQ(output("soxi -c '" + path + "'"), "1\n");
    EXPECT_EQ(output("soxi -b '" + path + "'"), "16\n");
    EXPECT_EQ(std::atol(output("soxi -s '" + path + "'").c_str()), static_cast<long>(data / 2));
    // What was recorded is the tone played, at its level and pitch, for as long as it was heard.
    const auto verdict = sound_judge::judgeRecording(path, 11025, tone);
    EXPECT_TRUE(verdict.good) << verdict.describe();
    EXPECT_GT(verdict.heardSeconds, 2.0) << verdict.describe();
}

TEST_F(SoundServerTest, LevelBarMaximumSetsTheInputToNinetyPercent) {
    MixerInput mixer;
    ASSERT_TRUE(mixer.open());
    wave::MixerControl levelControl;
    ASSERT_EQ(
        findlevelcontrol(mixer.mixerHandle, wave::componentWaveIn, wave::controlTypeVolume, levelControl),
        vbTrue);
    std::uint32_t lastResult = 99;
    EXPECT_EQ(setlevel(mixer.mixerHandle, levelControl, levelFromBar(32767), lastResult), vbTrue);
    EXPECT_EQ(lastResult, 0u);
    const std::string volume = output("pactl get-source-volume @DEFAULT_SOURCE@");
    (void)std::system("pactl set-source-volume @DEFAULT_SOURCE@ 100% >/dev/null 2>&1");
    EXPECT_NE(volume.find(" 90%"), std::string::npos) << volume;
}

// A server too busy to take the connection at once (its queue full, as on a loaded machine)
// that takes it a moment later is recorded from: the start is not refused.
TEST_F(SoundServerTest, RecordsFromAServerTooBusyToTakeTheConnectionAtFirst) {
    const char* server = std::getenv("PULSE_SERVER");
    if (!server || std::string(server).rfind("unix:/", 0) != 0)
        GTEST_SKIP() << "the server has no socket named";
    const std::string saved = server;
    suite_test::BusySoundServer busy(scratch + "/busy-native", saved.substr(5));
    ASSERT_TRUE(busy.full());
    suite_test::WithoutSharedMemory bytesOnly(scratch);
    setenv("PULSE_SERVER", ("unix:" + scratch + "/busy-native").c_str(), 1);
    busy.openAfter(std::chrono::milliseconds(300));
    std::vector<std::string> messages;
    const bool started = recordFor(std::chrono::seconds(2), messages);
    setenv("PULSE_SERVER", saved.c_str(), 1);
    ASSERT_TRUE(started) << (messages.empty() ? "" : messages.front());
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_GT(u32At(readFile(driveC + "/rec/Message.wav"), 42), 0u) << "nothing recorded";
}

// Without a server (this one needs none): the input and the mixer say so.
TEST(NoSoundServer, InputAndMixerCannotOpen) {
    const char* old = std::getenv("PULSE_SERVER");
    const std::string saved = old ? old : "";
    setenv("PULSE_SERVER", "unix:/nonexistent/native", 1);
    auto input = wave::makeDefaultWaveInput();
    wave::WaveFormat format{1, 1, 11025, 22050, 2, 16, 18};
    EXPECT_EQ(input->open(format, [] {}), wave::Result::NoDriver);
    MixerInput mixer;
    EXPECT_FALSE(mixer.open());
    if (old)
        setenv("PULSE_SERVER", saved.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

} // namespace
