#include "recorder/capture_engine.h"

#include "platform/wave/fake_wave_input.h"
#include "tests/recorder/wav_reading.h"
#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace recorder;
using recorder_test::rampBreak;
using recorder_test::u16At;
using recorder_test::u32At;
using wave::Result;
using wave::WaveCall;

namespace {

// Stands in for the recorder window: its toggle and its buffer-returned handler.
struct TestWindow : CaptureWindow {
    // Not owned. make() sets it, and it is stale between an engine.reset() and the next make().
    CaptureEngine* engine = nullptr;
    // make() does not put this back to true, so after a release a later recording in the same test
    // appends nothing unless the test raises it again.
    bool toggleDown = true;
    int releases = 0;
    // The engine tells the window that a buffer came back, and the window calls straight back into
    // the engine with the toggle's state, which decides whether the sound is appended.
    void Gandu() override { engine->Gandu(toggleDown); }
    // Called by the engine when a recording has to end by itself. The stop therefore runs nested
    // inside the engine's own handling of a buffer or of a lost input, and the count shows that it
    // happens once.
    void releaseToggle() override {
        ++releases;
        toggleDown = false;
        engine->stopcapture();
    }
};

class CaptureEngineTest : public suite_test::SuiteTest {
protected:
    // The recording folder has to exist beforehand: a start in a missing folder is refused.
    void SetUp() override {
        SuiteTest::SetUp();
        std::filesystem::create_directories(driveC + "/rec");
    }

    // The write function is copied here, so a test has to set fileWrite before the engine is made.
    // The device and duringMessage are read through the fixture at the time of each call and may
    // change later.
    void make() {
        CaptureServices services;
        services.makeDevice = [this] { return std::make_unique<wave::FakeWaveInput>(device); };
        services.fileWrite = fileWrite;
        services.message = [this](const std::string& text) {
            // The text is noted first, then duringMessage plays what happens while the message box
            // is still open.
            messages.push_back(text);
            if (duringMessage) duringMessage();
        };
        engine = std::make_unique<CaptureEngine>(services);
        window.engine = engine.get();
        engine->hookwindow(&window);
    }

