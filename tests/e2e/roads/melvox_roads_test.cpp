// The player's main roads through its real windows: started with an MP3 as the hub starts it, the
// song sounds at the private sound server as its file holds it and the title names it with its
// times; pause, play, a click on the progress bar and stop are heard where the song is; the
// playlist editor adds a song to the open playlist and saves it to disk.
#include "tests/e2e/harness/road_test.h"
#include "tests/platform/media/media_fixtures.h"
#include "tests/support/sound_judge.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using e2e::px;

const std::string kIdleTitle = "2005 Strov1 Media Player";
const std::string kEditor = "Add to or edit a playlist of music files";

class MelvoxRoad : public e2e::RoadTest {
protected:
    // A tone of `hertz` lasting `seconds`, as a 16-bit stereo WAV at the host path.
    static void makeTone(const std::string& host, int hertz, int seconds) {
        ASSERT_TRUE(media_test::runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", host, "synth",
                                                std::to_string(seconds), "sine", std::to_string(hertz)}));
    }

    // The window where it is now: a window may still be moved after it first showed.
    e2e::Window now(const e2e::Window& w) { return desktop.refresh(w).value_or(w); }

    // Whether the rectangle (screen pixels) shows dark text, as a filled list row does.
    bool showsText(int x, int y, int width, int height) {
        for (std::uint32_t p : desktop.pixels(x, y, width, height))
            if ((p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p >> 16) < 0x60) return true;
        return false;
    }
};

TEST_F(MelvoxRoad, PlaysAnMp3GivenOnItsCommandLineAsItsFileHoldsIt) {
    REQUIRE_SOUND_SERVER();
    fs::create_directories(driveC + "/my music");
    // A tone that swells and fades, so that each stretch of it differs, made by the MP3 encoder
    // people's files come from.
    const std::string mp3 = driveC + "/my music/tone.mp3";
    ASSERT_TRUE(media_test::runTool(
        "ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                   "sine=frequency=440:duration=4,volume='0.5+0.4*sin(2*PI*0.7*t)':eval=frame", "-ac", "2",
                   "-ar", "44100", "-c:a", "libmp3lame", "-b:a", "128k", "-y", mp3}));
    sound_judge::MonitorRecording ear;
    ASSERT_TRUE(ear.recording()) << "the server's output is not heard";
    const pid_t player = start("melvox", {"C:\\my music\\tone.mp3"});
    // The title follows the song: elapsed time, its whole length and its name.
    const e2e::Window w = window(player, "/:04: Tone");
    ASSERT_FALSE(HasFailure());
    // What the server plays, from the song's start to its end, is the file as ffmpeg decodes it.
    EXPECT_TRUE(e2e::waitUntil([&] { return sound_judge::soundedAndEnded(ear.heardSoFar(), 1.0); }))
        << "the song does not end";
    const auto verdict = sound_judge::judgeAgainstFile(ear.stop(), mp3);
    EXPECT_TRUE(verdict.good) << verdict.describe();
    desktop.close(now(w));
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_TRUE(fs::exists(homeHost + "/media.ini"));
}

// A sweep tells by its pitch where in the song a stretch of it comes from.
struct Sweep {
    double seconds = 20, lowHertz = 200, highHertz = 3200;
    // The place in the song that sounds at `hertz` (the pitch rises exponentially).
    double placeOf(double hertz) const {
        return seconds * std::log(hertz / lowHertz) / std::log(highHertz / lowHertz);
    }
};

// Where in the sweep the fifth of a second heard from `fromSample` on comes from; nullopt when
// that stretch holds no clear tone (silence) or was not heard yet.
std::optional<double> placeHeard(const sound_judge::Sound& heard, std::size_t fromSample,
                                 const Sweep& sweep) {
    const std::size_t n = std::size_t(heard.rate / 5);
    if (fromSample + n > heard.samples.size()) return std::nullopt;
    const sound_judge::Sound stretch{heard.rate,
                                     {heard.samples.begin() + std::ptrdiff_t(fromSample),
                                      heard.samples.begin() + std::ptrdiff_t(fromSample + n)}};
    const double hertz = sound_judge::dominantPitch(stretch);
    if (hertz <= 0) return std::nullopt;
    return sweep.placeOf(hertz);
}

