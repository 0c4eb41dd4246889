// The video window on the fake media device: its load, size, poll, range, loop, speed and end.
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/video_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/media/mci_error.h"
#include "platform/media/testing/fake_media.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/support/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

using Strings = std::vector<std::string>;

class VideoWindow : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        writeFile(driveC + "/Films/clip.avi", "x");
        std::filesystem::create_directories(driveC + "/home");
        fake.file("C:\\Films\\clip.avi",
                  {.lengthMs = 72000, .framesPerSecond = 25, .width = 320, .height = 240});
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\home"));
        player::setCommandLine("");
    }
    player::VideoWindow& play(const std::string& file = "C:\\Films\\clip.avi") {
        (void)player::playerWindow.get();
        fake.clear();
        EXPECT_TRUE(player::openVideoWindow(file));
        return *player::videoWindow;
    }
    bool sentSince(const std::string& command) const {
        return std::find(fake.sent().begin(), fake.sent().end(), command) != fake.sent().end();
    }
    media::testing::FakeMedia fake;
};

// Both windows' shortcuts keep the key rules: F1 held opens the help once, and no key acts while
// a box is open over them.
TEST_F(VideoWindow, ShortcutsOfBothWindowsActOncePerPressAndNeverUnderABox) {
    player::VideoWindow& v = play();
    player::PlayerWindow& main = *player::playerWindow;
    EXPECT_EQ(forms::testing::windowShortcuts(main), Strings{"F1"});
    EXPECT_EQ(forms::testing::windowShortcuts(v), (Strings{"F1", "F2", "F3", "F4", "F6"}));
    for (forms::Form* w : {static_cast<forms::Form*>(&main), static_cast<forms::Form*>(&v)}) {
        EXPECT_EQ(forms::testing::menuKeyRuleFaults(*w, dialogs), Strings{});
        EXPECT_EQ(forms::testing::heldKeyFaults(*w), Strings{});
    }
}

TEST_F(VideoWindow, LoadWritesOnlyDifferingEntriesTakesTheFilmsSizeAndPlaysFromFrameOne) {
    // Blanks around a value that already reads right show that its line was not rewritten.
    writeFile(driveC + "/WINDOWS/system.ini", "[MCI]\r\nMPEGVideo = mciqtz.drv\r\navivideo=MCIAVI.DRV\r\n");
    player::VideoWindow& v = play();
    const std::string ini = readFile(driveC + "/WINDOWS/system.ini");
    EXPECT_NE(ini.find("MPEGVideo = mciqtz.drv"), std::string::npos) << ini;
    EXPECT_EQ(player::Module1::ReadMciEntry("avivideo"), "mciavi.drv"); // case counts
    EXPECT_TRUE(v.Visible());
    // Placed in whole pixels, give or take the frame the window system draws.
    EXPECT_NEAR(v.Left(), 1500, 45);
    EXPECT_NEAR(v.Top(), 100, 45);
    EXPECT_EQ(v.Width(), 320 * 15);
    EXPECT_EQ(v.Height(), 240 * 15);
    EXPECT_EQ(v.Picture1.Width(), v.ScaleWidth());
    EXPECT_EQ(v.Picture1.Height(), v.ScaleHeight());
    EXPECT_TRUE(sentSince("put movie window at 0 0 320 240"));
    EXPECT_EQ(v.HScroll1.Max(), 1800);
    EXPECT_EQ(v.module1.endPoint, 1800);
    EXPECT_TRUE(v.Timer1.Enabled());
    EXPECT_EQ(v.Caption(), "C:\\Films\\clip.avi");
    EXPECT_TRUE(sentSince("open \"C:\\Films\\clip.avi\" type AviVideo Alias movie parent " +
                          std::to_string(v.Picture1.hWnd()) + " Style 1073741824"));
    EXPECT_EQ(fake.sent().back(), "play movie from 1 to 1800");
    EXPECT_TRUE(forms::testing::grabPng(v, scratch + "/video_window.png"));
}