    // Makes an engine only when there is none. A second start() in a test thus reuses the engine
    // and what it remembers; a test that needs new services or a clean engine resets it first.
    bool start(RateButtons rates = {}, bool stereo = false, const std::string& folder = "C:\\rec") {
        if (!engine) make();
        return engine->startRecording(folder, "Message.wav", stereo, rates, sendName, recordPath);
    }
    // Reads the file as it is on disk, also in the middle of a recording.
    std::string file() { return readFile(driveC + "/rec/Message.wav"); }
    // The names in the recording folder.
    std::vector<std::string> folderNames() {
        // Lists every name, including those that begin with a dot, so a leftover working file
        // shows. The order of a directory listing is not fixed, hence the sort.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(driveC + "/rec"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The state is shared with the device the engine owns, so its calls can still be counted once
    // the engine has closed that device.
    std::shared_ptr<wave::FakeWaveState> device = std::make_shared<wave::FakeWaveState>();
    // While this is empty the engine writes to the file normally.
    wave::RiffWriter::WriteFunction fileWrite;
    std::function<void()> duringMessage;
    std::vector<std::string> messages;
    std::unique_ptr<CaptureEngine> engine;
    TestWindow window;
    std::string sendName, recordPath;
};

// A write that fails with `error` once `budget` bytes have gone through, and on every later call.
wave::RiffWriter::WriteFunction failingAfter(std::int64_t budget, int error) {
    // The budget is shared because a std::function may be copied; each copy has to draw on the
    // same remaining bytes.
    auto left = std::make_shared<std::int64_t>(budget);
    return [left, error](int fd, const void* data, size_t size) -> ssize_t {
        if (*left <= 0) {
            errno = error;
            return -1;
        }
        // The write that crosses the limit is a short one, not a failure: with 1000 bytes left, a
        // write of 2204 returns 1000, and the next call fails.
        const size_t n = std::min<size_t>(size, static_cast<size_t>(*left));
        const ssize_t done = ::write(fd, data, n);
        if (done > 0) *left -= done;
        return done;
    };
}

// Checks each header field against the chosen rate. A mono buffer holds about a tenth of a second:
// 11025 samples of 2 bytes are 22050 bytes a second, a tenth is 2205, and whole samples make it
// 2204.
TEST_F(CaptureEngineTest, HeaderAndSizesForEachRate) {
    struct Case {
        RateButtons rates;
        bool stereo;
        std::uint32_t rate;
        std::int32_t bufferBytes;
    };
    const Case cases[] = {
        {{false, true, false}, false, 11025, 2204},
        {{false, false, true}, false, 22050, 4410},
        {{true, false, false}, false, 44100, 8820},
        {{true, true, true}, false, 44100, 8820}, // the 44100 Hz button is tested first
        {{false, true, false}, true, 11025, 8820},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + (c.stereo ? " stereo" : " mono"));
        // The older file is longer than any recording made here, so bytes left over from it would
        // show in the size.
        writeFile(driveC + "/rec/Message.wav", std::string(100000, 'x')); // an older recording
        device = std::make_shared<wave::FakeWaveState>();
        // Without the reset, start() would keep the engine and the state of the previous case.
        engine.reset();
        ASSERT_TRUE(start(c.rates, c.stereo));
        EXPECT_EQ(engine->bufferBytes, c.bufferBytes);
        EXPECT_EQ(sendName, "Message.wav");
        EXPECT_EQ(recordPath, "C:\\rec\\Message.wav");
        device->fill(2);
        device->dispatch();
        engine->stopcapture();

        const std::string b = file();
        const std::uint16_t channels = c.stereo ? 2 : 1;
        const std::uint32_t data = 2 * static_cast<std::uint32_t>(c.bufferBytes);
        // The 46 bytes are 12 for RIFF and WAVE, 8 for the fmt chunk's head, 18 for the format and
        // 8 for the data chunk's head. The RIFF size leaves out its own first 8 bytes, hence 38
        // plus the data.
        ASSERT_EQ(b.size(), 46 + data);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(u32At(b, 4), 38 + data);
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32At(b, 16), 18u);
        EXPECT_EQ(u16At(b, 20), 1);
        EXPECT_EQ(u16At(b, 22), channels);
        EXPECT_EQ(u32At(b, 24), c.rate);
        EXPECT_EQ(u32At(b, 28), c.rate * 2 * channels);
        EXPECT_EQ(u16At(b, 32), 2 * channels);
        EXPECT_EQ(u16At(b, 34), 16);
        EXPECT_EQ(u16At(b, 36), 18); // the extra size counts the record itself
        EXPECT_EQ(b.substr(38, 4), "data");
        EXPECT_EQ(u32At(b, 42), data);
        // -1 means the samples run on without a break from one buffer to the next.
        EXPECT_EQ(rampBreak(b), -1);
    }
}

// The sizes in the header are brought up to date as buffers are appended, not just at the stop, so
// the file is readable at any moment after the first buffer.
TEST_F(CaptureEngineTest, PlaceholderSizesUntilTheFirstBufferThenCurrentOnes) {
    ASSERT_TRUE(start());
    std::string b = file();
    ASSERT_EQ(b.size(), 46u); // no lead-in of silence
    EXPECT_EQ(u32At(b, 4), 0u);
    // Before the first buffer the data size is a placeholder and does not describe the file, which
    // holds no samples yet.
    EXPECT_EQ(u32At(b, 42), 18u);

    device->fill(3);
    device->dispatch();
    b = file(); // still recording: the sizes already count what was appended
    EXPECT_EQ(u32At(b, 42), 3u * 2204);
    EXPECT_EQ(u32At(b, 4), 38u + 3 * 2204);
    engine->stopcapture();

    // The next recording's RIFF placeholder is the size the last one ended with.
    ASSERT_TRUE(start());
    // The same engine is used again, so the last size carries over: 38 + 3 * 2204 = 6650.
    EXPECT_EQ(u32At(file(), 4), 38u + 3 * 2204);
    EXPECT_EQ(u32At(file(), 42), 18u);
}