// The first sample from `from` on that is part of a sounding stretch; nullopt when none is yet.
std::optional<std::size_t> firstSounding(const sound_judge::Sound& heard, std::size_t from) {
    for (std::size_t i = from; i < heard.samples.size(); ++i)
        if (std::abs(heard.samples[i]) > 0.05f) return i;
    return std::nullopt;
}

// Whether the last `seconds` heard were silent.
bool quietFor(const sound_judge::Sound& heard, double seconds) {
    const std::size_t n = std::size_t(seconds * heard.rate);
    if (heard.samples.size() < n) return false;
    return std::all_of(heard.samples.end() - std::ptrdiff_t(n), heard.samples.end(),
                       [](float s) { return std::abs(s) < 0.01f; });
}

// The play bar's transport pictures and progress bar, as a user clicks them: pause stops the
// sound where it is and play goes on from there; a click at three quarters of the bar is heard
// at three quarters of the song; stop silences it and play starts it again from its beginning.
// Judged by a sweep's pitch, which names the place heard; never louder than the file.
TEST_F(MelvoxRoad, PauseSeekAndStopAreHeardWhereTheSongIs) {
    REQUIRE_SOUND_SERVER();
    const Sweep sweep;
    fs::create_directories(driveC + "/my music");
    const std::string song = driveC + "/my music/sweep, one.wav";
    ASSERT_TRUE(media_test::runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", song, "synth", "20",
                                            "sine", "200-3200", "vol", "0.5"}));
    sound_judge::MonitorRecording ear;
    ASSERT_TRUE(ear.recording()) << "the server's output is not heard";
    const pid_t player = start("melvox", {"C:\\my music\\sweep, one.wav"});
    const e2e::Window bar = window(player, ":20: Sweep, one");
    ASSERT_FALSE(HasFailure());
    // In the play bar (twips less the bar's offset, as pixels): stop, pause and play at its top,
    // the progress bar below them.
    const int buttonY = px(30 + 195 / 2), stopX = px(1070 + 315 / 2), pauseX = px(1380 + 255 / 2),
              playX = px(1640 + 240 / 2), barX = px(120), barWidth = px(2535), barY = px(255 + 30);
    const auto heardSoFar = [&] { return ear.heardSoFar(); };
    ASSERT_TRUE(e2e::waitUntil([&] {
        const auto heard = heardSoFar();
        const auto start = firstSounding(heard, 0);
        return start && heard.samples.size() > *start + std::size_t(2.5 * heard.rate);
    })) << "the song is not heard";

    std::ostringstream clicks; // where in what was heard each click came
    const auto click = [&](const char* what, int x, int y) {
        clicks << what << " at " << double(heardSoFar().samples.size()) / sound_judge::kMonitorRate << " s; ";
        desktop.click(now(bar), x, y);
    };
    click("pause", pauseX, buttonY);
    ASSERT_TRUE(e2e::waitUntil([&] { return quietFor(heardSoFar(), 1.0); })) << "pause left it sounding";
    auto heard = heardSoFar();
    // The last fifth of a second heard before the pause.
    std::size_t last = heard.samples.size();
    while (last > 0 && std::abs(heard.samples[last - 1]) < 0.05f) --last;
    const auto pausedAt = placeHeard(heard, last - std::size_t(heard.rate / 5), sweep);
    ASSERT_TRUE(pausedAt.has_value());
    std::size_t mark = heard.samples.size();
    click("play", playX, buttonY);
    std::optional<std::size_t> resumed;
    ASSERT_TRUE(e2e::waitUntil([&] {
        heard = heardSoFar();
        resumed = firstSounding(heard, mark);
        return resumed && heard.samples.size() > *resumed + std::size_t(heard.rate);
    })) << "play after the pause is not heard";
    const auto goesOnAt = placeHeard(heard, *resumed, sweep);
    ASSERT_TRUE(goesOnAt.has_value());
    EXPECT_NEAR(*goesOnAt, *pausedAt + 0.2, 0.3) << "paused at " << *pausedAt << " s";

    // Three quarters along the progress bar: 15 s into the song; heard there within a second.
    mark = heard.samples.size();
    click("bar", barX + barWidth * 3 / 4, barY);
    std::optional<double> after;
    ASSERT_TRUE(e2e::waitUntil([&] {
        heard = heardSoFar();
        for (std::size_t at = mark; (after = placeHeard(heard, at, sweep));
             at += std::size_t(heard.rate / 10))
            if (*after > 13) return true;
        return false;
    })) << "the click on the bar is not heard";
    EXPECT_NEAR(*after, 15.0, 0.6) << "the bar's three quarters";

    click("stop", stopX, buttonY);
    ASSERT_TRUE(e2e::waitUntil([&] { return quietFor(heardSoFar(), 0.5); })) << "stop left it sounding";
    mark = heardSoFar().samples.size();
    click("play", playX, buttonY);
    std::optional<std::size_t> again;
    ASSERT_TRUE(e2e::waitUntil([&] {
        heard = heardSoFar();
        again = firstSounding(heard, mark);
        return again && heard.samples.size() > *again + std::size_t(heard.rate / 2);
    })) << "play after stop is not heard";
    const auto startsAt = placeHeard(heard, *again, sweep);
    ASSERT_TRUE(startsAt.has_value());
    EXPECT_LT(*startsAt, 0.6) << "play after stop starts the song again";

    const auto all = ear.stop();
    const auto loudest = std::max_element(all.samples.begin(), all.samples.end(),
                                          [](float a, float b) { return std::abs(a) < std::abs(b); });
    ASSERT_NE(loudest, all.samples.end());
    if (std::abs(*loudest) > 0.5f * 1.12f) {
        // What was heard, raw 32-bit float mono at the monitor's rate, for a look at the loud moment.
        std::ofstream raw(output + "/heard.f32", std::ios::binary);
        raw.write(reinterpret_cast<const char*>(all.samples.data()),
                  std::streamsize(all.samples.size() * sizeof(float)));
    }
    EXPECT_LE(std::abs(*loudest), 0.5f * 1.12f)
        << "louder than the file at " << double(loudest - all.samples.begin()) / all.rate << " s of "
        << all.seconds() << " s heard (" << clicks.str() << ")";
    desktop.close(now(bar));
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
}

