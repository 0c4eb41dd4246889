// The main window headless: start-up from the command line, the settings file, and a look.
#include "player/player_window.h"
#include "player/video_window.h"

#include "platform/forms/font.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/units.h"
#include "platform/media/testing/fake_media.h"
#include "platform/system/current_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace {

using Strings = std::vector<std::string>;

class PlayerWindow : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        writeFile(driveC + "/home/MUSIC/one.wav", "x");
        fake.file("C:\\home\\MUSIC\\one.wav", {.lengthMs = 5000});
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\home"));
    }
    media::testing::FakeMedia fake;
};

TEST_F(PlayerWindow, AFileArgumentPlaysAloneAndClosingSavesTheSettings) {
    writeFile(driveC + "/home/media.ini", "Program Left            =300\r\nProgram Top             =450\r\n");
    player::setCommandLine("C:\\home\\MUSIC\\one.wav");
    player::PlayerWindow& w = *player::playerWindow;
    EXPECT_EQ(fake.sent(), (Strings{"open \"C:\\home\\MUSIC\\one.wav\" type waveaudio alias mp3",
                                    "set mp3 time format tmsf", "play mp3", "status mp3 length",
                                    "setaudio mp3 volume to 996", "status mp3 mode"}));
    EXPECT_EQ(w.appDir, "C:\\home");
    EXPECT_EQ(w.List3.List(0), "1   one.wav");
    EXPECT_EQ(w.Label90.Caption(), "One");
    EXPECT_TRUE(w.Timer5.Enabled());
    // A single file plays in the play bar, placed where the full window was.
    EXPECT_EQ(w.barMode, "small");
    EXPECT_EQ(w.Width(), 3255);
    EXPECT_EQ(w.Height(), 345);
    EXPECT_EQ(w.Left(), 300);
    EXPECT_EQ(w.Top(), 450);
    EXPECT_TRUE(w.Image2[4].Visible());
    EXPECT_TRUE(forms::testing::grabPng(w, scratch + "/player_bar.png"));
    forms::testing::grabPng(w, "/tmp/player_bar.png");
    // The way back restores the full window and its place; the bar remembers its own.
    w.Move(900, 1200);
    w.Image2_MouseUp(4, 1, 0, 0, 0);
    EXPECT_EQ(w.barMode, "big");
    EXPECT_EQ(w.Width(), 5070);
    EXPECT_EQ(w.Height(), 3300);
    EXPECT_EQ(w.Left(), 300);
    EXPECT_EQ(w.Top(), 450);
    EXPECT_EQ(w.Image2[0].Left(), 1910);
    EXPECT_EQ(w.Image2[0].Top(), 2850);
    EXPECT_FALSE(w.Image2[4].Visible());
    EXPECT_TRUE(forms::testing::grabPng(w, scratch + "/player_full.png"));
    forms::testing::grabPng(w, "/tmp/player_full.png");
    w.Image8_MouseUp(1, 1, 0, 0, 0);
    EXPECT_EQ(w.Left(), 900);
    EXPECT_EQ(w.Top(), 1200);
    w.Image2_MouseUp(4, 1, 0, 0, 0);
    // A bar top saved below the screen comes back to its foot.
    w.settings.barviewTop = forms::Screen::Height() + 500;
    w.Image8_MouseUp(1, 1, 0, 0, 0);
    EXPECT_NEAR(w.Top(), forms::Screen::Height() - w.Height(), 15); // whole pixels
    // A press at the progress bar's left end plays from the start.
    w.Picture4.Visible(true);
    fake.clear();
    w.Picture4.MouseDown(1, 0, 0, 0);
    EXPECT_EQ(fake.sent(), (Strings{"play mp3 from 0"}));

    fake.clear();
    forms::Unload(w);
    EXPECT_EQ(fake.sent(), (Strings{"stop mp3", "close all"}));
    EXPECT_EQ(endCalls, 1);
    const std::string saved = readFile(driveC + "/home/media.ini");
    EXPECT_NE(saved.find("Program Left            =300\r\nProgram Top             =450\r\n"),
              std::string::npos);
    EXPECT_EQ(saved.substr(0, 28), "Video player window top =\r\nV");
}

