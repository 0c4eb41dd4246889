// A song's open runs off the caller's thread: the commands sent while it is held answer at once,
// and what they asked is what the device does once open; a failed open answers with why.
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/testing/fake_media.h"
#include "platform/media/testing/held_opens.h"

#include <array>
#include <string>
#include <vector>

namespace {

using media::MciError;

class OpeningDevice : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        fake.file("C:\\SONG.MP3", {.lengthMs = 9000});
    }
    static std::string reply(const std::string& command) { return media::mciSend(command).reply; }
    static unsigned error(const std::string& command) { return media::mciSend(command).error; }
    media::testing::FakeMedia fake;
    media::testing::HeldOpens held{fake};
};

TEST_F(OpeningDevice, WhatIsAskedWhileItOpensIsWhatTheOpenDeviceDoes) {
    struct Case {
        std::vector<std::string> meanwhile;
        const char* mode;
        const char* position;
    };
    for (const Case& c :
         {Case{{"play s"}, "playing", "0"}, Case{{"play s", "pause s"}, "paused", "0"},
          Case{{"play s", "pause s", "resume s"}, "playing", "0"}, Case{{"play s", "stop s"}, "stopped", "0"},
          Case{{"seek s to 3000"}, "stopped", "3000"}, Case{{"seek s to 3000", "play s"}, "playing", "3000"},
          Case{{"play s from 4000 to 6000"}, "playing", "4000"},
          Case{{"play s from 0 to 9000"}, "playing", "0"},
          Case{{"set s speed 500", "setaudio s volume to 300"}, "stopped", "0"},
          // Places past the song, checked once it is open as an open song's are: refused.
          Case{{"play s from 9000000000000000000"}, "stopped", "0"},
          Case{{"play s from 0 to 9000000000000000000"}, "stopped", "0"},
          Case{{"play s from 25000"}, "stopped", "0"},
          Case{{"seek s to 9000000000000000000"}, "stopped", "0"},
          Case{{"seek s to 25000", "play s"}, "stopped", "0"}}) {
        SCOPED_TRACE(c.meanwhile.back());
        held.holdNext();
        ASSERT_EQ(error("open C:\\SONG.MP3 alias s"), 0u);
        EXPECT_EQ(reply("status s mode"), "not ready");
        EXPECT_EQ(reply("status s length"), "0");
        for (const std::string& command : c.meanwhile) EXPECT_EQ(error(command), 0u) << command;
        EXPECT_EQ(fake.openCount(), 0);
        held.letGo();
        held.waitForOpener();
        EXPECT_EQ(reply("status s mode"), c.mode);
        EXPECT_EQ(reply("status s position"), c.position);
        EXPECT_EQ(reply("status s length"), "9000");
        ASSERT_EQ(error("close s"), 0u);
    }
    EXPECT_EQ(fake.openCount(), 0);
    // The open song answers the same places with why.
    held.letGo();
    ASSERT_EQ(error("open C:\\SONG.MP3 alias s"), 0u);
    held.waitForOpener();
    for (const char* command : {"play s from 9000000000000000000", "play s from 0 to 9000000000000000000",
                                "play s from 25000", "seek s to 9000000000000000000", "seek s to 25000"})
        EXPECT_EQ(error(command), unsigned(MciError::OutOfRange)) << command;
    EXPECT_EQ(reply("status s position"), "0");
    EXPECT_EQ(reply("status s length"), "9000");
}

TEST_F(OpeningDevice, AFailedOpenAnswersWithWhyAndAClosedOneIsDropped) {
    fake.file("C:\\BAD.MP3", {.openError = MciError::CannotLoad});
    ASSERT_EQ(error("open C:\\BAD.MP3 alias bad"), 0u);
    ASSERT_EQ(error("open C:\\SONG.MP3 alias s"), 0u);
    EXPECT_EQ(error("play bad"), 0u); // kept until the open is done
    ASSERT_EQ(error("close s"), 0u);
    held.letGo();
    held.waitForOpener();
    EXPECT_EQ(reply("status bad mode"), "stopped");
    for (const char* command : {"play bad", "status bad length", "status bad position", "resume bad"})
        EXPECT_EQ(error(command), unsigned(MciError::CannotLoad)) << command;
    for (const char* command : {"stop bad", "seek bad to 0", "setaudio bad volume to 500"})
        EXPECT_EQ(error(command), 0u) << command;
    EXPECT_EQ(fake.openCount(), 0); // the closed one was made and dropped
}

// A film read off the caller's thread has no size and no frames yet; the place its window is
// put at is kept for it.
TEST_F(OpeningDevice, AFilmsPlaceIsKeptWhileItsSizeAndFramesAreNotKnown) {
    fake.file("C:\\CLIP.AVI", {.lengthMs = 4000, .framesPerSecond = 25, .width = 320, .height = 240});
    held.holdNext();
    ASSERT_EQ(error("open C:\\CLIP.AVI type AviVideo alias m"), 0u);
    EXPECT_EQ(reply("where m destination"), "0 0 0 0");
    EXPECT_EQ(error("set m time format frames"), unsigned(MciError::BadTimeFormat));
    EXPECT_EQ(error("put m window at 1 2 30 40"), 0u);
    held.letGo();
    held.waitForOpener();
    EXPECT_EQ(fake.placed(), (std::array<int, 4>{1, 2, 30, 40}));
    EXPECT_EQ(reply("where m destination"), "0 0 320 240");
    EXPECT_EQ(error("set m time format frames"), 0u);
    EXPECT_EQ(reply("status m length"), "100");
}

} // namespace
