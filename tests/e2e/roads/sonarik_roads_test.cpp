// The recorder's main road through its real window: it records from the private sound server's
// input while a tone plays into it, Play hands the recording to the desktop's player, and Save
// gives it the typed name; the WAV on disk holds the tone.
#include "tests/e2e/harness/road_test.h"
#include "tests/platform/media/media_fixtures.h"
#include "tests/recorder/wav_reading.h"
#include "tests/support/recorder.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using e2e::px;

constexpr int kWindowHeight = 4530; // the recorder's client height in twips
const std::string kRecorder = "Voice message Recorder";
constexpr std::uint32_t kRecordingRed = 0xC00000;

// A 16-bit PCM WAV file as the recorder writes it: its rate, its first channel, and whether its
// chunk sizes are written (the file is complete).
struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;
    bool complete = false;
};

Wav readWav(const std::string& bytes) {
    using recorder_test::u16At;
    using recorder_test::u32At;
    Wav wav;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
    wav.complete = u32At(bytes, 4) == bytes.size() - 8;
    int channels = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32At(bytes, at + 4);
        const std::string id = bytes.substr(at, 4);
        if (id == "fmt " && at + 16 <= bytes.size()) {
            channels = u16At(bytes, at + 10);
            wav.rate = int(u32At(bytes, at + 12));
        } else if (id == "data" && channels > 0) {
            const std::size_t end = std::min<std::size_t>(bytes.size(), at + 8 + std::size_t(size));
            for (std::size_t p = at + 8; p + 2 * std::size_t(channels) <= end; p += 2 * std::size_t(channels))
                wav.samples.push_back(std::int16_t(u16At(bytes, p)));
            break;
        }
        at += 8 + size + (size & 1);
    }
    return wav;
}

class SonarikRoad : public e2e::RoadTest {};

TEST_F(SonarikRoad, RecordsThreeSecondsOfTheInputAndSavesThemUnderTheTypedName) {
    REQUIRE_SOUND_SERVER();
    const std::string tone = scratch + "/tone.wav";
    ASSERT_TRUE(media_test::runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", tone, "synth", "60",
                                            "sine", "440", "vol", "0.5"}));
    // Play opens the recording with the desktop's player: a stand-in notes it instead.
    const std::string opened = scratch + "/opened.txt";
    DesktopOpenerStandIn opener(scratch + "/bin", opened);
    const pid_t recorder = start("sonarik");
    const e2e::Window shown = window(recorder, kRecorder);
    ASSERT_FALSE(HasFailure());
    // Where the window is now: a window may still be moved after it first showed.
    const auto w = [&] { return desktop.refresh(shown).value_or(shown); };
    const int top = shown.height - px(kWindowHeight);
    const pid_t player = start("/usr/bin/paplay", {tone});
    ASSERT_GT(player, 0);
    ASSERT_TRUE(e2e::waitUntil([] { return media_test::loudestSampleHeard(200) > 0.1; }))
        << "the tone does not play";
    // The recording is made in the folder the recorder shows: the one it started in, C:\.
    const std::string recording = driveC + "/Message.wav";
    const auto toggle = [&] { desktop.click(w(), px(240 + 2535 / 2), top + px(360 + 375 / 2)); };
    // The red line "YOU ARE NOW RECORDING..." above the toggle shows while it records.
    const auto recordingShown = [&] {
        return desktop.countPixels(w().x + px(240), w().y + top + px(120), px(7215), px(255), kRecordingRed) >
               20;
    };
    // Each step waits for what the one before it shows, as a user does: a click right behind
    // another, before the program has seen the first one's release, can take that click away.
    toggle(); // "Start Recording"
    ASSERT_TRUE(e2e::waitUntil(recordingShown)) << "the toggle did not start a recording";
    ASSERT_TRUE(e2e::waitUntil([&] {
        const Wav wav = readWav(readFile(recording));
        return wav.rate > 0 && wav.samples.size() >= std::size_t(3 * wav.rate);
    })) << "no recording grew to three seconds in "
        << recording;
    toggle(); // "Stop Recording"
    ASSERT_TRUE(e2e::waitUntil([&] { return !recordingShown(); })) << "the toggle did not stop the recording";
    desktop.click(w(), px(2880 + 2175 / 2), top + px(360 + 375 / 2)); // Play, which enables Save
    ASSERT_TRUE(e2e::waitUntil([&] { return readFile(opened).find("Message.wav") != std::string::npos; }))
        << "Play opened nothing";
    desktop.click(w(), px(120 + 4815 / 2), top + px(960 + 405 / 2)); // the name box
    desktop.typeText("my message");
    desktop.click(w(), px(5160 + 2175 / 2), top + px(360 + 375 / 2)); // Save
    const std::string saved = driveC + "/my message.wav";
    ASSERT_TRUE(e2e::waitUntil([&] { return fs::exists(saved); })) << "Save did not name the recording";
    EXPECT_FALSE(fs::exists(recording));
    const Wav wav = readWav(readFile(saved));
    EXPECT_TRUE(wav.complete);
    ASSERT_GT(wav.rate, 0);
    EXPECT_GE(wav.samples.size(), std::size_t(3 * wav.rate));
    EXPECT_NEAR(media_test::toneFrequency(wav.samples, wav.rate), 440, 20);
    EXPECT_GT(*std::max_element(wav.samples.begin(), wav.samples.end()), 8000);
}

} // namespace
