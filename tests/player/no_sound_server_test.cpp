// The open dialog's route with no sound server, on the real devices: every kind of file is
// refused with its name and why, at once, and the player's window stays; a film that cannot
// open closes alone.
#include "player/menu_holder.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/video_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"
#include "tests/platform/media/media_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

class NoSoundServer : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        setenv("PULSE_SERVER", ("unix:" + scratch + "/no-server/native").c_str(), 1);
        const std::string songs = driveC + "/songs";
        writeFile(songs + "/song.mid", media_test::midiFile(2000, 0));
        ASSERT_TRUE(media_test::runTool("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16",
                                                songs + "/tone.wav", "synth", "2", "sine", "440"}));
        ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=2",
                                                   "-c:a", "libmp3lame", "-y", songs + "/tune.mp3"}));
        ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                                                   "testsrc=size=96x64:rate=25:duration=2", "-f", "lavfi",
                                                   "-i", "sine=duration=2", "-c:v", "mpeg1video", "-c:a",
                                                   "mp2", "-y", songs + "/film.mpg"}));
        writeFile(driveC + "/home/media.ini", "");
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\home"));
        player::setCommandLine("");
    }
    // Opens the file by the open dialog, as a user picks it there.
    static void openByDialog(const std::string& name) {
        player::menuHolder->opensing_Click();
        player::PlaylistEditor& e = *player::playlistEditor;
        ASSERT_TRUE(e.Dir1.Path("C:\\songs"));
        e.preiconize();
        for (int i = 0; i < e.List4.ListCount(); ++i) e.List1.Selected(i, e.List4.List(i) == name);
        e.Command2_Click();
    }
};

TEST_F(NoSoundServer, EveryKindOpenedByTheDialogIsRefusedWithWhy) {
    player::PlayerWindow& w = *player::playerWindow;
    for (const char* name : {"tone.wav", "tune.mp3", "song.mid"}) {
        SCOPED_TRACE(name);
        openByDialog(name);
        const auto before = std::chrono::steady_clock::now();
        w.engine.aplay(); // what the play button ends in
        w.showEngine();
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
        // The song opens off the window's thread: the poll finds it refused.
        EXPECT_TRUE(media_test::within(std::chrono::seconds(10), [&] {
            if (w.engine.opening) w.engine.pollTick();
            return !w.engine.opening;
        }));
        w.showEngine();
        EXPECT_NE(w.Caption().find(": No sound server answers"), std::string::npos) << w.Caption();
        EXPECT_NE(w.Label90.Caption().find(": no sound output"), std::string::npos) << w.Label90.Caption();
        EXPECT_TRUE(w.engine.waitingForSound);
        EXPECT_TRUE(w.Visible());
        w.engine.astop();
    }
    // The film: told in a message once it is read (off the window's thread, the window's poll
    // finds it); it closes alone and the player's window stays.
    dialogs.expectMessage("could not be opened: No sound server answers");
    openByDialog("film.mpg");
    EXPECT_TRUE(media_test::within(std::chrono::seconds(10), [&] {
        clock.advance(100);
        return !player::videoWindow.isLoaded();
    }));
    EXPECT_TRUE(player::playerWindow.isLoaded());
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(endCalls, 0);
}

} // namespace