// With no sound server the player stays up: its window names the song and why it is silent.
TEST_F(MelvoxRoad, AWavWithNoSoundServerIsRefusedWithAMessage) {
    fs::create_directories(driveC + "/my music");
    makeTone(driveC + "/my music/tone.wav", 440, 2);
    ASSERT_FALSE(HasFatalFailure());
    const pid_t player = start("melvox", {"C:\\my music\\tone.wav"},
                               {{"PULSE_SERVER", "unix:" + output + "/no-server/native"}});
    const e2e::Window w = window(player, "Tone: No sound server answers");
    ASSERT_FALSE(HasFailure()) << outputOf(player);
    // It keeps waiting for a server, and answers: it closes as asked.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(desktop.refresh(w).has_value()) << "the window went";
    desktop.close(now(w));
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
}

// The editor opens on the playlist the player opened at start, in the folder the player started
// in; a song clicked there and added is written into the playlist by "Save changes and Exit".
TEST_F(MelvoxRoad, EditorAddsASongToTheOpenPlaylistAndSavesIt) {
    writeFile(homeHost + "/media.ini", "Last playlist used      =0\r\nRadio/file player/notes =\r\n");
    writeFile(homeHost + "/road songs.plt", "");
    makeTone(homeHost + "/tune, one.wav", 440, 1);
    ASSERT_FALSE(HasFatalFailure());
    const pid_t player = start("melvox");
    const e2e::Window main = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    // Edit on the window's own menu bar pops its menu up below the label, reaching out over the
    // desktop beside the window; a click on its first item once it shows.
    desktop.click(main, px(1960 + 250), px(195 + 97));
    const int itemX = main.width + 40, itemY = px(195 + 195) + 10;
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.pixel(main.x + itemX, main.y + itemY) != 0x000000; }))
        << "the Edit menu did not open";
    desktop.click(main, itemX, itemY);
    const e2e::Window editor = window(player, kEditor);
    ASSERT_FALSE(HasFailure());
    // The file list's first row, once it shows the song.
    const int rowX = px(3720) + 6, rowY = px(840) + 3;
    ASSERT_TRUE(e2e::waitUntil([&] {
        return showsText(now(editor).x + rowX, now(editor).y + rowY, 120, 10);
    })) << "the editor lists no file";
    // Each click waits for what the one before it shows, as a user does: a click right behind
    // another, before the program has seen the first one's release, can take that click away.
    desktop.click(now(editor), rowX + 30, rowY + 5);
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (std::uint32_t p : desktop.pixels(now(editor).x + rowX, now(editor).y + rowY, 120, 10))
            if ((p & 0xFF) > 0xA0 && (p >> 16) < 0x60) return true;
        return false;
    })) << "the click did not choose the song";
    desktop.click(now(editor), px(360 + 2655 / 2), px(240 + 255 / 2)); // "Add selected files to the playlist"
    // "Save changes and Exit" comes enabled: its caption turns dark.
    const int saveX = px(6120 + 2895 / 2), saveY = px(240 + 255 / 2);
    ASSERT_TRUE(e2e::waitUntil([&] {
        return showsText(now(editor).x + saveX - 40, now(editor).y + saveY - 5, 80, 10);
    })) << "adding the song did not offer to save";
    desktop.click(now(editor), saveX, saveY);
    const std::string playlist = homeHost + "/road songs.plt";
    const std::string expected = "C:\\Program Files\\Torvane 2009\\system\\tune, one.wav\r\nlastsong=0\r\n";
    EXPECT_TRUE(e2e::waitUntil([&] { return readFile(playlist) == expected; }))
        << "the playlist holds: " << readFile(playlist);
    EXPECT_TRUE(desktop.waitWindowGone(player, kEditor)) << "the editor stayed open";
}

