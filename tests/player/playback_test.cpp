// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The playback engine on the fake media device: the exact strings it sends and what it shows.
#include "player/playback.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/testing/fake_media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using Strings = std::vector<std::string>;

TEST(PlayerTimeText, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", ":00"}, {"5", ":05"}, {"59", ":59"}, {"60", "1:00"}, {"65", "1:05"}, {"3600", "60:00"}, {"", ":00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(player::timetext(seconds), text) << seconds;
}

TEST(PlayerDrawbar, RightEdge) {
    EXPECT_EQ(player::drawbarRight(200000, 0), 200);         // an empty bar shows 200 twips
    EXPECT_EQ(player::drawbarRight(200000, 100000), 1467);   // 1267.5: the remainder is dropped
    EXPECT_EQ(player::drawbarRight(200000, 200000), 2735);
    EXPECT_EQ(player::drawbarRight(3, 1), 1045);
    EXPECT_EQ(player::drawbarRight(0, 5), std::nullopt);
}

class PlayerEngine : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        engine.showMessage = [this](const std::string& text) { messages.push_back(text); };
        engine.listCategory = 1;
    }
    // Lists a song whose file exists on the test's drive.
    void addSong(const std::string& folder, const std::string& name, std::int64_t lengthMs = 200000) {
        writeFile(driveC + "/" + folder + "/" + name, "x");
        const std::string path = "C:\\" + folder + "\\" + name;
        fake.file(path, {.lengthMs = lengthMs});
        engine.songs.paths.push_back(path);
        engine.songs.shown.push_back(" " + std::to_string(engine.songs.count() + 1) + "   " + name);
    }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) engine.pollTick();
    }
    // Lists five-second songs in MUSIC and plays the list from its first.
    void playFromTheFirst(std::initializer_list<const char*> names) {
        for (const char* name : names) addSong("MUSIC", name, 5000);
        engine.currentSong = 0;
        engine.aplay();
    }
    // One poll tick with the device standing at `positionMs` of the song; with `dataLengthMs`, the
    // device has found the song's data that long, wherever its header put the end.
    void tickAt(const std::string& positionMs, const std::string& dataLengthMs = "") {
        fake.answer("status mp3 position", positionMs);
        if (!dataLengthMs.empty()) fake.answer("status mp3 length", dataLengthMs);
        tick();
    }

    media::testing::FakeMedia fake;
    player::PlayerSettings settings;
    player::Playback engine{settings};
    Strings messages;
};

TEST_F(PlayerEngine, OpensEachKindOfSongByItsType) {
    const struct {
        const char* name;
        const char* open; // "" when nothing is opened
        const char* title;
    } cases[] = {
        {"SONG.MP3", "open \"C:\\MUSIC\\SONG.MP3\" type MPEGVideo alias mp3", "SONG"},
        {"my song.mp3", "open \"C:\\MUSIC\\my song.mp3\" type MPEGVideo alias mp3", "My song"},
        {"a.wav", "open \"C:\\MUSIC\\a.wav\" type waveaudio alias mp3", "A"},
        {"b.mid", "open \"C:\\MUSIC\\b.mid\" type sequencer alias mp3", "B"},
        {"c.rmi", "open \"C:\\MUSIC\\c.rmi\" type sequencer alias mp3", "C"},
        {"d.wma", "open \"C:\\MUSIC\\d.wma\" type MPEGVideo2 alias mp3", "D"},
        {"e.avi", "", "E"},
    };
    for (const auto& c : cases) {
        engine.songs.clear();
        addSong("MUSIC", c.name);
        engine.currentSong = 0;
        fake.clear();
        engine.aplay();
        Strings expected;
        if (*c.open) expected.push_back(c.open);
        for (const char* s : {"set mp3 time format tmsf", "play mp3", "status mp3 length", "setaudio mp3 volume to 996"})
            expected.push_back(s);
        if (*c.open) expected.push_back("status mp3 mode"); // still loading?
        EXPECT_EQ(fake.sent(), expected) << c.name;
        EXPECT_EQ(engine.songTitle, c.title);
        EXPECT_TRUE(engine.controls.pollOn);
        EXPECT_FALSE(engine.controls.cdIconShown);
        engine.astop();
    }
}

