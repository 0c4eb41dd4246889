// The recorder's main road through its real window: it records from the private sound server's
// input while a tone plays into it, Play hands the recording to the desktop's player, and Save
// gives it the typed name; the WAV on disk holds the tone.
#include "tests/e2e/harness/road_test.h"
#include "tests/platform/media/media_fixtures.h"
#include "tests/recorder/wav_reading.h"
#include "tests/support/recorder.h"
#include "tests/support/sound_judge.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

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

// Two recorders on one folder, as a user who starts the program twice gets them (the second's
// window a step aside). The second to press "Start Recording" is told the file is being recorded
// and records nothing; the first records a tone played 0.2 s after its click (so a recording
// that lost its start would lose the tone too), Play hands the recording to the desktop's player,
// and Save gives it the typed name. The WAV on disk is one whole recording that holds the tone.
TEST_F(SonarikRoad, RecordsAToneFromItsStartWhileASecondRecorderIsKeptOff) {
    REQUIRE_SOUND_SERVER();
    const std::string tone = scratch + "/tone.wav";
    ASSERT_TRUE(media_test::runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", tone, "synth", "1",
                                            "sine", "440", "vol", "0.5"}));
    // Play opens the recording with the desktop's player: a stand-in notes it instead.
    const std::string opened = scratch + "/opened.txt";
    DesktopOpenerStandIn opener(scratch + "/bin", opened);
    const pid_t other = start("sonarik");
    const e2e::Window otherShown = window(other, kRecorder);
    const pid_t recorder = start("sonarik");
    const e2e::Window shown = window(recorder, kRecorder);
    ASSERT_FALSE(HasFailure());
    // Where a window is now: a window may still be moved after it first showed.
    const auto at = [&](const e2e::Window& w) { return desktop.refresh(w).value_or(w); };
    const auto w = [&] { return at(shown); };
    const int top = shown.height - px(kWindowHeight);
    const auto toFront = [&](const e2e::Window& win) {
        desktop.activate(win);
        return e2e::waitUntil([&] { return desktop.activeWindow() == win.id; });
    };
    // The recording is made in the folder the recorder shows: the one it started in, C:\.
    const std::string recording = driveC + "/Message.wav";
    const auto toggle = [&](const e2e::Window& win) {
        desktop.click(at(win), px(240 + 2535 / 2), top + px(360 + 375 / 2));
    };
    // The red line "YOU ARE NOW RECORDING..." above the toggle shows while it records.
    const auto recordingShown = [&](const e2e::Window& win) {
        const e2e::Window now = at(win);
        return desktop.countPixels(now.x + px(240), now.y + top + px(120), px(7215), px(255), kRecordingRed) >
               20;
    };
    const auto samplesNow = [&] { return readWav(readFile(recording)).samples.size(); };
    // Each step waits for what the one before it shows, as a user does: a click right behind
    // another, before the program has seen the first one's release, can take that click away.
    ASSERT_TRUE(toFront(shown));
    toggle(shown); // "Start Recording"
    ASSERT_TRUE(e2e::waitUntil([&] { return recordingShown(shown); }))
        << "the toggle did not start a recording";
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the tone comes 0.2 s after the click
    const pid_t player = start("/usr/bin/paplay", {tone});
    ASSERT_GT(player, 0);

    ASSERT_TRUE(toFront(otherShown));
    toggle(otherShown); // the second recorder's "Start Recording"
    EXPECT_TRUE(answer(other, "Sonarik", "Return")) << "the second recorder did not say why it cannot record";
    EXPECT_TRUE(e2e::waitUntil([&] { return desktop.windowsOf(other).size() == 1; }));
    // The box is listed gone before the screen behind it is drawn again, and its icon is red: the
    // second recorder's line is read once the box has left the screen, and again a moment later.
    EXPECT_TRUE(e2e::waitUntil([&] { return !recordingShown(otherShown); })) << "the second recorder records";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(recordingShown(otherShown)) << "the second recorder records";

    ASSERT_TRUE(waitExit(player).has_value()) << "the tone did not end";
    const std::size_t afterTone = samplesNow();
    ASSERT_TRUE(e2e::waitUntil([&] { return samplesNow() >= afterTone + 11025 / 2; }))
        << "the recording stopped growing in " << recording;
    ASSERT_TRUE(toFront(shown));
    toggle(shown); // "Stop Recording"
    ASSERT_TRUE(e2e::waitUntil([&] { return !recordingShown(shown); }))
        << "the toggle did not stop the recording";
    const std::string bytes = readFile(recording);
    const Wav made = readWav(bytes);
    EXPECT_TRUE(made.complete);
    EXPECT_EQ(bytes.find("RIFF", 4), std::string::npos) << "two recordings in one file";
    ASSERT_GT(made.rate, 0);
    // The whole second of tone is there, as the file played holds it: a recording that began
    // late would hold less of it.
    const auto heard = sound_judge::decodeWithFfmpeg(recording, made.rate);
    ASSERT_TRUE(heard);
    const auto verdict = sound_judge::judgeAgainstFile(*heard, tone);
    EXPECT_TRUE(verdict.good) << verdict.describe();

    desktop.click(w(), px(2880 + 2175 / 2), top + px(360 + 375 / 2)); // Play, which enables Save
    ASSERT_TRUE(e2e::waitUntil([&] { return readFile(opened).find("Message.wav") != std::string::npos; }))
        << "Play opened nothing";
    desktop.click(w(), px(120 + 4815 / 2), top + px(960 + 405 / 2)); // the name box
    desktop.typeText("my message");
    desktop.click(w(), px(5160 + 2175 / 2), top + px(360 + 375 / 2)); // Save
    const std::string saved = driveC + "/my message.wav";
    ASSERT_TRUE(e2e::waitUntil([&] { return fs::exists(saved); })) << "Save did not name the recording";
    EXPECT_FALSE(fs::exists(recording));
    EXPECT_EQ(readFile(saved), bytes);
}

