// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The command strings the programs send, run through the grammar and the alias table onto the
// fake device.
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "platform/media/testing/fake_media.h"

#include <cstring>

using media::MciError;

namespace {

// Each test sends command strings through the library's entry points and compares the error code
// and reply text with fixed expectations, so a change in grammar, alias lookup or time formats
// shows as a failing step. The fixture first gives the fake device two songs, a film and a
// three-track disc. The steps then run in order, and what one opens, plays or sets stays for the
// next, even across separate calls of run. Time passes for a song only where a test advances the
// clock, which is why positions can be compared exactly.
class MciStrings : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        fake.file("C:\\MUSIC\\SONG.MP3", {.lengthMs = 200000});
        fake.file("C:\\Music\\my song.mp3", {.lengthMs = 61000});
        fake.file("C:\\Music\\clip.avi", {.lengthMs = 10000, .framesPerSecond = 25, .width = 320, .height = 240});
        // The track lengths are in milliseconds; together they make 625000, with track 2 starting
        // at 180000 and track 3 at 380000, the figures the CD test relies on.
        fake.disc({180000, 200000, 245000});
    }

    // A step that fails, or a command that has nothing to report, expects the empty string as its
    // reply.
    struct Step {
        const char* command;
        MciError error;
        const char* reply;
    };
    // Sends each command with a 30-byte reply buffer and checks the code and the reply.
    void run(std::initializer_list<Step> steps) {
        for (const Step& s : steps) {
            char reply[30];
            // Filled with x and no terminator, so an empty reply matches only if the call itself
            // wrote the terminator, also when it failed.
            std::memset(reply, 'x', sizeof reply);
            const unsigned code = media::mciSendStringA(s.command, reply, sizeof reply, 0);
            // EXPECT rather than ASSERT: the remaining steps still run after a mismatch, so one
            // wrong step early on can bring down those that build on it.
            EXPECT_EQ(code, static_cast<unsigned>(s.error)) << s.command << ": " << media::errorText(code);
            EXPECT_STREQ(reply, s.reply) << s.command;
        }
    }

    media::testing::FakeMedia fake;
};

TEST_F(MciStrings, SongOpenPlayPauseResumeStopClose) {
    run({
        {"open C:\\MUSIC\\SONG.MP3 type MPEGVideo alias mp3", MciError::None, ""},
        {"set mp3 time format tmsf", MciError::BadTimeFormat, ""}, // a file has no tracks
        {"play mp3", MciError::None, ""},
        {"status mp3 length", MciError::None, "200000"},
        {"setaudio mp3 volume to 996", MciError::None, ""},
    });
    clock.advance(3000);
    run({
        {"status mp3 position", MciError::None, "3000"},
        {"status mp3 mode", MciError::None, "playing"},
        {"pause mp3", MciError::None, ""},
    });
    // Time passing while paused must not count: the position stays at 3000, and 1000 ms after the
    // resume it reads 4000.
    clock.advance(5000);
    run({
        {"status mp3 position", MciError::None, "3000"},
        {"status mp3 mode", MciError::None, "paused"},
        // A second open of the same alias fails; the play after it resumes.
        {"open C:\\MUSIC\\SONG.MP3 type MPEGVideo alias mp3", MciError::AliasInUse, ""},
        {"play mp3", MciError::None, ""},
    });
    clock.advance(1000);
    run({
        {"status mp3 position", MciError::None, "4000"},
        {"play mp3 from 199500", MciError::None, ""},
    });
    // Only 500 ms of the song are left from 199500, so 2000 ms runs past its end; the position is
    // held at the length, 200000, and not 201500.
    clock.advance(2000);
    run({
        {"status mp3 position", MciError::None, "200000"}, // stays at the end
        {"status mp3 mode", MciError::None, "stopped"},
        {"stop mp3", MciError::None, ""},
        {"close all", MciError::None, ""},
        {"status mp3 position", MciError::UnknownDevice, ""},
        {"close all", MciError::None, ""},
    });
    // The second "close all" had nothing to close and still succeeded; closing everything is no
    // error on an empty table.
    EXPECT_EQ(fake.openCount(), 0);
    EXPECT_EQ(fake.sent().front(), "open C:\\MUSIC\\SONG.MP3 type MPEGVideo alias mp3");
}