// A place stored off the screen, or past the end of what a number holds, opens the window
// wholly on the screen, in full and as the play bar.
TEST_F(PlayerWindow, AStoredPlaceOffTheScreenIsBroughtOntoIt) {
    for (const char* place : {"Program Left            =30000\r\nProgram Top             =450\r\n",
                              "Program Left            =999999\r\nProgram Top             =999999\r\n",
                              "Program Left            =-9000\r\nProgram Top             =-4000\r\n"}) {
        SCOPED_TRACE(place);
        writeFile(driveC + "/home/media.ini", std::string(place) + "Barview Left            =-500\r\n");
        player::setCommandLine("");
        player::PlayerWindow& w = *player::playerWindow;
        const auto onScreen = [&w] {
            EXPECT_GE(w.Left(), 0);
            EXPECT_GE(w.Top(), 0);
            EXPECT_LE(w.Left() + w.Width(), forms::Screen::Width());
            EXPECT_LE(w.Top() + w.Height(), forms::Screen::Height());
        };
        onScreen();
        w.Image8_MouseUp(1, 1, 0, 0, 0); // the play bar
        EXPECT_EQ(w.barMode, "small");
        onScreen();
        w.Image2_MouseUp(4, 1, 0, 0, 0); // and back
        onScreen();
        forms::Unload(w);
    }
}

// A FIFO named as a song (which would hold the open for ever) shows why it does not play, and
// the window runs on.
TEST_F(PlayerWindow, AFifoShowsWhyAndRunsOn) {
    ASSERT_EQ(::mkfifo((driveC + "/home/MUSIC/pipe.wav").c_str(), 0600), 0);
    player::setCommandLine("C:\\home\\MUSIC\\pipe.wav");
    player::PlayerWindow& w = *player::playerWindow;
    const std::string title = "Pipe: ";
    // The narrow title line keeps the name and a short reason, from its left edge; the
    // caption, and the title line's tip, say it whole.
    EXPECT_EQ(w.Label90.Caption(), title + "cannot be played");
    EXPECT_EQ(w.Label90.Alignment(), forms::vbLeftJustify);
    EXPECT_EQ(w.Caption().rfind(title + "The file cannot be played: it is missing", 0), 0u) << w.Caption();
    EXPECT_EQ(w.Label90.ToolTipText(), w.Caption());
    EXPECT_TRUE(w.Visible());
    forms::Unload(w);
}

// A file that is not there, a folder, or a path given the host's way is said in a box over the
// window, truly, and nothing starts playing; the window stands as without an argument.
TEST_F(PlayerWindow, AMissingFileAFolderOrAHostPathIsToldInABox) {
    std::filesystem::create_directories(driveC + "/home/Docum");
    const struct {
        std::string argument, message;
    } cases[] = {
        {"C:\\home\\MUSIC\\gone.mp3", "C:\\home\\MUSIC\\gone.mp3 cannot be found, so it cannot be played."},
        {"C:\\home\\MUSIC\\gone.plt", "C:\\home\\MUSIC\\gone.plt cannot be found, so it cannot be played."},
        {"C:\\home\\Docum", "C:\\home\\Docum is a folder: name a song, a film or a playlist in it to play."},
        {driveC + "/home/mix.mp3",
         " is a path of the host system; this program takes drive paths, on which Z: is "
         "the host's root. Give it as C:\\home\\mix.mp3"},
        {"/home/you/mix.mp3", "Give it as Z:\\home\\you\\mix.mp3"},
        // A box never wraps inside the path to give: its blanks do not break.
        {"/home/you/My Music/mix.mp3", "Give it as Z:\\home\\you\\My\u00A0Music\\mix.mp3"},
    };
    writeFile(driveC + "/home/mix.mp3", "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        dialogs.expectMessage(c.message);
        player::setCommandLine(c.argument);
        player::PlayerWindow& w = *player::playerWindow;
        forms::testing::settle();
        EXPECT_TRUE(w.Visible());
        EXPECT_FALSE(w.engine.playing);
        EXPECT_EQ(w.Caption(), "2005 Strov1 Media Player");
        forms::Unload(w);
    }
}