// A new user's first playlist, made in the player from its first start (no settings file yet):
// File → "Create a new Playlist" named mix, File → "Add or remove songs from an open playlist",
// the folder C:\work\media chosen in the folder list, "Add all files", "Save changes and Exit";
// a double-click on the second song plays that song, heard as its file holds it.
TEST_F(MelvoxRoad, ANewUsersFirstPlaylistPlaysTheSongDoubleClicked) {
    REQUIRE_SOUND_SERVER();
    ASSERT_FALSE(fs::exists(homeHost + "/media.ini"));
    const std::string media = driveC + "/work/media";
    fs::create_directories(media);
    makeTone(media + "/a tone.wav", 440, 2);
    const std::string chosen = media + "/b tone.mp3";
    ASSERT_TRUE(media_test::runTool(
        "ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                   "sine=frequency=660:duration=3,volume='0.5+0.4*sin(2*PI*0.7*t)':eval=frame", "-ac", "2",
                   "-ar", "44100", "-c:a", "libmp3lame", "-b:a", "128k", "-y", chosen}));
    ASSERT_FALSE(HasFatalFailure());
    const pid_t player = start("melvox");
    const e2e::Window main = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    const auto fileMenuItem = [&](int downs) {
        desktop.click(now(main), px(1560 + 180), px(195 + 97)); // File
        ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(player).empty(); }))
            << "the File menu did not open";
        for (int i = 0; i < downs; ++i) desktop.pressKey("Down"); // separators are passed over
        desktop.pressKey("Return");
    };
    fileMenuItem(3); // "Create a new Playlist"
    ASSERT_TRUE(desktop.waitWindow(player, "Make a Playlist")) << "no name was asked";
    desktop.typeText("mix");
    desktop.pressKey("Return");
    ASSERT_TRUE(desktop.waitWindowGone(player, "Make a Playlist"));
    ASSERT_TRUE(e2e::waitUntil([&] { return fs::exists(homeHost + "/mix.plt"); })) << "no playlist was made";
    fileMenuItem(4); // "Add or remove songs from an open playlist"
    const e2e::Window editor = window(player, kEditor);
    ASSERT_FALSE(HasFailure());
    // The folder list's first row is the drive's root: a click goes there. Its last folder is
    // work, and work's last is media: the End key and Return go down to each.
    giveKeyboard(now(editor));
    desktop.click(now(editor), px(120 + 240) + 20, px(1080) + 6);
    for (int folder = 0; folder < 2; ++folder) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        desktop.pressKey("End");
        desktop.pressKey("Return");
    }
    // "Add all files" comes enabled in a folder with songs: its caption turns dark.
    const int addAllX = px(3000 + 1095 / 2), addAllY = px(240 + 255 / 2);
    ASSERT_TRUE(e2e::waitUntil([&] {
        return showsText(now(editor).x + addAllX - 30, now(editor).y + addAllY - 5, 60, 10);
    })) << "the editor did not reach C:\\work\\media";
    desktop.click(now(editor), addAllX, addAllY);
    const int saveX = px(6120 + 2895 / 2), saveY = px(240 + 255 / 2);
    ASSERT_TRUE(e2e::waitUntil([&] {
        return showsText(now(editor).x + saveX - 40, now(editor).y + saveY - 5, 80, 10);
    })) << "adding the songs did not offer to save";
    shot("editor-with-songs");
    desktop.click(now(editor), saveX, saveY);
    const std::string playlist = homeHost + "/mix.plt";
    ASSERT_TRUE(e2e::waitUntil([&] { return readFile(playlist).find("lastsong=0") != std::string::npos; }))
        << "the playlist holds: " << readFile(playlist);
    const std::string lines = readFile(playlist);
    EXPECT_EQ(lines.find("C:\\work\\media\\a tone.wav\r\n"), 0u) << lines;
    EXPECT_NE(lines.find("\r\nC:\\work\\media\\b tone.mp3\r\n"), std::string::npos) << lines;
    ASSERT_TRUE(desktop.waitWindowGone(player, kEditor)) << "the editor stayed open";

    // The song list's rows, as the bands of text down its first column.
    const int listX = px(240) + 6, listY = px(900) + 2;
    std::vector<std::pair<int, int>> rows;
    ASSERT_TRUE(e2e::waitUntil([&] {
        rows.clear();
        bool inRow = false;
        for (int y = 0; y < 80; ++y) {
            const bool text = showsText(now(main).x + listX, now(main).y + listY + y, 120, 1);
            if (text && !inRow) rows.push_back({y, y});
            if (text) rows.back().second = y;
            inRow = text;
        }
        return rows.size() >= 2;
    })) << "the song list does not show the two songs";
    sound_judge::MonitorRecording ear;
    ASSERT_TRUE(ear.recording()) << "the server's output is not heard";
    desktop.doubleClick(now(main), listX + 30, listY + (rows[1].first + rows[1].second) / 2);
    (void)window(player, "/:03: B tone"); // the chosen song plays, with its times
    EXPECT_TRUE(e2e::waitUntil([&] { return sound_judge::soundedAndEnded(ear.heardSoFar(), 1.0); }))
        << "the song does not end";
    shot("playing-the-chosen-song");
    const auto verdict = sound_judge::judgeAgainstFile(ear.stop(), chosen);
    EXPECT_TRUE(verdict.good) << verdict.describe();
    desktop.close(now(main));
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
}