// One notification collects every buffer that is done, and the later ones find nothing;
// dispatch(1) delivers a single one. The engine has ten buffers, so after eight, four more are the
// ninth, the tenth, the first and the second, and they have to be written in that order.
TEST_F(CaptureEngineTest, ScriptedRunsKeepTheDevicesOrder) {
    struct Run {
        const char* name;
        std::function<void(wave::FakeWaveState&)> script;
        std::uint32_t dataBytes;
    };
    const Run runs[] = {
        {"one notification per buffer",
         [](auto& d) {
             d.fill(5);
             d.dispatch();
         },
         5 * 2204},
        {"several buffers at one notification, later ones find nothing",
         [](auto& d) {
             d.fill(4);
             d.dispatch(1);
             d.dispatch();
         },
         4 * 2204},
        {"buffers straddling the wrap at one notification",
         [](auto& d) {
             d.fill(8);
             d.dispatch();
             d.fill(4);
             d.dispatch(1);
             d.fill(10);
             d.dispatch(1);
         },
         22 * 2204},
        {"a notification with no buffer done",
         [](auto& d) {
             d.pending = 2;
             d.dispatch();
         },
         0},
        {"done buffers and the partly filled one at stop",
         [](auto& d) {
             d.fill(10);
             d.dispatch(1);
             d.fill(2);
             d.fillPartly(1000);
         },
         12 * 2204 + 1000},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        device = std::make_shared<wave::FakeWaveState>();
        engine.reset();
        ASSERT_TRUE(start());
        run.script(*device);
        // The stop also collects what no notification has delivered: in the last run two whole
        // buffers and 1000 bytes of a third, which makes 12 * 2204 + 1000 = 27448.
        engine->stopcapture();
        const std::string b = file();
        EXPECT_EQ(u32At(b, 42), run.dataBytes);
        EXPECT_EQ(b.size(), 46 + run.dataBytes);
        EXPECT_EQ(rampBreak(b), -1);
        // Notifications the reset caused come after the stop and change nothing.
        device->dispatch();
        EXPECT_EQ(file(), b);
        EXPECT_TRUE(messages.empty());
    }
}

// The notifications still arrive, but with the toggle up their sound is dropped and the file stays
// at its header.
TEST_F(CaptureEngineTest, NothingIsAppendedWhileTheToggleIsUp) {
    ASSERT_TRUE(start());
    window.toggleDown = false;
    device->fill(2);
    device->dispatch();
    EXPECT_EQ(file().size(), 46u);
}

TEST_F(CaptureEngineTest, StartWhileRecordingChangesNothing) {
    ASSERT_TRUE(start());
    const auto calls = device->calls.size();
    // The answer is still true, since a recording is running, but no device call is made: a second
    // open would disturb the one in progress.
    EXPECT_EQ(engine->startcapture(), vbTrue);
    EXPECT_EQ(device->calls.size(), calls);
}