// The times follow the length the device reports, from the first tick: 200 s shows 3:20
// (a guess from the position would read anything from 3:18 to 4:00), a 5 s song :05.
TEST_F(PlayerEngine, PollShowsTheDevicesLengthAndWritesTheCaption) {
    addSong("MUSIC", "song.mp3");
    engine.aplay();
    EXPECT_EQ(engine.songLength, 200000);
    EXPECT_EQ(engine.controls.totalTime, "");
    EXPECT_EQ(engine.controls.caption, player::kPlayerTitle);
    fake.answer("status mp3 position", "3000");
    tick();
    EXPECT_EQ(engine.controls.totalTime, "3:20");
    EXPECT_EQ(engine.controls.caption, ":03/3:20: Song");
    EXPECT_EQ(engine.controls.barRight, 238);
    fake.answer("status mp3 position", "62700");
    tick(2);
    EXPECT_EQ(engine.controls.elapsedTime, "1:02");
    EXPECT_EQ(engine.controls.barElapsedTime, "1:02");
    EXPECT_EQ(engine.controls.caption, "1:02/3:20: Song");
    EXPECT_EQ(engine.controls.tickCount, "3");
    EXPECT_EQ(engine.controls.songNumber, "0");
    // Stop puts the idle look back and the next start reads its own length.
    fake.clear();
    engine.astop();
    EXPECT_EQ(fake.sent(), (Strings{"stop mp3", "close all"}));
    EXPECT_EQ(engine.controls.caption, player::kPlayerTitle);
    EXPECT_EQ(engine.controls.tickCount, "0");
    EXPECT_EQ(engine.controls.totalTime, "");
    EXPECT_FALSE(engine.controls.pollOn);
    EXPECT_FALSE(engine.playing);
}

TEST_F(PlayerEngine, AShortSongShowsItsOwnLength) {
    addSong("MUSIC", "short.wav", 5000);
    engine.aplay();
    fake.answer("status mp3 position", "4990");
    tick();
    EXPECT_EQ(engine.controls.caption, ":04/:05: Short");
}

TEST_F(PlayerEngine, PlayAfterPauseResumesThroughTheFailingOpen) {
    addSong("MUSIC", "song.mp3");
    engine.aplay();
    engine.apause();
    EXPECT_FALSE(engine.playing);
    EXPECT_TRUE(engine.controls.pollOn);
    fake.clear();
    engine.aplay();
    EXPECT_EQ(fake.sent(), (Strings{"open \"C:\\MUSIC\\song.mp3\" type MPEGVideo alias mp3", "set mp3 time format tmsf",
                                    "play mp3", "status mp3 length", "setaudio mp3 volume to 996", "status mp3 mode"}));
    EXPECT_TRUE(engine.playing);
    EXPECT_EQ(engine.controls.title, "Song");
    EXPECT_EQ(fake.openCount(), 1);
}

