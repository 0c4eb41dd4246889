// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The video window's command layer on the fake media device: the strings each routine sends,
// what it makes of the replies, and the [MCI] entries of system.ini.
#include "player/video_commands.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "platform/media/testing/fake_media.h"
#include "platform/runtime/err.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Strings = std::vector<std::string>;
using media::MciError;

// Holds the layer under test and the fake it talks to. Nothing hands the device to the layer, so
// its commands reach the fake through the media layer itself.
class VideoCommands : public forms::testing::FormsTest {
protected:
    // The base set-up comes first because driveC belongs to it. The film has to exist on the drive
    // as well as in the fake's list, since the layer looks the path up before it sends the open.
    // The range 1 to 1800 stands in for what a window would set.
    void SetUp() override {
        FormsTest::SetUp();
        writeFile(driveC + "/Films/clip.avi", "x");
        freshDevice();
        layer.positionBarMax = [this](int max) { barMax = max; };
        layer.startPoint = 1;
        layer.endPoint = 1800;
    }
    // A fake device with nothing scripted but the film.
    media::testing::FakeMedia& freshDevice() {
        // The old fake is destroyed before the next is built, so two never exist at once. A
        // reference taken from fake() or from an earlier freshDevice() is dead after this.
        device.reset();
        device.emplace();
        // 72000 ms at 25 frames a second is 1800 frames, the length the tests below expect.
        device->file("C:\\Films\\clip.avi", {.lengthMs = 72000, .framesPerSecond = 25, .width = 320, .height = 240});
        return *device;
    }
    // Clears the sent list after the open, so a test sees only the commands of its own calls. A
    // failed ASSERT here leaves this helper only; the calling test still goes on.
    void open() {
        ASSERT_EQ(layer.OpenMedia(4660, "movie", "C:\\Films\\clip.avi", "AviVideo"), "Success");
        fake().clear();
    }
    std::optional<media::testing::FakeMedia> device;
    media::testing::FakeMedia& fake() { return *device; }
    player::Module1 layer;
    // No test expects -2, so finding it here means positionBarMax was never called.
    int barMax = -2;
};

