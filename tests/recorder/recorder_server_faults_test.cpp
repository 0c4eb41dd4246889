// The recorder window recording from a sound server of the test's own, of the kind the
// environment chooses (SUITE_SOUND_SERVER; CTest runs the table on each), reached at each kind
// of address, while the server stalls, goes away or refuses the connection. Whatever the server
// does, the window answers within a second, says what failed, tells a recording that lost sound,
// and leaves a file that was there before as it was unless a recording began.
#include "tests/platform/media/media_fixtures.h"
#include "tests/recorder/recorder_window_fixture.h"
#include "tests/recorder/wav_reading.h"

#include "platform/forms/app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace recorder;
using namespace forms::testing;
using namespace std::chrono_literals;
using media_test::OwnSoundServer;
using media_test::SoundServerAddress;
using recorder_test::u32At;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The window may keep to itself this long, as the rule for every fault says.
constexpr auto kAnswersWithin = 1000ms;
constexpr std::uint32_t kBytesPerSecond = 11025 * 2; // the recording's rate, mono
// How long a row stalls the server in the middle of a recording.
constexpr auto kStallMs = 6000ms;

class RecorderServerFaults;

struct Row {
    const char* name;
    SoundServerAddress address;
    bool refusesCookie;
    bool serverStarted;
    // What happens to the server while the window records, pumping its events; empty for a row
    // whose start is refused.
    std::function<void(RecorderServerFaults&)> whileRecording;
    const char* message; // some words of the one message the row brings; empty for none
};

class RecorderServerFaults : public recorder_test::RecorderWindowTest,
                             public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        RecorderWindowTest::SetUp();
        const Row& row = GetParam();
        const auto kind = media_test::soundServerKindFromEnvironment();
        if (row.refusesCookie && !OwnSoundServer::canRefuseCookie(kind))
            GTEST_SKIP() << media_test::nameOf(kind) << " checks no cookie";
        // The real input; the mixer stays a stand-in, so that the window's load asks no server.
        setRecorderDevices({{}, [this] { return std::make_unique<wave::FakeCaptureMixer>(mixer); }});
        server = std::make_unique<OwnSoundServer>(
            scratch + "/server", media_test::SoundServerOptions{kind, row.address, row.refusesCookie});
        server->reachFromThisProcess();
        if (row.serverStarted) {
            ASSERT_TRUE(server->start());
        }
    }
    void TearDown() override {
        server.reset();
        RecorderWindowTest::TearDown();
    }

public:
    // Runs the window's events for `span`, as its event loop would; fails when one took longer
    // than the window may keep to itself.
    void runFor(std::chrono::milliseconds span) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) {
            answersWithin([] { forms::DoEvents(); });
            std::this_thread::sleep_for(10ms);
        }
    }
    void answersWithin(const std::function<void()>& action) {
        const auto start = Clock::now();
        action();
        EXPECT_LE(Clock::now() - start, kAnswersWithin) << "the window did not answer within a second";
    }
    std::string recording() const { return driveC + "/rec/Message.wav"; }
    // A recording made now holds its time, with no word.
    void recordsAgain(RecorderWindow& w) {
        answersWithin([&] { click(w.Check1); });
        ASSERT_EQ(w.Check1.Value(), forms::vbChecked);
        runFor(1500ms);
        answersWithin([&] { click(w.Check1); });
        EXPECT_GE(u32At(readFile(recording()), 42), kBytesPerSecond) << "nothing recorded after the fault";
    }
    std::unique_ptr<OwnSoundServer> server;
};

void recordsOn(RecorderServerFaults& t) { t.runFor(2000ms); }
// Stopped 1.5 s into the recording, still stopped at the stop 3 s later.
void stallsUntilTheStop(RecorderServerFaults& t) {
    t.runFor(1500ms);
    t.server->pause();
    t.runFor(3000ms);
}