TEST_F(PlayerEngine, NextAndPreviousRules) {
    addSong("MUSIC", "one.mp3");
    addSong("MUSIC", "two.mp3");
    addSong("MUSIC", "three.mp3");
    // Right after a playlist opened, ">" plays the remembered song, not the one after it.
    engine.currentSong = 1;
    engine.nextSong();
    EXPECT_EQ(engine.currentSong, 1);
    EXPECT_EQ(fake.sent().at(2), "open \"C:\\MUSIC\\two.mp3\" type MPEGVideo alias mp3");
    // Then ">" moves on; "<" does nothing while the poll runs.
    engine.nextSong();
    EXPECT_EQ(engine.currentSong, 2);
    fake.clear();
    engine.previousSong();
    EXPECT_TRUE(fake.sent().empty());
    // The last song without looping: nothing opens, the times and the bar go.
    engine.controls.totalTime = "3:18";
    engine.nextSong();
    EXPECT_TRUE(fake.sent().empty());
    EXPECT_EQ(engine.controls.totalTime, "");
    EXPECT_FALSE(engine.controls.barShown);
    // With looping the first song follows.
    settings.loopPlaylist = 1;
    engine.nextSong();
    EXPECT_EQ(engine.currentSong, 0);
    // "<" on the first song, once stopped, selects the last.
    engine.astop();
    engine.previousSong();
    EXPECT_EQ(engine.currentSong, 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlayerEngine, EndOfASongPlaysTheNext) {
    addSong("MUSIC", "one.mp3", 5000);
    addSong("MUSIC", "two.mp3", 5000);
    engine.aplay();
    fake.answer("status mp3 position", "5000");
    tick();
    EXPECT_EQ(engine.currentSong, 1);
    EXPECT_TRUE(engine.playing);
}

// A song whose open is refused says why for most of a second, then the list goes on: given as the
// window starts, from the first tick (the window has drawn it by then; a busy machine takes
// seconds to, and that tick may come at once); when the list goes on to it, from that tick.
TEST_F(PlayerEngine, ASongThatCannotOpenShowsWhyForMostOfASecondThenTheListGoesOn) {
    addSong("MUSIC", "one.mp3");
    for (const char* gone : {"C:\\MUSIC\\gone.mp3", "C:\\MUSIC\\lost.mp3"}) {
        engine.songs.paths.insert(engine.songs.paths.begin(), gone);
        engine.songs.shown.insert(engine.songs.shown.begin(), " 1   x");
    }
    engine.currentSong = 0;
    engine.aplay(); // as the window starts
    EXPECT_FALSE(engine.playing);
    // The title line keeps the name and a short reason; the caption tells it whole.
    EXPECT_EQ(engine.controls.title, "Lost: cannot be played");
    EXPECT_EQ(engine.controls.caption.rfind("Lost: The file cannot be played: it is missing", 0), 0u)
        << engine.controls.caption;
    EXPECT_TRUE(engine.controls.titleIsFailure);
    EXPECT_TRUE(messages.empty());
    clock.advance(1500); // the window took long to come up: the first tick is late
    tick();
    EXPECT_EQ(engine.currentSong, 0);
    EXPECT_EQ(engine.controls.title, "Lost: cannot be played");
    clock.advance(1000);
    tick(); // on to the next, refused too: its reason stays until a tick most of a second later
    EXPECT_EQ(engine.currentSong, 1);
    EXPECT_EQ(engine.controls.title, "Gone: cannot be played");
    clock.advance(300);
    tick();
    EXPECT_EQ(engine.currentSong, 1);
    clock.advance(700);
    tick();
    EXPECT_EQ(engine.currentSong, 2);
    EXPECT_TRUE(engine.playing);
    EXPECT_FALSE(engine.controls.titleIsFailure);
}

// The sound server goes away under a song, refuses it, or its device stops answering: the song ends with its
// name and why, and the list goes on; a song with no server to play to waits, says so, and starts
// as soon as one answers. The last song's message stays up.
TEST_F(PlayerEngine, ASongWithoutSoundEndsOrWaitsWithWhy) {
    using media::MciError;
    // A lost server ends the song at its first poll; a device that does not answer, once it has
    // left a run of polls unanswered (one late answer on a busy machine is no stall).
    for (const MciError fault : {MciError::SoundLost, MciError::ServerRefused, MciError::Timeout}) {
        SCOPED_TRACE(static_cast<unsigned>(fault));
        const int pollsToEnd = fault == MciError::Timeout ? player::Playback::kUnansweredPollsToGiveUp : 1;
        engine.astop();
        engine.songs.clear();
        addSong("MUSIC", "one.mp3", 5000);
        addSong("MUSIC", "two.wav", 5000);
        engine.currentSong = 0;
        engine.aplay();
        ASSERT_TRUE(engine.playing);
        fake.answer("status mp3 position", fault);
        fake.file("C:\\MUSIC\\two.wav", {.lengthMs = 5000, .openError = MciError::NoSoundOutput});
        tick(pollsToEnd - 1);
        EXPECT_EQ(engine.currentSong, 0) << "a song ends only when its device stopped answering";
        EXPECT_TRUE(engine.playing);
        tick();
        // Its name and why stay up most of a second (here, with the clock standing, two ticks),
        // then the list goes on to the next song.
        EXPECT_EQ(engine.currentSong, 0);
        EXPECT_FALSE(engine.playing);
        tick();
        EXPECT_EQ(engine.currentSong, 0);
        EXPECT_EQ(engine.controls.title.rfind("One: ", 0), 0u) << engine.controls.title;
        tick();
        EXPECT_EQ(engine.currentSong, 1);
        EXPECT_FALSE(engine.playing);
        EXPECT_TRUE(engine.waitingForSound);
        EXPECT_EQ(engine.controls.title, "Two: no sound output");
        EXPECT_EQ(engine.controls.caption.rfind("Two: No sound server answers", 0), 0u) << engine.controls.caption;
        tick(3); // still no server: it keeps waiting on the same song
        EXPECT_EQ(engine.currentSong, 1);
        EXPECT_TRUE(engine.waitingForSound);
        fake.file("C:\\MUSIC\\two.wav", {.lengthMs = 5000});
        fake.answer("status mp3 position", "100");
        tick();
        EXPECT_TRUE(engine.playing);
        EXPECT_FALSE(engine.waitingForSound);
        // It says why until the device answers where it plays.
        EXPECT_TRUE(engine.controls.titleIsFailure);
        tick();
        EXPECT_FALSE(engine.controls.titleIsFailure);
        // The last song lost: its message stays, nothing more is asked.
        fake.answer("status mp3 position", fault);
        tick(pollsToEnd + 2);
        EXPECT_FALSE(engine.playing);
        EXPECT_FALSE(engine.controls.pollOn);
        EXPECT_EQ(engine.controls.title.rfind("Two: ", 0), 0u) << engine.controls.title;
        EXPECT_TRUE(engine.controls.titleIsFailure);
        fake.answer("status mp3 position", "0");
    }
}

// A song whose open, run off the window's thread, finds no server only after its play was sent
// (a busy machine) is told as one refused at its open: it waits on the same song, even the last
// of its list, and starts once a server answers.
TEST_F(PlayerEngine, ASongFoundWithoutAServerAfterItsPlayWaitsForOne) {
    using media::MciError;
    playFromTheFirst({"one.mp3"});
    ASSERT_TRUE(engine.playing);
    fake.answer("status mp3 position", MciError::NoSoundOutput);
    for (int i = 0; i < 4; ++i) {
        // Each tick it is refused again, or opened again: its name and why stay up throughout.
        tick();
        EXPECT_EQ(engine.currentSong, 0);
        EXPECT_TRUE(engine.controls.pollOn);
        EXPECT_EQ(engine.controls.title, "One: no sound output");
        EXPECT_EQ(engine.controls.caption.rfind("One: No sound server answers", 0), 0u) << engine.controls.caption;
    }
    EXPECT_FALSE(engine.waitingForSound); // opened again at the last tick
    fake.answer("status mp3 position", "100");
    tick();
    EXPECT_TRUE(engine.playing);
    EXPECT_FALSE(engine.waitingForSound);
    EXPECT_FALSE(engine.controls.titleIsFailure);
    EXPECT_EQ(engine.controls.caption, ":00/:05: One");
}

// A song whose data goes on past the length its header gave plays on to where the device finds
// its end, the times following; a song whose file is cut under it ends with its name and why.
TEST_F(PlayerEngine, ASongLongerThanItsHeaderPlaysOnAndACutOneEndsWithWhy) {
    using media::MciError;
    playFromTheFirst({"one.mp3", "two.mp3", "three.mp3"});
    tickAt("0");
    EXPECT_EQ(engine.controls.caption, ":00/:05: One");
    tickAt("5000", "8000");
    EXPECT_EQ(engine.currentSong, 0) << "the song ended at its header's length";
    EXPECT_TRUE(engine.playing);
    EXPECT_EQ(engine.controls.caption, ":05/:08: One");
    tickAt("8000");
    EXPECT_EQ(engine.currentSong, 1);
    fake.answer("status mp3 position", MciError::FileCut);
    tick();
    EXPECT_FALSE(engine.playing);
    EXPECT_EQ(engine.controls.title, "Two: the file was cut short");
    EXPECT_EQ(engine.controls.caption.rfind("Two: The file was cut short while it played", 0), 0u)
        << engine.controls.caption;
    // A song follows: the reason stays up most of a second, a tick that comes sooner keeps it.
    EXPECT_EQ(engine.currentSong, 1);
    fake.answer("status mp3 position", "0");
    clock.advance(500);
    tick();
    EXPECT_EQ(engine.currentSong, 1);
    EXPECT_TRUE(engine.controls.titleIsFailure);
    clock.advance(500);
    tick();
    EXPECT_EQ(engine.currentSong, 2);
    EXPECT_TRUE(engine.playing);
    EXPECT_FALSE(engine.controls.titleIsFailure);
}

// A song whose sound ends before the length its header gave (joined parts timed at another rate,
// frames left out) ends where the device stands at its end, and the list goes on.
TEST_F(PlayerEngine, ASongShorterThanItsHeaderEndsWhereItsSoundEnds) {
    playFromTheFirst({"one.mp3", "two.mp3"});
    tickAt("3000");
    EXPECT_EQ(engine.controls.caption, ":03/:05: One");
    tickAt("4200", "4200");
    EXPECT_EQ(engine.currentSong, 1) << "the song stands at its end and the list waits for its header's";
}

// A song whose file loads slowly (a busy machine, a backend still closing the song before): the
// window goes on, the caption says the song opens, and it plays with its length once loaded; a
// load that fails or is given up skips the song with why.
TEST_F(PlayerEngine, ASlowLoadPlaysOnceLoadedAndAFailedLoadIsSkippedWithWhy) {
    using media::MciError;
    addSong("MUSIC", "one.mp3", 5000);
    addSong("MUSIC", "two.mp3", 5000);
    addSong("MUSIC", "three.mp3", 5000);
    fake.answer("status mp3 mode", "not ready");
    fake.answer("status mp3 length", "0");
    engine.currentSong = 0;
    engine.aplay();
    EXPECT_TRUE(engine.playing);
    EXPECT_TRUE(engine.opening);
    EXPECT_EQ(engine.controls.caption, "Opening One...");
    EXPECT_EQ(engine.controls.title, "One");
    fake.clear();
    tick(5); // still loading: nothing but its mode is asked, and nothing moves on
    EXPECT_EQ(fake.sent(), Strings(5, "status mp3 mode"));
    EXPECT_EQ(engine.currentSong, 0);
    fake.answer("status mp3 mode", "playing");
    fake.answer("status mp3 length", "5000");
    fake.answer("status mp3 position", "1000");
    tick();
    EXPECT_FALSE(engine.opening);
    EXPECT_EQ(engine.songLength, 5000);
    EXPECT_EQ(engine.controls.caption, ":01/:05: One");

    fake.answer("status mp3 mode", "not ready");
    fake.answer("status mp3 length", "0");
    engine.songs.select(1);
    EXPECT_EQ(engine.controls.caption, "Opening Two...");
    fake.answer("status mp3 mode", "stopped");
    fake.answer("status mp3 length", MciError::Timeout);
    tick();
    EXPECT_FALSE(engine.playing);
    EXPECT_FALSE(engine.opening);
    EXPECT_EQ(engine.controls.title, "Two: cannot be played");
    EXPECT_EQ(engine.controls.caption.rfind("Two: The device did not answer in time.", 0), 0u) << engine.controls.caption;
    // Another song follows: the message stays up most of a second, then it opens.
    EXPECT_EQ(engine.currentSong, 1);
    EXPECT_TRUE(engine.controls.pollOn);
    fake.answer("status mp3 mode", "not ready");
    fake.answer("status mp3 length", "0");
    clock.advance(1000);
    tick();
    EXPECT_EQ(engine.currentSong, 2);
    EXPECT_EQ(engine.controls.caption, "Opening Three...");
    EXPECT_FALSE(engine.controls.titleIsFailure);
    // The last song: its message stays, and nothing more is asked.
    fake.answer("status mp3 mode", "stopped");
    fake.answer("status mp3 length", MciError::Timeout);
    tick();
    EXPECT_EQ(engine.controls.title, "Three: cannot be played");
    tick(2);
    EXPECT_FALSE(engine.controls.pollOn);
    EXPECT_EQ(engine.controls.title, "Three: cannot be played");
}

// Late answers on a busy machine, between answered polls, never end the song: only a run of
// unanswered polls does.
TEST_F(PlayerEngine, LateAnswersBetweenAnsweredPollsKeepTheSongPlaying) {
    using media::MciError;
    addSong("MUSIC", "one.mp3", 5000);
    addSong("MUSIC", "two.mp3", 5000);
    engine.currentSong = 0;
    engine.aplay();
    ASSERT_TRUE(engine.playing);
    for (const int late : {1, 2, 1, 2}) {
        fake.answer("status mp3 position", MciError::Timeout);
        tick(late);
        fake.answer("status mp3 position", "100");
        tick();
        EXPECT_EQ(engine.currentSong, 0);
        EXPECT_TRUE(engine.playing);
        EXPECT_FALSE(engine.controls.titleIsFailure);
    }
}

// Nothing but a regular file is opened as a song, on every way a song is reached: played first
// (a file on the command line, a restored playlist), by ">" and at the end of the song before it.
// A FIFO is skipped as a song that cannot open is, never waited on, and the one after it plays
// once its reason has been up.
TEST_F(PlayerEngine, AFifoIsSkippedOnEveryRouteWithoutWaiting) {
    enum class Route { First, NextButton, SongEnd };
    for (const Route route : {Route::First, Route::NextButton, Route::SongEnd}) {
        SCOPED_TRACE(int(route));
        engine.astop();
        engine.songs.clear();
        std::filesystem::remove_all(driveC + "/MUSIC");
        addSong("MUSIC", "before.mp3", 5000);
        addSong("MUSIC", "pipe.wav"); // scripted, so only the file check can refuse it
        std::filesystem::remove(driveC + "/MUSIC/pipe.wav");
        ASSERT_EQ(::mkfifo((driveC + "/MUSIC/pipe.wav").c_str(), 0600), 0);
        addSong("MUSIC", "after.mp3", 5000);
        engine.currentSong = route == Route::First ? 1 : 0;
        engine.songStarted = 0;
        engine.aplay();
        if (route == Route::NextButton) {
            engine.nextSong();
        } else if (route == Route::SongEnd) {
            fake.answer("status mp3 position", "5000");
            tick();
        }
        EXPECT_EQ(engine.currentSong, 1);
        EXPECT_FALSE(engine.playing);
        EXPECT_EQ(engine.controls.caption.rfind("Pipe: The file cannot be played", 0), 0u) << engine.controls.caption;
        fake.answer("status mp3 position", "0");
        // Refused outside a tick, its reason counts from the first.
        for (int i = 0; i < (route == Route::SongEnd ? 1 : 2); ++i) {
            clock.advance(1000);
            tick();
        }
        EXPECT_EQ(engine.currentSong, 2);
        EXPECT_TRUE(engine.playing);
    }
}

// Names are bytes: a song whose name holds a double quote opens under a word the command layer
// takes back as its name, and plays.
TEST_F(PlayerEngine, ASongWhoseNameHoldsAQuotePlays) {
    addSong("MUSIC", "say \"hi\".mp3");
    engine.aplay();
    ASSERT_FALSE(fake.sent().empty());
    EXPECT_EQ(fake.sent().front().find('"'), std::string::npos) << fake.sent().front();
    EXPECT_TRUE(engine.playing) << engine.controls.caption;
    EXPECT_EQ(engine.songTitle, "Say \"hi\"");
    EXPECT_EQ(media::mciSend("status mp3 length").reply, "200000");
}

TEST_F(PlayerEngine, NoSongsShowsTheMessage) {
    engine.playButton();
    engine.nextSong();
    engine.previousSong();
    EXPECT_EQ(messages, Strings(3, player::kNoSongsMessage));
    addSong("MUSIC", "one.mp3");
    engine.playButton();
    EXPECT_FALSE(engine.controls.playButtonShown);
    EXPECT_TRUE(fake.sent().empty());
}

TEST_F(PlayerEngine, BeforeThePlaylistViewAClickStopsInsteadOfPlaying) {
    addSong("MUSIC", "one.mp3");
    addSong("MUSIC", "two.mp3");
    engine.listCategory = 0;
    engine.aplay();
    fake.clear();
    engine.songs.select(1);
    EXPECT_EQ(fake.sent(), (Strings{"stop mp3", "close all"}));
    EXPECT_FALSE(engine.playing);
}

} // namespace