// Runs each routine on a newly opened film and compares both its result and the exact commands in
// order. The layer itself is shared by all the cases, so its start and end points carry over from
// one to the next.
TEST_F(VideoCommands, EachRoutineSendsItsStringAndReadsTheAnswer) {
    const std::string unknownAlias = media::errorText(static_cast<unsigned>(MciError::UnknownDevice));
    struct Case {
        const char* what;
        std::function<std::string(player::Module1&)> call;
        std::string result;
        Strings sent;
        // The default lets a row leave out its replies; the fake then answers from the film's own
        // data.
        std::vector<std::pair<std::string, std::string>> replies{};
    };
    const auto n = [](std::int32_t v) { return std::to_string(v); };
    // Turns an empty optional into "raised", so that a routine's failure can stand in the same
    // text column as its numbers.
    const auto opt = [](std::optional<std::int32_t> v) { return v ? std::to_string(*v) : std::string("raised"); };
    // Worked values: 450 of 1800 frames is 25 percent; 1800 frames over 72 seconds is a rate of
    // 25; a speed of 1005 over ten is 100.5, which goes to the even 100, as a position of 2.5 goes
    // to 2.
    const Case cases[] = {
        {"play 0 to 0 plays the range", [](auto& m) { return m.PlayMedia("movie", "0", "0"); }, "", {"play movie from 1 to 1800"}},
        {"a from that is not 0 stays", [](auto& m) { return m.PlayMedia("movie", "5", "0"); }, "", {"play movie from 5 to 1800"}},
        {"pause", [](auto& m) { return m.PauseMedia("movie"); }, "Success", {"Pause movie"}},
        {"resume", [](auto& m) { return m.ResumeMedia("movie"); }, "Success", {"Resume movie"}},
        {"stop", [](auto& m) { return m.StopMedia("movie"); }, "Success", {"Stop movie"}},
        {"an unknown alias gives the error text", [](auto& m) { return m.CloseMedia("film"); }, unknownAlias, {"Close film"}},
        {"put", [](auto& m) { std::int32_t w = 300, h = 200; return m.PutWindow(0, "movie", 0, 0, w, h); }, "Success", {"put movie window at 0 0 300 200"}},
        {"width of CX", [&](auto& m) { return opt(m.GetDestSize("movie", "CX")); }, "320", {"Where movie destination"}},
        {"height of cy", [&](auto& m) { return opt(m.GetDestSize("movie", "cy")); }, "240", {"Where movie destination"}},
        {"another item sends nothing", [&](auto& m) { return opt(m.GetDestSize("movie", "cz")); }, "-1", {}},
        {"a short where reply raises", [&](auto& m) { return opt(m.GetDestSize("movie", "cy")); }, "raised", {"Where movie destination"}, {{"Where movie destination", "0 0 320"}}},
        {"length in frames", [&](auto& m) { return n(m.GetLengthFrames("movie")); }, "1800", {"set movie time format frames", "status movie length"}},
        {"length in ms leaves frames", [&](auto& m) { return n(m.GetLengthMs("movie")); }, "72000", {"set movie time format ms", "status movie length", "set movie time format frames"}},
        {"position rounds half to even", [&](auto& m) { return n(m.GetPosition("movie")); }, "2", {"status movie position"}, {{"status movie position", "2.5"}}},
        {"reading stops at a letter", [&](auto& m) { return n(m.GetPosition("movie")); }, "12", {"status movie position"}, {{"status movie position", "12x4"}}},
        {"speed over ten, half to even", [&](auto& m) { return n(m.GetSpeed("movie")); }, "100", {"status movie speed"}, {{"status movie speed", "1005"}}},
        {"percent played", [&](auto& m) { return n(m.GetPercentPlayed("movie")); }, "25", {"set movie time format frames", "status movie length", "status movie position"}, {{"status movie position", "450"}}},
        {"frame rate", [&](auto& m) { return opt(m.GetFrameRate("movie")); }, "25", {"set movie time format ms", "status movie length", "set movie time format frames", "set movie time format frames", "status movie length"}},
        {"frame rate of a zero length raises", [&](auto& m) { return opt(m.GetFrameRate("movie")); }, "raised", {"set movie time format ms", "status movie length", "set movie time format frames", "set movie time format frames", "status movie length"}, {{"status movie length", "0"}}},
        {"close all", [](auto& m) { return m.CloseAll(); }, "Success", {"Close All"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        media::testing::FakeMedia& script = freshDevice();
        // The answers are scripted before the open, and the clear() below empties only the list of
        // sent commands: the routine under test still gets these replies.
        for (const auto& [command, reply] : c.replies) script.answer(command, reply);
        ASSERT_EQ(layer.OpenMedia(4660, "movie", "C:\\Films\\clip.avi", "AviVideo"), "Success");
        script.clear();
        EXPECT_EQ(c.call(layer), c.result);
        EXPECT_EQ(script.sent(), c.sent);
    }
}

// The window handle goes into the string in decimal, as the parent, and the path goes in quotes.
TEST_F(VideoCommands, OpenQuotesTheNameAndReportsTheDevicesText) {
    EXPECT_EQ(layer.OpenMedia(4660, "movie", "C:\\Films\\clip.avi", "AviVideo"), "Success");
    EXPECT_EQ(fake().sent().back(), "open \"C:\\Films\\clip.avi\" type AviVideo Alias movie parent 4660 Style 1073741824");
    // A missing file has no short name; the open fails with the device's text, not "Success".
    const std::string missing = layer.OpenMedia(4660, "other", "C:\\Films\\gone.avi", "AviVideo");
    EXPECT_NE(missing, "Success");
    EXPECT_FALSE(missing.empty());
    // The command is sent even with an empty name, which is why the text handed back is the
    // device's own.
    EXPECT_EQ(fake().sent().back(), "open \"\" type AviVideo Alias other parent 4660 Style 1073741824");
}

// Two limits around the length: the bar's maximum is capped while the returned length is not, and
// the end test fetches a length only when the caller's variable holds 0.
TEST_F(VideoCommands, TheBarMaximumStopsAt32000AndTheEndTestFillsTheLength) {
    open();
    EXPECT_EQ(layer.GetLengthFrames("movie"), 1800);
    EXPECT_EQ(barMax, 1800);
    fake().answer("status movie length", "40000");
    EXPECT_EQ(layer.GetLengthFrames("movie"), 40000); // the true length
    EXPECT_EQ(barMax, 32000);

    fake().answer("status movie length", "1800");
    // 0 means the length is not yet known, so the first end test asks the device and stores 1800
    // here.
    std::int32_t length = 0;
    fake().answer("status movie position", "1799");
    EXPECT_FALSE(layer.IsAtEnd("movie", length));
    EXPECT_EQ(length, 1800); // handed back to the caller
    // The end is reached at the length itself: 1799 of 1800 is not the end, 1800 is.
    fake().answer("status movie position", "1800");
    length = 1800;
    fake().clear();
    EXPECT_TRUE(layer.IsAtEnd("movie", length));
    EXPECT_EQ(fake().sent(), (Strings{"status movie position"})); // a known length is not fetched
    // A position the device refuses reads as -1, and the end test then answers false and does not
    // take the error for an end.
    fake().answer("status movie position", MciError::UnknownDevice);
    EXPECT_FALSE(layer.IsAtEnd("movie", length));
    EXPECT_EQ(layer.GetPosition("movie"), -1);
}

// A film of 1.515 s at 25 frames a second is 38 frames long (37.875 rounded), and one of two
// films joined end to end whose header gives the first one's 2010 ms is 50. Played from the first
// frame to the last, each plays (a play to 1520 ms once failed as past the end), and to where its
// data ends, past its header's length.
TEST_F(VideoCommands, AFilmPlayedToItsLastFramePlaysToWhereItsDataEnds) {
    // The expected frames are rounded to the nearest: 1515 ms gives 37.875 and so 38, 2010 ms
    // gives 50.25 and so 50.
    struct Case { const char* name; std::int64_t lengthMs; std::int32_t frames; };
    for (const Case& film : {Case{"short.mpg", 1515, 38}, Case{"joined.mpg", 2010, 50}}) {
        SCOPED_TRACE(film.name);
        const std::string path = std::string("C:\\Films\\") + film.name;
        writeFile(driveC + "/Films/" + film.name, "x");
        fake().file(path, {.lengthMs = film.lengthMs, .framesPerSecond = 25, .width = 320, .height = 240});
        ASSERT_EQ(layer.OpenMedia(4660, "movie", path, "MPEGVideo"), "Success");
        // The range's end has to be set from this film before the play, because "0" to "0" plays
        // up to endPoint.
        layer.endPoint = layer.GetLengthFrames("movie");
        EXPECT_EQ(layer.endPoint, film.frames);
        (void)layer.PlayMedia("movie", "0", "0");
        EXPECT_EQ(media::mciSend("status movie mode").reply, "playing");
        // No stop point is recorded for a play to the last frame, so the film runs on to the end
        // of its data.
        EXPECT_EQ(fake().playedTo(), std::nullopt);
        (void)layer.PlayMedia("movie", "0", std::to_string(film.frames - 1));
        // An earlier frame does give a stop point, at 40 ms a frame: frame 37 of the short film is
        // 1480 ms, frame 49 of the joined one 1960 ms.
        EXPECT_EQ(fake().playedTo(), (film.frames - 1) * 40);
        // One frame past the length is still refused, so only the exact last frame is treated as
        // the film's end.
        EXPECT_EQ(media::mciSend("play movie from 1 to " + std::to_string(film.frames + 1)).error,
                  unsigned(MciError::OutOfRange));
        // Both films use the alias "movie", so the first is closed before the next one opens.
        ASSERT_EQ(layer.CloseMedia("movie"), "Success");
    }
}

TEST_F(VideoCommands, APlayWithTextThatIsNoNumberSaysSoTwiceAndSendsNothing) {
    open();
    // Both messages are announced before the call, which shows them while it runs.
    dialogs.expectMessage("Type mismatch").expectMessage("Type mismatch");
    // An empty result is also what a successful play returns, so only the empty list of commands
    // shows that nothing was played.
    EXPECT_EQ(layer.PlayMedia("movie", "start", "0"), "");
    EXPECT_TRUE(fake().sent().empty());
}

TEST_F(VideoCommands, TheMciEntriesOfSystemIni) {
    // An entry that is not there reads as "None", not as an empty string.
    EXPECT_EQ(player::Module1::ReadMciEntry("avivideo"), "None");
    player::Module1::WriteMciEntry("avivideo", "MCIAVI.DRV");
    EXPECT_EQ(player::Module1::ReadMciEntry("AVIVideo"), "MCIAVI.DRV"); // keys ignore case, values keep it
    // The entry lands in the Windows folder's system.ini, under its section heading.
    EXPECT_NE(readFile(driveC + "/WINDOWS/system.ini").find("[MCI]"), std::string::npos);
}

} // namespace