TEST_F(VideoWindow, MissingEntriesAreWrittenAndAnMpegOpensAsMpegVideo) {
    writeFile(driveC + "/Films/clip.mpg", "x");
    fake.file("C:\\Films\\clip.mpg", {.lengthMs = 4000, .framesPerSecond = 25, .width = 160, .height = 120});
    play("C:\\Films\\clip.mpg");
    EXPECT_EQ(player::Module1::ReadMciEntry("MPEGVideo"), "mciqtz.drv");
    EXPECT_EQ(player::Module1::ReadMciEntry("avivideo"), "mciavi.drv");
    EXPECT_EQ(fake.sent().back(), "play movie from 1 to 100");
    EXPECT_TRUE(std::any_of(fake.sent().begin(), fake.sent().end(), [](const std::string& s) {
        return s.find("type MPEGVideo Alias movie") != s.npos;
    }));
}

TEST_F(VideoWindow, ThePollShowsThePositionAndLoopsAtTheEndAndAtTheEndPoint) {
    player::VideoWindow& v = play();
    fake.answer("status movie position", "250");
    clock.advance(100);
    EXPECT_EQ(v.Caption(), "clip.avi  250/1800");
    EXPECT_EQ(v.HScroll1.Value(), 250);

    struct Case {
        const char* position;
        bool loop;
        bool plays;
    } cases[] = {{"1800", false, false}, {"1800", true, true}, {"1900", true, true}, {"900", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + (c.loop ? " loop" : ""));
        if (v.ctlLoop.Checked() != c.loop) v.ctlLoop_Click();
        fake.answer("status movie position", c.position);
        fake.clear();
        clock.advance(100);
        EXPECT_EQ(sentSince("play movie from 1 to 1800"), c.plays);
    }
    // A position the bar cannot take leaves the thumb; the caption still tells it.
    EXPECT_EQ(v.HScroll1.Value(), 900);
    fake.answer("status movie position", "1900");
    clock.advance(100);
    EXPECT_EQ(v.Caption(), "clip.avi  1900/1800");
    EXPECT_EQ(v.HScroll1.Value(), 900);

    // The end point is compared as text: only the exact frame replays.
    v.HScroll1.Value(900);
    v.septing_Click();
    EXPECT_EQ(v.module1.endPoint, 900);
    EXPECT_EQ(fake.sent().back(), "play movie from 1 to 900");
    for (const auto& [position, plays] : {std::pair{"899", false}, std::pair{"900", true}}) {
        fake.answer("status movie position", position);
        fake.clear();
        clock.advance(100);
        EXPECT_EQ(sentSince("play movie from 1 to 900"), plays) << position;
    }
    fake.answer("status movie position", media::MciError::UnknownDevice);
    clock.advance(100);
    EXPECT_EQ(v.Caption(), "clip.avi  -1/1800");
    // A film whose sound was lost stops its poll and says why; its restart polls again.
    fake.answer("status movie position", media::MciError::SoundLost);
    clock.advance(100);
    EXPECT_EQ(v.Caption(), "clip.avi: " + media::errorText(unsigned(media::MciError::SoundLost)));
    EXPECT_FALSE(v.Timer1.Enabled());
    fake.answer("status movie position", "10");
    v.bag_Click(1);
    EXPECT_TRUE(v.Timer1.Enabled());
}

TEST_F(VideoWindow, JumpReopensFromTheThumbAndF4AfterAnEndPointResumes) {
    player::VideoWindow& v = play();
    v.mnStar_Click();
    EXPECT_TRUE(v.paused);
    EXPECT_TRUE(v.Command1.Visible());
    EXPECT_TRUE(v.HScroll1.Visible());
    EXPECT_FALSE(v.Timer1.Enabled());
    v.HScroll1.Value(0);
    fake.clear();
    v.Command1.Click();
    // The thumb at 0 starts at 0, a frame the device can play.
    EXPECT_EQ(v.module1.startPoint, 0);
    EXPECT_EQ(fake.sent().front(), "Stop movie");
    EXPECT_EQ(fake.sent().back(), "play movie from 0 to 1800");
    EXPECT_FALSE(v.Command1.Visible());
    EXPECT_FALSE(v.HScroll1.Visible()); // "Show status bar" is off
    EXPECT_TRUE(v.Timer1.Enabled());
    EXPECT_TRUE(v.paused); // Jump leaves the flag

    v.HScroll1.Value(301);
    v.stptng_Click();
    EXPECT_EQ(v.module1.startPoint, 300);
    v.HScroll1.Value(600);
    v.septing_Click();
    EXPECT_EQ(fake.sent().back(), "play movie from 300 to 600");
    EXPECT_TRUE(v.paused);
    fake.clear();
    v.bag_Click(3);
    EXPECT_EQ(fake.sent(), (Strings{"Resume movie"}));
    EXPECT_FALSE(v.paused);
    fake.clear();
    v.bag_Click(3);
    EXPECT_EQ(fake.sent(), (Strings{"Pause movie"}));
    EXPECT_TRUE(v.paused);
    // "Beginning" reopens: the end point and the natural size come back.
    v.Move(v.Left(), v.Top(), 9000, 9000);
    v.bag_Click(1);
    EXPECT_EQ(v.module1.endPoint, 1800);
    EXPECT_EQ(v.Width(), 320 * 15);
    EXPECT_EQ(fake.sent().back(), "play movie from 300 to 1800");
}