// A start that cannot record says why, leaves the earlier recording as it was, no new file
// behind and nothing open; releasing the toggle then finds nothing to release.
TEST_F(CaptureEngineTest, ARefusedStartTouchesNoFile) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::string message;
        int deviceCloses; // the device was opened and is closed again
    };
    // The byte counts are where each header part begins: RIFF at 0, the fmt chunk at 12, the
    // format at 20, the data chunk at 38. A budget of that size lets the earlier parts through and
    // fails that one.
    const auto writesFailAfter = [this](std::int64_t bytes) {
        return [this, bytes] { fileWrite = failingAfter(bytes, EIO); };
    };
    // The close counts show the order of a start: the header is written before the device is
    // opened, and the recording takes its final name only after the device has started. That is
    // why the folder in the way costs one close and the header faults none.
    const Case cases[] = {
        {"RIFF chunk", writesFailAfter(0), "Failed To Create RIFF CHUNK", 0},
        {"fmt chunk", writesFailAfter(12), "Failed To Create FMT CHUNK", 0},
        {"format", writesFailAfter(20), "Could Not Write wformat", 0},
        {"data chunk", writesFailAfter(38), "Failed To Create DATA CHUNK", 0},
        {"no sound server", [this] { device->failNext(WaveCall::Open, Result::NoDriver); },
         wave::errorText(6), 0},
        {"device cannot start", [this] { device->failNext(WaveCall::Start, Result::Error); },
         wave::errorText(1), 1},
        {"a folder where the recording should be",
         [this] {
             std::filesystem::remove(driveC + "/rec/Message.wav");
             std::filesystem::create_directories(driveC + "/rec/Message.wav");
         },
         "Failed to create WAV file", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(driveC + "/rec");
        std::filesystem::create_directories(driveC + "/rec");
        const std::string earlier = "RIFF an earlier recording nobody saved";
        writeFile(driveC + "/rec/Message.wav", earlier);
        messages.clear();
        // The previous case's write fault is removed here, before the next fault is set.
        fileWrite = {};
        device = std::make_shared<wave::FakeWaveState>();
        engine.reset();
        // The fault comes after the new device and the engine's reset, as it scripts that device
        // or the write function the next make() copies.
        c.fault();
        const auto before = folderNames();
        EXPECT_FALSE(start());
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        // Comparing all the names also catches a working file left behind, which a look at the
        // recording alone would miss.
        EXPECT_EQ(folderNames(), before);
        if (std::filesystem::is_regular_file(driveC + "/rec/Message.wav")) {
            EXPECT_EQ(file(), earlier);
        }
        EXPECT_FALSE(engine->fileOpen());
        EXPECT_FALSE(engine->deviceOpen());
        EXPECT_FALSE(device->open);
        EXPECT_EQ(engine->recording, vbFalse);
        EXPECT_EQ(device->count(WaveCall::Close), c.deviceCloses);
        EXPECT_TRUE(sendName.empty());
        engine->stopcapture(); // releasing the toggle finds nothing to release
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(folderNames(), before);
    }
    messages.clear();
    engine.reset();
    fileWrite = {};
    // With no folder to write into, even the first file cannot be created, and the message is the
    // same as for a name that cannot be taken.
    EXPECT_FALSE(start({}, false, "C:\\no such folder"));
    EXPECT_EQ(messages, std::vector<std::string>{"Failed to create WAV file"});
}