// A film named on the command line (the hub's double-click on one) plays in the video window,
// as the open dialog sends one there; a film that does not open leaves the player's window up.
TEST_F(PlayerWindow, AFilmArgumentPlaysInTheVideoWindow) {
    fake.file("C:\\home\\MUSIC\\clip.AVI",
              {.lengthMs = 4000, .framesPerSecond = 25, .width = 160, .height = 120});
    fake.file("C:\\home\\MUSIC\\a, b.mpeg",
              {.lengthMs = 4000, .framesPerSecond = 25, .width = 160, .height = 120});
    writeFile(driveC + "/home/MUSIC/clip.AVI", "x");
    writeFile(driveC + "/home/MUSIC/a, b.mpeg", "x");
    for (const std::string film : {"C:\\home\\MUSIC\\clip.AVI", "C:\\home\\MUSIC\\a, b.mpeg"}) {
        SCOPED_TRACE(film);
        fake.clear();
        player::setCommandLine(film);
        player::PlayerWindow& w = *player::playerWindow;
        forms::testing::settle();
        ASSERT_TRUE(player::videoWindow.isLoaded());
        EXPECT_TRUE(player::videoWindow->Visible());
        EXPECT_EQ(player::videoWindow->Caption(), film);
        EXPECT_EQ(w.videoFile, film);
        EXPECT_FALSE(w.Visible());
        EXPECT_EQ(w.List3.ListCount(), 0) << "the song list does not take the film";
        for (const std::string& sent : fake.sent())
            EXPECT_EQ(sent.find(" alias mp3"), std::string::npos) << sent;
        forms::Unload(*player::videoWindow);
        EXPECT_FALSE(player::playerWindow.isLoaded()) << "the film was the player's only window";
    }

    dialogs.expectMessage("C:\\home\\MUSIC\\gone.mpg cannot be found, so it cannot be played.");
    player::setCommandLine("C:\\home\\MUSIC\\gone.mpg");
    player::PlayerWindow& w = *player::playerWindow;
    forms::testing::settle();
    EXPECT_FALSE(player::videoWindow.isLoaded());
    EXPECT_TRUE(w.Visible());
    forms::Unload(w);
}

// A long name gives way on the narrow title line, cut in its middle: its start, its end and the
// reason stay readable, short of the window's buttons that stand over the line's right end; the
// caption and the tip still say it whole. A short name stays whole.
TEST_F(PlayerWindow, ALongNameGivesWayToTheReasonOnTheTitleLine) {
    for (const std::string& name :
         {std::string("A song whose name, with \"quotes\" and more, goes on and on"),
          std::string("A tune, \"x\"")}) {
        SCOPED_TRACE(name);
        writeFile(driveC + "/home/MUSIC/" + name + ".mp3", "x"); // there, but not a song that plays
        player::setCommandLine("C:\\home\\MUSIC\\" + name + ".mp3");
        player::PlayerWindow& w = *player::playerWindow;
        const std::string shown = w.Label90.Caption();
        const std::string reason = ": cannot be played";
        const bool cut = name.size() > 20;
        EXPECT_EQ(shown.rfind(cut ? "A" : name + reason, 0), 0u) << shown;
        EXPECT_EQ(shown.find("...") != std::string::npos, cut) << shown;
        EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), reason.size())), reason) << shown;
        EXPECT_LE(forms::textWidthPixels(w.Label90.Font(), shown),
                  forms::twipsToPixels(w.Image8[1].Left() - w.Label90.Left()))
            << shown;
        EXPECT_EQ(w.Caption().rfind(name + ": The file cannot be played: it is missing", 0), 0u)
            << w.Caption();
        EXPECT_EQ(w.Label90.ToolTipText(), w.Caption());
        forms::Unload(w);
    }
}

} // namespace

namespace {

TEST_F(PlayerWindow, MusicCdStartShowsThePlayBarAndPlaysTrackOne) {
    fake.disc({180000, 200000, 245000});
    player::setCommandLine("?$");
    player::PlayerWindow& w = *player::playerWindow;
    EXPECT_EQ(w.barMode, "small");
    EXPECT_EQ(w.List8.ListCount(), 3);
    EXPECT_TRUE(w.List8.Visible());
    EXPECT_EQ(w.Label90.Caption(), "Track 01");
    EXPECT_EQ(w.Label1.Caption(), "3:00");
    EXPECT_FALSE(w.Timer1.Enabled()); // the play bar stops the icon's turn
    w.Image2_MouseUp(4, 1, 0, 0, 0);
    EXPECT_TRUE(w.Timer1.Enabled());
    clock.advance(1000);
    EXPECT_EQ(w.Caption(), ":01/3:00: Track 01 of 3");
    EXPECT_TRUE(forms::testing::grabPng(w, scratch + "/player_cd.png"));
    forms::testing::grabPng(w, "/tmp/player_cd.png");
}

} // namespace