// A window drawn to another shape zooms the film at its own proportions, centred, with even
// bands beside it; a film of unknown size is stretched over the whole picture.
TEST_F(VideoWindow, ResizingZoomsTheFilmAtItsOwnProportions) {
    player::VideoWindow& v = play();
    struct Case {
        int width, height; // pixels of the window's inside
        const char* put;
    } cases[] = {
        {640, 480, "put movie window at 0 0 640 480"},
        {640, 240, "put movie window at 160 0 320 240"},
        {320, 400, "put movie window at 0 80 320 240"},
        {480, 300, "put movie window at 40 0 400 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.put);
        fake.clear();
        v.Move(v.Left(), v.Top(), c.width * 15, c.height * 15);
        forms::testing::settle();
        EXPECT_EQ(v.Picture1.Width(), c.width * 15);
        EXPECT_EQ(v.Picture1.Height(), c.height * 15);
        ASSERT_FALSE(fake.sent().empty());
        EXPECT_EQ(fake.sent().back(), c.put);
    }
    fake.answer("Where movie destination", media::MciError::UnknownDevice);
    v.bag_Click(1);
    fake.clear();
    v.Move(v.Left(), v.Top(), 500 * 15, 300 * 15);
    forms::testing::settle();
    ASSERT_FALSE(fake.sent().empty());
    EXPECT_EQ(fake.sent().back(), "put movie window at 0 0 500 300");
}

TEST_F(VideoWindow, SpeedStatusBarZoomAndClosingEndsTheProgram) {
    player::VideoWindow& v = play();
    fake.clear();
    v.cspeed_Click();
    EXPECT_TRUE(v.HScroll2.Visible());
    EXPECT_TRUE(v.Command2.Visible());
    v.HScroll2.Value(2000);
    v.Command2.Click();
    EXPECT_EQ(fake.sent(), (Strings{"Pause movie", "SET movie SPEED 2000", "Resume movie"}));
    EXPECT_FALSE(v.HScroll2.Visible());
    EXPECT_EQ(v.HScroll2.Value(), 2000);

    v.shobar_Click();
    EXPECT_TRUE(v.HScroll1.Visible());
    v.shobar_Click();
    EXPECT_FALSE(v.HScroll1.Visible());
    dialogs.expectMessage(player::kZoomAdvice);
    v.ctlZoom_Click();

    // A setting changed in this session is saved on the way out, as closing the main window saves it.
    player::playerWindow->settings.loopSingle = 1;
    fake.clear();
    v.exf_Click();
    ASSERT_FALSE(fake.sent().empty());
    EXPECT_EQ(fake.sent().front(), "Close All");
    EXPECT_EQ(endCalls, 1);
    EXPECT_FALSE(player::videoWindow.isLoaded());
    EXPECT_FALSE(player::playerWindow.isLoaded());
    EXPECT_NE(readFile(driveC + "/home/media.ini").find("Loop single file playing=1\r\n"), std::string::npos);
}

TEST_F(VideoWindow, TheCloseBoxSavesTheSettingsToo) {
    player::VideoWindow& v = play();
    player::playerWindow->settings.loopCd = 1;
    forms::testing::pressCloseBox(v);
    EXPECT_EQ(endCalls, 1);
    EXPECT_NE(readFile(driveC + "/home/media.ini").find("Loop music cd after done=1\r\n"), std::string::npos);
}

// A film that does not open, and one that holds sound but no picture, is told truly and leaves
// no empty window: the failed film closes alone and the player runs on with its window.
TEST_F(VideoWindow, AFilmThatDoesNotOpenIsReportedAndLeavesNoWindow) {
    writeFile(driveC + "/Films/sound only.avi", "x");
    fake.file("C:\\Films\\sound only.avi", {.lengthMs = 5000, .openError = media::MciError::NoPicture});
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"C:\\Films\\gone.avi", "it is missing, damaged"},
                 {"C:\\Films\\sound only.avi", "The file holds sound but no picture."}};
    for (const auto& c : cases) {
        (void)player::playerWindow.get();
        dialogs.expectMessage("The video " + std::string(c.file) + " could not be opened: ");
        EXPECT_FALSE(player::openVideoWindow(c.file)) << c.file;
        EXPECT_NE(dialogs.lastMessage().prompt.find(c.reason), std::string::npos)
            << dialogs.lastMessage().prompt;
        EXPECT_FALSE(player::videoWindow.isLoaded()) << c.file;
        EXPECT_TRUE(player::playerWindow.isLoaded()) << c.file;
        EXPECT_EQ(endCalls, 0) << c.file;
    }
}