// Keywords, aliases and file names match in any case. Unquoted, "my song.mp3" splits at the blank,
// and its second half is refused as a keyword. Refused commands leave the open song alone: the
// last one is still answered NotSupported, not UnknownDevice.
TEST_F(MciStrings, GrammarAndAliasTable) {
    run({
        {"OPEN \"C:\\Music\\my song.mp3\" TYPE mpegvideo ALIAS Mp3", MciError::None, ""},
        {"Status MP3 Length", MciError::None, "61000"},
        {"close mp3", MciError::None, ""},
        {"close mp3", MciError::UnknownDevice, ""},
        {"play nothing", MciError::UnknownDevice, ""},
        {"open C:\\Music\\my song.mp3 type MPEGVideo alias mp3", MciError::BadKeyword, ""},
        {"open C:\\Music\\nosuch.mp3 type MPEGVideo alias mp3", MciError::CannotLoad, ""},
        {"open C:\\MUSIC\\SONG.MP3 type nosuchdevice alias mp3", MciError::UnknownType, ""},
        {"", MciError::UnknownCommand, ""},
        {"fly mp3", MciError::UnknownCommand, ""},
        {"status", MciError::MissingValue, ""},
        {"open C:\\MUSIC\\SONG.MP3 alias", MciError::MissingValue, ""},
        // Without an alias the device goes by its file name; without a type by the extension.
        {"open C:\\MUSIC\\SONG.MP3", MciError::None, ""},
        {"status c:\\music\\song.mp3 length", MciError::None, "200000"},
        {"status c:\\music\\song.mp3 length wait", MciError::None, "200000"},
        {"status c:\\music\\song.mp3 colour", MciError::BadKeyword, ""},
        {"play c:\\music\\song.mp3 from x", MciError::BadNumber, ""},
        {"play c:\\music\\song.mp3 from -1", MciError::BadNumber, ""},
        {"play c:\\music\\song.mp3 from 300000", MciError::OutOfRange, ""},
        {"setaudio c:\\music\\song.mp3 volume to 1001", MciError::OutOfRange, ""},
        {"where c:\\music\\song.mp3 destination", MciError::NotSupported, ""},
        {"Close All", MciError::None, ""},
    });
}

TEST_F(MciStrings, HostileElementsAreOneWordOrRefused) {
    // The whole phrase is registered as a file name, so the open succeeds, and the length reads
    // 5000, only if the quoted text reaches the device in one piece.
    fake.file("x.mp3 type sequencer alias movie", {.lengthMs = 5000});
    run({
        // Quoted, the blanks and words are part of the name: the type and alias stay the caller's.
        {"open \"x.mp3 type sequencer alias movie\" type MPEGVideo alias mp3", MciError::None, ""},
        {"status movie length", MciError::UnknownDevice, ""},
        {"status mp3 length", MciError::None, "5000"},
        {"open \"a\"b.mp3\" type MPEGVideo alias two", MciError::BadElement, ""},
        {"open a\"b.mp3 type MPEGVideo alias two", MciError::BadElement, ""},
        {"open \"unclosed.mp3 type MPEGVideo alias two", MciError::BadElement, ""},
        {"open \"a\rb.mp3\" type MPEGVideo alias two", MciError::BadElement, ""},
        {"open \"a\nb.mp3\" type MPEGVideo alias two", MciError::BadElement, ""},
        // A quoted device name is a file, not the device.
        {"open \"cdaudio\" alias two", MciError::CannotLoad, ""},
    });
    // The length of 40 is given because a plain C string would end at the NUL after "a"; for the
    // same reason this command goes through mciSend and not through a step of run.
    const std::string withNul("open \"a\0b.mp3\" type MPEGVideo alias two", 40);
    EXPECT_EQ(media::mciSend(withNul).error, static_cast<unsigned>(MciError::BadElement));
    // Only the first open took; none of the refused ones left a device behind.
    EXPECT_EQ(fake.openCount(), 1);
}

TEST_F(MciStrings, RepliesAreCutToTheBufferAndEmptyAfterAFailure) {
    ASSERT_EQ(media::mciSendStringA("open C:\\MUSIC\\SONG.MP3 type MPEGVideo alias mp3", nullptr, 0), 0u);
    char small[4] = {'x', 'x', 'x', 'x'};
    // Four bytes hold three characters and the terminator, so "200000" comes back as "200", and
    // the cut is not reported as an error.
    EXPECT_EQ(media::mciSendStringA("status mp3 length", small, sizeof small), 0u);
    EXPECT_STREQ(small, "200");
    char one[1] = {'x'};
    EXPECT_EQ(media::mciSendStringA("status mp3 length", one, 1), 0u);
    EXPECT_EQ(one[0], '\0');
    char reply[30] = "stale";
    EXPECT_NE(media::mciSendStringA("status nothing length", reply, sizeof reply), 0u);
    EXPECT_STREQ(reply, "");
}