// File → "Create a new Playlist" opens the new list empty: the song list shows no songs, the
// new file stays empty and the list that was open keeps its songs, also once the player closes.
TEST_F(MelvoxRoad, ANewPlaylistStartsEmpty) {
    writeFile(homeHost + "/media.ini", "Last playlist used      =0\r\nRadio/file player/notes =\r\n");
    const std::string old = "C:\\music\\first song.wav\r\nlastsong=0\r\n";
    writeFile(homeHost + "/road songs.plt", old);
    const pid_t player = start("melvox");
    const e2e::Window main = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    // The song list's first row: white when empty, text or the highlight when a song is there.
    const int listX = px(240) + 6, listY = px(900) + 4, listWidth = px(4575) - 40, rowHeight = 10;
    const auto firstRowFilled = [&] {
        for (std::uint32_t p : desktop.pixels(now(main).x + listX, now(main).y + listY, listWidth, rowHeight))
            if (p != 0xFFFFFF) return true;
        return false;
    };
    ASSERT_TRUE(e2e::waitUntil(firstRowFilled)) << "the open playlist's song is not listed";
    desktop.click(now(main), px(1560 + 180), px(195 + 97)); // File
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(player).empty(); }))
        << "the File menu did not open";
    for (int i = 0; i < 3; ++i) desktop.pressKey("Down"); // past two separators to the third item
    desktop.pressKey("Return");
    ASSERT_TRUE(desktop.waitWindow(player, "Make a Playlist")) << "no name was asked";
    desktop.typeText("Tones");
    desktop.pressKey("Return");
    ASSERT_TRUE(desktop.waitWindowGone(player, "Make a Playlist"));
    ASSERT_TRUE(e2e::waitUntil([&] { return fs::exists(homeHost + "/Tones.plt"); }))
        << "no playlist was made";
    EXPECT_TRUE(e2e::waitUntil([&] { return !firstRowFilled(); }))
        << "the new playlist shows the old list's songs";
    desktop.close(now(main));
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_EQ(readFile(homeHost + "/Tones.plt"), "");
    EXPECT_EQ(readFile(homeHost + "/road songs.plt"), old);
}

} // namespace
