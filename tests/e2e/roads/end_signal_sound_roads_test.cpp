// SIGTERM at moments drawn from a seed over the windows of the programs that sound (see
// end_signal_table.h): the player idle and playing a song, the recorder idle and recording.
#include "tests/e2e/roads/end_signal_table.h"
#include "tests/platform/media/media_fixtures.h"

#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using e2e::px;
using end_signal::Environment;

// Titles by which window() finds each program's window once it has started.
const std::string kPlayerIdle = "2005 Strov1 Media Player";
const std::string kRecorder = "Voice message Recorder";
// Height the window has beyond this lies above the client area. The difference is added to
// vertical positions, because clicks and pixel counts are measured from the window's top.
constexpr int kRecorderHeight = 4530; // the recorder's client height in twips
constexpr std::uint32_t kRecordingRed = 0xC00000;

// Each test hands run() a row of lambdas that capture the fixture, so they work only while the
// test body is running.
class EndSignalSoundTable : public end_signal::EndSignalRoad {
protected:
    // Set by a row's reach and read by its exit, which is given only the pid. Each reach
    // overwrites it, so it describes the latest run's window.
    e2e::Window shown_;
};

TEST_F(EndSignalSoundTable, ThePlayerIdle) {
    REQUIRE_SOUND_SERVER();
    run({.name = "melvox idle",
         .reach =
             [&](const Environment& env) {
                 const pid_t player = start("melvox", {}, env);
                 shown_ = placed(window(player, kPlayerIdle));
                 return player;
             },
         .exit = [&](pid_t) { desktop.close(desktop.refresh(shown_).value_or(shown_)); }});
}

// The song's place when the program ended is kept with the settings, which the moment decides.
TEST_F(EndSignalSoundTable, ThePlayerPlaying) {
    REQUIRE_SOUND_SERVER();
    // The song is made before run() keeps its copy of C:, so every signalled run gets it back with
    // the restored drive.
    fs::create_directories(driveC + "/my music");
    // Thirty seconds of tone outlast this row's longest moment, the default 1000 ms, so the song
    // has not run out when the signal comes.
    ASSERT_TRUE(media_test::runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16",
                                            driveC + "/my music/tone.wav", "synth", "30", "sine", "440"}));
    run({.name = "melvox playing",
         .reach =
             [&](const Environment& env) {
                 const pid_t player = start("melvox", {"C:\\my music\\tone.wav"}, env);
                 // The title shows the 30-second length once the song is open, so the moments
                 // count from playing and not from an empty player.
                 shown_ = window(player, "/:30: Tone");
                 return player;
             },
         .exit = [&](pid_t) { desktop.close(desktop.refresh(shown_).value_or(shown_)); },
         .timed = {"Program Files/Torvane 2009/system/media.ini"}});
}

// The signal comes while the player starts and opens its song.
TEST_F(EndSignalSoundTable, ThePlayerOpeningASong) {
    REQUIRE_SOUND_SERVER();
    fs::create_directories(driveC + "/my music");
    ASSERT_TRUE(media_test::runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16",
                                            driveC + "/my music/tone.wav", "synth", "30", "sine", "440"}));
    // Here reach returns right after the start, without waiting for a window. The four moments, 0
    // to 800 ms, therefore begin as soon as the player catches SIGTERM.
    run({.name = "melvox opening a song",
         .reach = [&](const Environment& env) { return start("melvox", {"C:\\my music\\tone.wav"}, env); },
         .exit =
             [&](pid_t player) {
                 // Since reach left shown_ unset, the Exit run waits for the opened song itself;
                 // its files are then those of a player that finished loading.
                 const e2e::Window w = window(player, "/:30: Tone");
                 desktop.close(desktop.refresh(w).value_or(w));
             },
         .moments = 4,
         .mostMs = 800,
         .timed = {"Program Files/Torvane 2009/system/media.ini"},
         // Before its window has read them, the settings are not written.
         .optional = {"Program Files/Torvane 2009/system/media.ini"}});
}

TEST_F(EndSignalSoundTable, TheRecorderIdle) {
    REQUIRE_SOUND_SERVER();
    run({.name = "sonarik idle",
         .reach =
             [&](const Environment& env) {
                 const pid_t recorder = start("sonarik", {}, env);
                 shown_ = placed(window(recorder, kRecorder));
                 return recorder;
             },
         .exit = [&](pid_t) { desktop.close(desktop.refresh(shown_).value_or(shown_)); }});
}

// A recording under way is completed: a whole WAV file whatever the moment.
TEST_F(EndSignalSoundTable, TheRecorderRecording) {
    REQUIRE_SOUND_SERVER();
    const std::string recording = driveC + "/Message.wav";
    run({.name = "sonarik recording",
         .reach =
             [&](const Environment& env) {
                 const pid_t recorder = start("sonarik", {}, env);
                 shown_ = placed(window(recorder, kRecorder));
                 // Without a window the positions below would mean nothing. The pid is still
                 // returned, and run() stops on the recorded failure.
                 if (HasFailure()) return recorder;
                 const int top = shown_.height - px(kRecorderHeight);
                 // Looks the window up again for its present position, falling back to the last
                 // known one if it cannot be found.
                 const auto now = [&] { return desktop.refresh(shown_).value_or(shown_); };
                 // Aims at the button's middle: 240 + 1267 = 1507 twips across and 360 + 187 = 547
                 // down the client area.
                 desktop.click(now(), px(240 + 2535 / 2), top + px(360 + 375 / 2)); // Start Recording
                 // Holds reach back until more than 20 red pixels show in the strip, so a moment
                 // of 0 ms still falls within a recording. It is an EXPECT because a fatal
                 // assertion cannot return from a lambda that yields a pid.
                 EXPECT_TRUE(e2e::waitUntil([&] {
                     const e2e::Window w = now();
                     return desktop.countPixels(w.x + px(240), w.y + top + px(120), px(7215), px(255),
                                                kRecordingRed) > 20;
                 })) << "the recording did not start";
                 return recorder;
             },
         .exit = [&](pid_t) { desktop.close(desktop.refresh(shown_).value_or(shown_)); },
         .timed = {"Message.wav"},
         .check =
             [&] {
                 const std::string bytes = readFile(recording);
                 // A plain PCM WAV header takes 44 bytes; the reads below stay inside the file
                 // once this holds. A failure leaves only this lambda, and run() then sees it.
                 ASSERT_GE(bytes.size(), 44u);
                 const auto u32At = [&](std::size_t at) {
                     // RIFF numbers are little-endian. The cast to uint8_t keeps a byte of 0x80 or
                     // more from being sign-extended over the others: 24 08 00 00 gives 0x824, or
                     // 2084.
                     return std::uint32_t(std::uint8_t(bytes[at])) |
                            std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
                            std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
                            std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
                 };
                 EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0);
                 // The RIFF size leaves out its own first 8 bytes, so a file of 2092 bytes must
                 // say 2084. A size not brought up to date when the recording ended fails here.
                 EXPECT_EQ(u32At(4), bytes.size() - 8) << "the recording was not completed";
             }});
}

} // namespace