// Started twice where no sound server answers, each copy says so in a box before its window
// shows, over no window: the second copy's box stands a step down and right of the first's, so
// both can be read, and once both are answered so does its window. The window keeps its size, so
// the window manager offers neither to maximise nor to resize it.
TEST_F(SonarikRoad, TwoCopiesWithoutASoundServerStandApartAndKeepTheirSize) {
    const std::map<std::string, std::optional<std::string>> noServer = {
        {"PULSE_SERVER", scratch + "/no-server"}};
    const auto boxOf = [&](pid_t pid) {
        std::optional<e2e::Window> box;
        e2e::waitUntil([&] {
            for (const e2e::Window& w : desktop.windowsOf(pid))
                if (w.title == "Sonarik" && desktop.isDialog(w) && w.width > 1) box = w;
            return box.has_value();
        });
        EXPECT_TRUE(box) << "no box said that the mixer cannot be opened";
        return box ? placed(*box) : e2e::Window{};
    };
    const pid_t first = start("sonarik", {}, noServer);
    const e2e::Window firstBox = boxOf(first);
    const pid_t second = start("sonarik", {}, noServer); // the first holds its place by now
    const e2e::Window secondBox = boxOf(second);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(secondBox.x - firstBox.x, 32);
    EXPECT_EQ(secondBox.y - firstBox.y, 32);
    // Each box is answered with the keyboard once it holds it (the window manager does not hand
    // the keyboard from one program's box to another's), and its window waited for, as that
    // takes the keyboard as it shows.
    const auto answered = [&](const e2e::Window& box, pid_t pid) {
        desktop.activate(box);
        EXPECT_TRUE(e2e::waitUntil([&] { return desktop.activeWindow() == box.id; }))
            << "a box kept off the keyboard";
        desktop.pressKey("Return");
        return placed(window(pid, kRecorder));
    };
    const e2e::Window secondShown = answered(secondBox, second);
    const e2e::Window firstShown = answered(firstBox, first);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(secondShown.x - firstShown.x, 32);
    EXPECT_EQ(secondShown.y - firstShown.y, 32);
    for (const char* action :
         {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(desktop.allows(secondShown, action)) << action;
    EXPECT_TRUE(desktop.allows(secondShown, "_NET_WM_ACTION_MINIMIZE"));
}

// Another program holds a lock on the folder the recorder shows: "Start Recording" is refused at
// once with a message saying so, the window goes back to idle and records nothing, and an end
// signal ends it while the lock is still held.
TEST_F(SonarikRoad, AFolderLockedByAnotherProgramIsRefusedAtOnce) {
    REQUIRE_SOUND_SERVER();
    // One process takes the lock and keeps it, so that ending it lets go.
    const pid_t locker =
        start("/bin/sh", {"-c", "exec 9<\"$1\" && flock -x 9 && exec sleep 600", "locker", driveC});
    const auto locked = [&] {
        return std::system(("/usr/bin/flock -n -x '" + driveC + "' true 2>/dev/null").c_str()) != 0;
    };
    ASSERT_TRUE(e2e::waitUntil(locked)) << "the folder did not get locked";
    const std::string messages = scratch + "/messages.txt";
    const pid_t recorder = start("sonarik", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    const e2e::Window shown = window(recorder, kRecorder);
    ASSERT_FALSE(HasFailure());
    const auto w = [&] { return desktop.refresh(shown).value_or(shown); };
    const int top = shown.height - px(kWindowHeight);
    desktop.click(w(), px(240 + 2535 / 2), top + px(360 + 375 / 2)); // "Start Recording"
    EXPECT_TRUE(answer(recorder, "Sonarik", "Return")) << "no message said why it cannot record";
    EXPECT_NE(readFile(messages).find("Another program has locked this folder"), std::string::npos)
        << readFile(messages);
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windowsOf(recorder).size() == 1; }));
    // The box goes first; the window then turns back to idle.
    const auto recordingRed = [&] {
        const e2e::Window now = w();
        return desktop.countPixels(now.x + px(240), now.y + top + px(120), px(7215), px(255), kRecordingRed);
    };
    EXPECT_TRUE(e2e::waitUntil([&] { return recordingRed() == 0; }))
        << "the window still says it records; " << shot("still-recording");
    EXPECT_TRUE(locked()) << "the lock went before the recorder was done with it";
    EXPECT_FALSE(fs::exists(driveC + "/Message.wav"));
    ASSERT_EQ(::kill(recorder, SIGTERM), 0);
    EXPECT_EQ(waitExit(recorder, std::chrono::milliseconds(5000)), 0) << "the recorder did not end";
    ::kill(locker, SIGTERM);
}

} // namespace