// Positions in milliseconds run on across the tracks: track 3 starts at 180000 + 200000 = 380000.
// In tmsf a bare number names a track, and 3:04:05:00 is 4 min 5 s (245000 ms) into track 3, which
// gives 625000.
TEST_F(MciStrings, MusicCdCountsTracksBackToBack) {
    run({
        {"open cdaudio alias mp3", MciError::None, ""},
        {"set mp3 time format milliseconds", MciError::None, ""},
        {"status mp3 number of tracks wait", MciError::None, "3"},
        {"status mp3 length track 1", MciError::None, "180000"},
        {"status mp3 length track 3", MciError::None, "245000"},
        {"status mp3 length track 4", MciError::OutOfRange, ""},
        {"status mp3 length", MciError::None, "625000"},
        {"set mp3 time format tmsf", MciError::None, ""},
        {"stop mp3 wait", MciError::None, ""},
        {"seek mp3 to 2", MciError::None, ""},
        {"status mp3 position", MciError::None, "02:00:00:00"},
        {"status mp3 length track 3", MciError::None, "04:05:00"},
        {"play mp3 from 3", MciError::None, ""},
        {"set mp3 time format ms", MciError::None, ""},
        {"status mp3 position wait", MciError::None, "380000"},
        {"set mp3 time format tmsf", MciError::None, ""},
        {"seek mp3 to 4", MciError::OutOfRange, ""},
        {"seek mp3 to 3:04:05:00", MciError::None, ""}, // the disc's very end
        {"set mp3 time format ms", MciError::None, ""},
        {"status mp3 position", MciError::None, "625000"},
        {"close all", MciError::None, ""},
    });
    // The open fails without a disc, so its alias is never made and the next command finds no
    // device.
    fake.noDisc();
    run({{"open cdaudio alias mp3", MciError::NoMedia, ""},
         {"status mp3 number of tracks wait", MciError::UnknownDevice, ""}});
}

TEST_F(MciStrings, VideoFramesSizeAndSpeed) {
    run({
        {"open C:\\Music\\clip.avi type AviVideo Alias movie parent 4660 Style 1073741824", MciError::None, ""},
        {"Where movie destination", MciError::None, "0 0 320 240"},
        {"set movie time format frames", MciError::None, ""},
        {"status movie length", MciError::None, "250"},
        {"put movie window at 0 0 640 422", MciError::None, ""},
        {"play movie from 1 to 250", MciError::None, ""},
        {"SET movie SPEED 2000", MciError::None, ""},
        {"status movie speed", MciError::None, "2000"},
    });
    // Playing began at frame 1, so 50 frames on is 51; the speed was set after the play and
    // applies to the film already running.
    clock.advance(1000); // two seconds of film at double speed: 50 frames on
    run({
        {"status movie position", MciError::None, "51"},
        {"set movie time format ms", MciError::None, ""},
        {"status movie length", MciError::None, "10000"},
        {"set movie speed 0", MciError::OutOfRange, ""},
    });
}

TEST_F(MciStrings, ScriptedAnswersAndErrorTexts) {
    // Nothing is opened in this test: a scripted command gets its set answer, either a reply text
    // or an error code, where it would otherwise end in UnknownDevice.
    fake.answer("status mp3 position", "3000");
    fake.answer("play mp3", MciError::DeviceFailed);
    run({{"status mp3 position", MciError::None, "3000"}, {"play mp3", MciError::DeviceFailed, ""}});

    char text[128];
    EXPECT_TRUE(media::mciGetErrorStringA(static_cast<unsigned>(MciError::UnknownDevice), text, sizeof text));
    EXPECT_STREQ(text, "The device is not open or its name is not known.");
    // An unknown code returns false yet still fills in a text that names the number, so the buffer
    // can be shown either way.
    EXPECT_FALSE(media::mciGetErrorStringA(9999, text, sizeof text));
    EXPECT_STREQ(text, "Unknown media error 9999.");
    // Eight bytes leave room for seven characters and the terminator; a cut text still counts as
    // found.
    char cut[8];
    EXPECT_TRUE(media::mciGetErrorStringA(static_cast<unsigned>(MciError::UnknownDevice), cut, sizeof cut));
    EXPECT_STREQ(cut, "The dev");
}

TEST_F(MciStrings, ExecuteShowsTheErrorText) {
    // The message is announced before the call that shows it. Only the first of the two identical
    // commands should bring it up, as the film is open by the second.
    dialogs.expectMessage("The device is not open or its name is not known.");
    EXPECT_FALSE(media::mciExecute("SET movie SPEED 1000"));
    ASSERT_EQ(media::mciSend("open C:\\Music\\clip.avi type AviVideo alias movie parent 1").error, 0u);
    EXPECT_TRUE(media::mciExecute("SET movie SPEED 1000"));
}

} // namespace
