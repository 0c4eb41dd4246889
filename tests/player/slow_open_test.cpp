// A song whose open takes long (a long MP3's frames read, a large sound font loaded) opens off
// the window's thread: the window comes up and answers while the open is held, says the song
// opens, and the song plays once open; a close meanwhile drops the open. The opens here are held
// until the test lets them go, so nothing is timed.
#include "player/player_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/testing/fake_media.h"
#include "platform/media/testing/held_opens.h"
#include "platform/system/current_dir.h"

#include <gtest/gtest.h>

namespace {

class SlowOpen : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        for (const char* name : {"one.wav", "two.mp3"}) {
            writeFile(driveC + "/home/MUSIC/" + name, "x");
            fake.file(std::string("C:\\home\\MUSIC\\") + name, {.lengthMs = 5000});
        }
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\home"));
    }
    media::testing::FakeMedia fake;
    media::testing::HeldOpens held{fake};
};

TEST_F(SlowOpen, TheWindowAnswersWhileASongOpensAndThePlaySentMeanwhileStartsIt) {
    player::setCommandLine("C:\\home\\MUSIC\\one.wav");
    player::PlayerWindow& w = *player::playerWindow; // loads and starts the song, whose open is held
    EXPECT_TRUE(w.engine.opening);
    EXPECT_EQ(w.Caption(), "Opening One...");
    EXPECT_EQ(media::mciSend("status mp3 mode").reply, "not ready");
    EXPECT_EQ(fake.openCount(), 0);
    // The window goes on: its events run, and a poll finds the song still opening.
    forms::DoEvents();
    w.engine.pollTick();
    w.showEngine();
    EXPECT_TRUE(w.engine.opening);
    EXPECT_EQ(w.Caption(), "Opening One...");

    held.letGo();
    held.waitForOpener();
    EXPECT_EQ(fake.openCount(), 1);
    EXPECT_EQ(media::mciSend("status mp3 mode").reply, "playing"); // the play sent while it opened
    w.engine.pollTick();
    w.showEngine();
    EXPECT_FALSE(w.engine.opening);
    EXPECT_EQ(w.engine.songLength, 5000);
    EXPECT_EQ(w.Caption(), ":00/:05: One");
}

TEST_F(SlowOpen, AStopWhileASongOpensDropsItsOpen) {
    held.letGo();
    player::setCommandLine("C:\\home\\MUSIC\\one.wav");
    player::PlayerWindow& w = *player::playerWindow;
    held.waitForOpener();
    held.holdNext();
    w.engine.songs.paths.push_back("C:\\home\\MUSIC\\two.mp3");
    w.engine.songs.shown.push_back("2   two.mp3");
    w.engine.singleFileMode = 0;
    w.engine.listCategory = 1;
    w.engine.songs.select(1); // the next song: the first closes, the second opens and is held
    EXPECT_EQ(fake.openCount(), 0);
    EXPECT_TRUE(w.engine.opening);
    EXPECT_EQ(w.engine.controls.caption, "Opening Two...");
    w.astop(); // closes it while it opens
    EXPECT_NE(media::mciSend("status mp3 mode").error, 0u);
    held.letGo();
    held.waitForOpener();
    EXPECT_EQ(fake.openCount(), 0); // made, and dropped as it came
}

} // namespace