// A long film is read while the window goes on: the window shows it opening, keeps the play it
// was asked for, and takes the film's size, length and play once the film is ready. A film that
// turns out not to open is told as one that fails at once, and the player's window comes back.
TEST_F(VideoWindow, AFilmStillOpeningPlaysOnceReadyOrIsToldWhenItFails) {
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "fails" : "opens");
        fake.answer("status movie mode", "not ready");
        fake.answer("status movie length", "0");
        player::VideoWindow& v = play();
        player::PlayerWindow& main = *player::playerWindow;
        main.Hide(); // as the command line's film hides it
        clock.advance(100);
        EXPECT_EQ(v.Caption(), "Opening clip.avi...");
        EXPECT_FALSE(sentSince("put movie window at 0 0 320 240"));
        EXPECT_TRUE(std::none_of(fake.sent().begin(), fake.sent().end(),
                                 [](const std::string& c) { return c.rfind("play movie", 0) == 0; }));

        fake.answer("status movie mode", "stopped");
        if (fails) {
            fake.answer("status movie length", media::MciError::NoPicture);
            dialogs.expectMessage("The video C:\\Films\\clip.avi could not be opened: ");
            clock.advance(100);
            EXPECT_NE(dialogs.lastMessage().prompt.find("The file holds sound but no picture."),
                      std::string::npos);
            EXPECT_FALSE(player::videoWindow.isLoaded());
            EXPECT_TRUE(main.Visible());
            EXPECT_EQ(endCalls, 0);
            continue;
        }
        fake.answer("status movie length", "1800");
        clock.advance(100);
        EXPECT_EQ(v.Width(), 320 * 15);
        EXPECT_EQ(v.module1.endPoint, 1800);
        EXPECT_TRUE(sentSince("put movie window at 0 0 320 240"));
        EXPECT_TRUE(sentSince("play movie from 1 to 1800"));
    }
}

// The help item's help file is the player's page: beside it, else in home; with neither, a word.
TEST_F(VideoWindow, HelpOpensThePlayersPageOrSaysItCannot) {
    const std::string record = scratch + "/opened.txt";
    DesktopOpenerStandIn opener(scratch + "/bin", record);
    player::VideoWindow& v = play();
    dialogs.expectMessage("The help page C:\\home\\krvx.hlp could not be opened.");
    v.hlpz_Click();
    writeFile(driveC + "/Program Files/Torvane 2009/system/krvx.html", "<p>help</p>");
    v.hlpz_Click();
    writeFile(driveC + "/home/krvx.html", "<p>help</p>");
    v.hlpz_Click();
    const auto opened = awaitRecord(record, 2);
    ASSERT_EQ(opened.size(), 2u);
    std::set<std::string> pages;
    for (const std::string& line : opened) pages.insert(line.substr(line.rfind('|') + 1));
    EXPECT_EQ(pages,
              (std::set<std::string>{sys::toHostPath("C:\\home\\krvx.html"),
                                     sys::toHostPath("C:\\Program Files\\Torvane 2009\\system\\krvx.html")}));
}

} // namespace