namespace {

TEST_F(PlayerEngine, PlayBarTransportAndSeek) {
    addSong("MUSIC", "one.mp3");
    addSong("MUSIC", "two.mp3");
    engine.aplay();
    // The play bar's next wraps from the last song whatever the loop setting.
    engine.transportNext();
    EXPECT_EQ(engine.currentSong, 1);
    engine.transportNext();
    EXPECT_EQ(engine.currentSong, 0);
    EXPECT_EQ(engine.controls.barElapsedTime, ":00");
    fake.clear();
    engine.seekTo(0);
    engine.seekTo(2535 / 2.0);
    EXPECT_EQ(fake.sent(), (Strings{"play mp3 from 0", "play mp3 from 100000"}));
}

TEST(PlayerBar, Tooltips) {
    EXPECT_EQ(player::seekTooltip(200000, 2535), "3:20");
    EXPECT_EQ(player::seekTooltip(200000, 0), ":00");
    const std::vector<std::string> rows = {" 1   One", " 2   Two"};
    const struct {
        double x, y;
        int k;
        const char* text;
    } cases[] = {
        {3100, 250, 0, " 2   Two"}, {3100, 250, 1, ""}, {2900, 250, 1, "2"},
        {2800, 250, 0, " 1   One"}, {2600, 250, 0, ""}, {3100, 150, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(player::barTooltip(rows, c.k, c.x, c.y), c.text) << c.x << "," << c.y;
}

} // namespace

namespace {

class PlayerCd : public PlayerEngine {
protected:
    void SetUp() override {
        PlayerEngine::SetUp();
        fake.disc(std::vector<std::int64_t>(12, 245000));
        engine.waitOneSecond = [this] {
            ++freezes;
            clock.advance(1000);
        };
    }
    int freezes = 0;
};

TEST(PlayerCdRows, TrackNames) {
    for (const auto& [count, last] : {std::pair{9, "Track 09"}, {10, "Track 10"}, {12, "Track 12"}}) {
        media::testing::FakeMedia fake;
        fake.disc(std::vector<std::int64_t>(count, 1000));
        player::PlayerSettings settings;
        player::Playback engine{settings};
        engine.startCd();
        ASSERT_EQ(engine.tracks.count(), count);
        EXPECT_EQ(engine.tracks.shown.front(), "Track 01");
        EXPECT_EQ(engine.tracks.shown.back(), last);
    }
}

TEST_F(PlayerCd, StartsTrackOneThenAClickPlaysTrackFive) {
    engine.startCd();
    EXPECT_EQ(engine.playSource, player::PlaySource::MusicCd);
    EXPECT_EQ(engine.controls.title, "Track 01");
    EXPECT_EQ(engine.controls.totalTime, "4:05");
    fake.clear();
    engine.tracks.select(4);
    EXPECT_EQ(fake.sent(), (Strings{"close all", "open cdaudio alias mp3", "set mp3 time format tmsf", "stop mp3 wait",
                                    "seek mp3 to 5", "play mp3 from 5"}));
    EXPECT_EQ(engine.trackStart, 4 * 245000);
    EXPECT_EQ(engine.cdTrack, 4);
    EXPECT_TRUE(engine.controls.pollOn);
    // The caption counts from the track's own start.
    engine.tracks.select(2);
    fake.answer("status mp3 position wait", std::to_string(2 * 245000 + 42000));
    engine.pollTick();
    EXPECT_EQ(engine.controls.caption, ":42/4:05: Track 03 of 12"); // minutes of 0 are not written
    // Past the track's end the next one plays.
    fake.answer("status mp3 position wait", std::to_string(3 * 245000));
    engine.pollTick();
    EXPECT_EQ(engine.cdTrack, 3);
    EXPECT_EQ(engine.controls.title, "Track 04");
}

TEST_F(PlayerCd, EndOfTheDiscStopsOrLoops) {
    engine.startCd();
    engine.tracks.select(11);
    fake.answer("status mp3 position wait", std::to_string(12 * 245000));
    engine.pollTick();
    EXPECT_EQ(freezes, 1);
    EXPECT_FALSE(engine.controls.pollOn);
    EXPECT_EQ(engine.controls.caption, player::kPlayerTitle);
    EXPECT_EQ(engine.controls.title, player::kPlayerTitle);

    settings.loopCd = 1;
    engine.tracks.select(11);
    engine.pollTick();
    EXPECT_EQ(freezes, 2);
    EXPECT_EQ(engine.cdTrack, 0);
    EXPECT_EQ(engine.controls.title, "Track 01");
    EXPECT_TRUE(engine.controls.pollOn);
}

TEST_F(PlayerCd, SeekAndPlayBarButtons) {
    engine.startCd();
    engine.tracks.select(1);
    fake.clear();
    engine.cdSeekTo(2535 / 5.0);
    const Strings tail(fake.sent().begin() + 4, fake.sent().begin() + 7);
    EXPECT_EQ(tail, (Strings{"seek mp3 to 2", "set mp3 time format milliseconds", "play mp3 from 294000"}));
    // The play bar's next goes round from the last track to the first.
    engine.tracks.select(11);
    engine.cdTransportNext();
    EXPECT_EQ(engine.cdTrack, 0);
    engine.cdTransportNext();
    EXPECT_EQ(engine.cdTrack, 1);
}

TEST_F(PlayerCd, NoDiscLeavesTheListEmptyAndSilent) {
    fake.noDisc();
    engine.startCd();
    EXPECT_EQ(engine.tracks.count(), 0);
    EXPECT_FALSE(engine.controls.pollOn);
}

} // namespace