const Row kRows[] = {
    {"UnixSocket", SoundServerAddress::UnixSocket, false, true, recordsOn, ""},
    {"ReachedByTcp", SoundServerAddress::Tcp, false, true, recordsOn, ""},
    {"NamedOnlyInClientConf", SoundServerAddress::ClientConf, false, true, recordsOn, ""},
    {"NotStarted", SoundServerAddress::UnixSocket, false, false, {}, "No sound server answers"},
    {"NotStartedNamedInClientConf",
     SoundServerAddress::ClientConf,
     false,
     false,
     {},
     "No sound server answers"},
    {"StoppedBeforeTheStart", SoundServerAddress::UnixSocket, false, true, {}, "No sound server answers"},
    {"RefusesTheCookie", SoundServerAddress::Tcp, true, true, {}, "The sound server refused the connection"},
    {"StalledUntilTheStop", SoundServerAddress::UnixSocket, false, true, stallsUntilTheStop,
     "the recording lost about"},
    {"StalledOverTcpUntilTheStop", SoundServerAddress::Tcp, false, true, stallsUntilTheStop,
     "the recording lost about"},
    {"StalledAndBackWhileRecording", SoundServerAddress::UnixSocket, false, true,
     [](RecorderServerFaults& t) {
         t.runFor(1500ms);
         t.server->pause();
         t.runFor(kStallMs);
         t.server->resume();
         t.runFor(2000ms);
     },
     "the recording lost about"},
    {"KilledWhileRecording", SoundServerAddress::UnixSocket, false, true,
     [](RecorderServerFaults& t) {
         t.runFor(1500ms);
         t.server->kill();
         t.runFor(1500ms);
     },
     "The sound server went away"},
    {"RestartedWhileRecording", SoundServerAddress::UnixSocket, false, true,
     [](RecorderServerFaults& t) {
         t.runFor(1500ms);
         t.server->kill();
         ASSERT_TRUE(t.server->start());
         t.runFor(1000ms);
     },
     "The sound server went away"},
};

TEST_P(RecorderServerFaults, AnswersSaysWhatFailedAndTellsLostSound) {
    const Row& row = GetParam();
    writeFile(recording(), "RIFF an earlier recording nobody saved");
    RecorderWindow& w = window();
    if (std::string(row.name) == "StoppedBeforeTheStart") server->pause();

    if (!row.whileRecording) {
        // The start is refused: said at once, nothing recorded, the earlier file as it was.
        dialogs.expectMessage(row.message);
        answersWithin([&] { click(w.Check1); });
        EXPECT_NE(w.Check1.Value(), forms::vbChecked);
        EXPECT_FALSE(w.Label2.Visible());
        EXPECT_FALSE(w.Command1.Enabled());
        EXPECT_EQ(readFile(recording()), "RIFF an earlier recording nobody saved");
        EXPECT_EQ(fs::directory_iterator(driveC + "/rec")->path().filename(), "Message.wav");
        EXPECT_EQ(std::distance(fs::directory_iterator(driveC + "/rec"), fs::directory_iterator()), 1);
        if (std::string(row.name) == "StoppedBeforeTheStart") server->resume();
        if (row.refusesCookie) return;
        // Once the server answers, the window records from it.
        if (!row.serverStarted) {
            ASSERT_TRUE(server->start());
        }
        recordsAgain(w);
        return;
    }

    const auto started = Clock::now();
    answersWithin([&] { click(w.Check1); });
    ASSERT_EQ(w.Check1.Value(), forms::vbChecked);
    if (*row.message) dialogs.expectMessage(row.message); // while recording, or at the stop
    row.whileRecording(*this);
    // Released by the user, or already by the recorder when the server went away.
    if (w.Check1.Value() == forms::vbChecked) answersWithin([&] { click(w.Check1); });
    const double recordedSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (std::string(row.name).find("Stalled") != std::string::npos) server->resume();

    EXPECT_EQ(w.Check1.Caption(), "Start Recording");
    EXPECT_FALSE(w.Label2.Visible());
    // What was recorded is kept, whole buffers with their sizes written, and offered.
    const std::string b = readFile(recording());
    ASSERT_GE(b.size(), 46u);
    EXPECT_EQ(u32At(b, 42), b.size() - 46);
    EXPECT_EQ(u32At(b, 4), b.size() - 8);
    EXPECT_TRUE(w.Command1.Enabled());
    EXPECT_TRUE(w.Command2.Enabled());
    const double heldSeconds = double(u32At(b, 42)) / kBytesPerSecond;
    EXPECT_GE(heldSeconds, 0.5) << "sound recorded before the fault is lost";
    if (*row.message)
        if (std::string(row.message).find("lost about") != std::string::npos) {
            EXPECT_LE(heldSeconds, recordedSeconds - 2.0) << "the stall left no gap to tell";
            // The seconds told are the seconds the file lacks.
            const auto told =
                std::find_if(dialogs.seen().begin(), dialogs.seen().end(),
                             [](const std::string& s) { return s.find("lost about ") != std::string::npos; });
            ASSERT_NE(told, dialogs.seen().end());
            const int seconds = std::stoi(told->substr(told->find("lost about ") + 11));
            EXPECT_NEAR(seconds, recordedSeconds - heldSeconds, 1.5) << *told;
        }
    // A server that is back (let go on, or started anew) is recorded from.
    if (std::string(row.name) != "KilledWhileRecording") recordsAgain(w);
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

INSTANTIATE_TEST_SUITE_P(Recorder, RecorderServerFaults, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