TEST_F(CaptureEngineTest, ARunEndedWhileAStartsMessageIsUpLeavesNothingAfterTheNextStart) {
    // Ended at each step of a start: with the header written, while the "no sound server"
    // message is up, and once the recording took its name. What it had not named goes when
    // the window closes, or else at the next start.
    struct Case {
        const char* name;
        bool closesFirst; // the program closed its window (an end signal) before it ended
        bool soundServerMissing;
    } const cases[] = {
        {"killed while the message is up", false, true},
        {"ended by a signal while the message is up", true, true},
        {"killed while recording", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(driveC + "/rec");
        std::filesystem::create_directories(driveC + "/rec");
        // Output still buffered here would otherwise be copied into the child along with the rest
        // of its memory.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        // The child ends by SIGKILL on every path, so no destructor or test teardown runs there
        // and the folder stays just as the run left it.
        if (child == 0) {
            engine.reset();
            device = std::make_shared<wave::FakeWaveState>();
            if (c.soundServerMissing) device->failNext(WaveCall::Open, Result::NoDriver);
            duringMessage = [&] {
                // Stands for the window closing: it drops the file that has not yet taken its
                // name, before the process dies.
                if (c.closesFirst) engine->dropUnplacedRecording();
                ::raise(SIGKILL);
            };
            (void)start();
            ::raise(SIGKILL);
        }
        ::waitpid(child, nullptr, 0);
        // A recording that got under way has already taken its name, so no working file is left
        // beside it.
        if (!c.soundServerMissing) {
            EXPECT_EQ(folderNames(), std::vector<std::string>{"Message.wav"});
        }
        // The child has been waited for, so its run has ended and its working file may be removed.
        wave::RiffWriter::clearEndedRuns(driveC + "/rec"); // as the next start does
        const auto names = folderNames();
        EXPECT_TRUE(std::none_of(names.begin(), names.end(),
                                 [](const std::string& n) { return n.starts_with(".recording-"); }));
    }
}

// One buffer of ten is left out and the recording runs on the other nine, without a second
// message.
TEST_F(CaptureEngineTest, ABufferThatCannotBePreparedIsLeftOutOnce) {
    device->failNext(WaveCall::Prepare, Result::NoMemory, 1, 3); // buffer 3
    ASSERT_TRUE(start());
    EXPECT_EQ(messages, std::vector<std::string>{wave::errorText(7)});
    EXPECT_EQ(device->queue.size(), 9u);
    for (int round = 0; round < 3; ++round) {
        device->fill(9);
        device->dispatch();
    }
    engine->stopcapture();
    // Three rounds of nine buffers give 27, and the order holds across the gap in the ring.
    EXPECT_EQ(u32At(file(), 42), 27u * 2204);
    EXPECT_EQ(rampBreak(file()), -1);
    // Only the buffers that were prepared are released again.
    EXPECT_EQ(device->count(WaveCall::Unprepare), 9);
}

TEST_F(CaptureEngineTest, ARequeueFailureShowsFailedOnceAndRecordingGoesOn) {
    // The last argument is the number of calls let through first: ten queue the buffers at the
    // start, and the eleventh is the first requeue.
    device->failNext(WaveCall::AddBuffer, Result::Error, 1, 10); // the first requeue
    ASSERT_TRUE(start());
    int notificationsDuringBox = 0;
    // Runs inside the message, so the engine is entered again while it is still handling the first
    // buffer. Those nine buffers have to follow that one in the file.
    duringMessage = [&] {
        // The device goes on returning buffers while the box is open.
        notificationsDuringBox += device->fill(9);
        device->dispatch();
    };
    device->fill(1);
    device->dispatch();
    // The callback would fill the device again at any further message, and it refers to a local
    // variable of this test.
    duringMessage = nullptr;
    EXPECT_EQ(messages, std::vector<std::string>{"Failed"});
    EXPECT_EQ(notificationsDuringBox, 9);
    device->fill(9);
    device->dispatch();
    engine->stopcapture();
    EXPECT_EQ(messages.size(), 1u);
    // One buffer before the box, nine during it and nine after make 19; the buffer that failed to
    // requeue does not come back.
    EXPECT_EQ(u32At(file(), 42), 19u * 2204);
    EXPECT_EQ(rampBreak(file()), -1);
}

// The second stop finds everything released and makes no further device call. Ten unprepares match
// the ten buffers.
TEST_F(CaptureEngineTest, StopReleasesEachHandleOnce) {
    ASSERT_TRUE(start());
    engine->stopcapture();
    engine->stopcapture();
    EXPECT_EQ(device->count(WaveCall::Open), 1);
    EXPECT_EQ(device->count(WaveCall::Reset), 1);
    EXPECT_EQ(device->count(WaveCall::Stop), 1);
    EXPECT_EQ(device->count(WaveCall::Unprepare), 10);
    EXPECT_EQ(device->count(WaveCall::Close), 1);
    EXPECT_FALSE(device->open);
    EXPECT_FALSE(engine->fileOpen());
    EXPECT_TRUE(messages.empty());
}

TEST_F(CaptureEngineTest, FullDiskKeepsWholeBuffersAndEndsTheCaptureOnce) {
    // Room for the header, two buffers and only part of the third. What was written of that third
    // one has to be cut off again.
    fileWrite = failingAfter(46 + 2 * 2204 + 1000, ENOSPC); // the third buffer does not fit
    ASSERT_TRUE(start());
    device->fill(3);
    device->dispatch(1);
    EXPECT_EQ(messages, std::vector<std::string>{"Disk full"});
    EXPECT_EQ(window.releases, 1);
    EXPECT_EQ(engine->recording, vbFalse);
    EXPECT_FALSE(engine->fileOpen());
    // Buffers that come back after the forced stop bring neither a second message nor more data.
    device->fill(3);
    device->dispatch();
    EXPECT_EQ(messages.size(), 1u);

    const std::string b = file();
    ASSERT_EQ(b.size(), 46u + 2 * 2204);
    EXPECT_EQ(u32At(b, 42), 2u * 2204);
    EXPECT_EQ(u32At(b, 4), 38u + 2 * 2204);
    EXPECT_EQ(rampBreak(b), -1);
}

// The same on a real file system that fills up: a 64 KiB memory file system where the test
// may mount one.
TEST_F(CaptureEngineTest, FullFileSystemKeepsWholeBuffers) {
    const std::string folder = driveC + "/rec";
    // Mounting needs root. The mount covers the folder, so it has to be in place before the start
    // creates its file there.
    if (geteuid() != 0 ||
        std::system(("mount -t tmpfs -o size=64k tmpfs '" + folder + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_TRUE(start());
    // Sixty buffers are 132240 bytes, about twice what the 65536 of the file system can hold, so
    // it fills up during the rounds.
    for (int round = 0; round < 6; ++round) {
        device->fill(10);
        device->dispatch();
    }
    // Read before the unmount, since the contents go with it. The checks come after it, so that a
    // failed one does not leave the mount behind.
    const std::string b = file();
    (void)std::system(("umount '" + folder + "'").c_str());
    EXPECT_EQ(messages, std::vector<std::string>{"Disk full"});
    EXPECT_EQ(window.releases, 1);
    ASSERT_GT(b.size(), 46u + 10 * 2204);
    // Where the disk fills is not fixed, so the test asks only for whole buffers and for sizes
    // that match the file.
    EXPECT_EQ((b.size() - 46) % 2204, 0u);
    EXPECT_EQ(u32At(b, 42), b.size() - 46);
    EXPECT_EQ(u32At(b, 4), b.size() - 8);
    EXPECT_EQ(rampBreak(b), -1);
}

// The sound server going away ends the recording with what it holds, whole, and says so once.
TEST_F(CaptureEngineTest, ALostInputEndsTheRecordingWithWhatItHolds) {
    ASSERT_TRUE(start());
    device->fill(3);
    device->dispatch();
    // The loss itself releases the toggle and closes both the file and the device; the test never
    // calls a stop.
    device->lose();
    EXPECT_EQ(messages, std::vector<std::string>{kInputLostMessage});
    EXPECT_EQ(window.releases, 1);
    EXPECT_FALSE(engine->fileOpen());
    EXPECT_FALSE(engine->deviceOpen());
    device->lose(); // a closed device says nothing more
    EXPECT_EQ(messages.size(), 1u);
    const std::string b = file();
    EXPECT_EQ(b.size(), 46u + 3 * 2204);
    EXPECT_EQ(u32At(b, 42), 3u * 2204);
    EXPECT_EQ(u32At(b, 4), b.size() - 8);
}

// An input that delivered less sound than the time it ran (a server that stalled) is told once
// the file is complete, with about how much was lost; the file stays as recorded. A lost input
// says its own message only, and a next recording that kept up says nothing.
TEST_F(CaptureEngineTest, ARecordingThatLostSoundIsToldAndKeptAsRecorded) {
    ASSERT_TRUE(start());
    device->fill(2);
    device->dispatch();
    // Set before the stop, which is when the shortfall is looked at and told.
    device->missingMs = 5400;
    engine->stopcapture();
    EXPECT_EQ(messages, std::vector<std::string>{soundLostMessage(5400, "C:\\rec\\Message.wav")});
    EXPECT_NE(messages[0].find("lost about 5 seconds"), std::string::npos);
    // Both hold at once: sound is missing, yet the file is kept.
    EXPECT_TRUE(engine->soundLost());
    EXPECT_TRUE(engine->kept());
    EXPECT_EQ(u32At(file(), 42), 2u * 2204);

    messages.clear();
    ASSERT_TRUE(start());
    device->fill(1);
    device->dispatch();
    // missingMs is still 5400 here, so this also shows that the lost input's message takes the
    // place of the one about missing sound.
    device->lose();
    EXPECT_EQ(messages, std::vector<std::string>{kInputLostMessage});

    messages.clear();
    device->missingMs = 0;
    ASSERT_TRUE(start());
    engine->stopcapture();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(engine->soundLost());
    // The seconds are rounded to the nearest: 5400 ms is told as 5 seconds, 700 ms as 1.
    EXPECT_NE(soundLostMessage(700, "x").find("about 1 second of sound"), std::string::npos);
}

TEST_F(CaptureEngineTest, OtherWriteErrorsShowTheirOwnText) {
    // The budget is spent by the header, so the very first buffer fails.
    fileWrite = failingAfter(46, EIO);
    ASSERT_TRUE(start());
    device->fill(1);
    device->dispatch();
    EXPECT_EQ(messages, std::vector<std::string>{std::strerror(EIO)});
    // The data size is 0 and not the placeholder 18: ending the recording writes the true sizes
    // even when nothing was appended.
    EXPECT_EQ(u32At(file(), 42), 0u);
}

TEST_F(CaptureEngineTest, AKilledRecorderLeavesAFileThatPlaysUpToItsLastBuffer) {
    if (std::system("command -v soxi >/dev/null 2>&1") != 0) GTEST_SKIP() << "soxi is not installed";
    // The pipe tells the parent when the child has appended its buffers, so the kill never comes
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        make();
        if (!start()) _exit(1);
        device->fill(7);
        device->dispatch();
        (void)!write(ready[1], "k", 1);
        // The child neither stops the engine nor returns, so what is on disk comes from the
        // recording alone.
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // and fail the test instead of hanging.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    const std::string path = driveC + "/rec/Message.wav";
    ASSERT_EQ(file().size(), 46u + 7 * 2204);
    FILE* soxi = popen(("soxi -s '" + path + "' 2>&1").c_str(), "r");
    ASSERT_NE(soxi, nullptr);
    char line[128] = {};
    ASSERT_NE(fgets(line, sizeof line, soxi), nullptr);
    pclose(soxi);
    // soxi -s prints the number of samples; at 2 bytes each, mono, seven buffers hold 7714.
    EXPECT_EQ(std::atol(line), 7 * 2204 / 2) << line;
}

// A recording never replaces a file another recording is writing, whether the other recorder is
// in this process or another: the second is refused before anything is touched, and the first
// goes on to a whole file. Once the first is complete, the name is free again.
TEST_F(CaptureEngineTest, ASecondRecorderNeverWritesTheFileBeingRecorded) {
    ASSERT_TRUE(start());
    device->fill(3);
    device->dispatch();
    const std::string before = file();
    ASSERT_EQ(before.size(), 46u + 3 * 2204);

    // The second recorder has a device state of its own, so only the file can be the cause of its
    // refusal.
    CaptureServices services;
    std::vector<std::string> otherMessages;
    services.makeDevice = [] {
        return std::make_unique<wave::FakeWaveInput>(std::make_shared<wave::FakeWaveState>());
    };
    services.message = [&](const std::string& text) { otherMessages.push_back(text); };
    CaptureEngine other(services);
    std::string otherSend, otherPath;
    EXPECT_FALSE(other.startRecording("C:\\rec", "Message.wav", false, {}, otherSend, otherPath));
    EXPECT_TRUE(other.heldByAnother());
    ASSERT_EQ(otherMessages.size(), 1u);
    EXPECT_EQ(otherMessages[0], kHeldByAnotherMessage + "C:\\rec\\Message.wav");
    EXPECT_EQ(file(), before);

    // Another process is kept out the same way.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CaptureEngine inChild(services);
        std::string a, b;
        // The exit code tells the outcomes apart: 0 for refused because another holds the file, 1
        // for a start that went through, 2 for a refusal with another cause. _exit keeps the child
        // out of the parent's test teardown.
        _exit(inChild.startRecording("C:\\rec", "Message.wav", false, {}, a, b) ? 1
              : inChild.heldByAnother()                                         ? 0
                                                                                : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // These buffers are delivered before the toggle goes up, since buffers that arrive after it
    // are not appended.
    device->fill(2);
    device->dispatch();
    window.toggleDown = false;
    engine->stopcapture();
    const std::string whole = file();
    ASSERT_EQ(whole.size(), 46u + 5 * 2204);
    EXPECT_EQ(whole.substr(46, 3 * 2204), before.substr(46)); // the first buffers as they were
    // The search starts past the file's own tag, so a second header anywhere later would be found.
    EXPECT_EQ(whole.find("RIFF", 4), std::string::npos);      // one header
    EXPECT_EQ(u32At(whole, 4), whole.size() - 8);

    // The refused engine is used again without being rebuilt: a refusal leaves it able to start,
    // and the stop has freed the name.
    EXPECT_TRUE(other.startRecording("C:\\rec", "Message.wav", false, {}, otherSend, otherPath));
    EXPECT_FALSE(other.heldByAnother());
    other.stopcapture();
}

} // namespace
