// Whatever the sound server, the disk or another process does, the recorder stays up and
// answers at once, says what failed, and changes no file that was there before unless a
// recording really began. One row a fault, each on a fresh window; faults a stand-in cannot
// make come from the real thing: no server behind the real input, a lock held by a child
// process, a folder really deleted, a file size limit for a full disk.
#include "tests/recorder/recorder_window_fixture.h"
#include "tests/recorder/wav_reading.h"
#include "tests/support/busy_sound_server.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

using namespace recorder;
using namespace forms::testing;
using recorder_test::u32At;
namespace fs = std::filesystem;

namespace {

// While it lives, this thread does without the privileges that let root write into any folder,
// so that a read-only folder is read-only for a test run as root too.
class WithoutOverride {
public:
    WithoutOverride() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER);
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutOverride() {
        if (active_) (void)syscall(SYS_capset, &header_, saved_);
    }
    WithoutOverride(const WithoutOverride&) = delete;
    WithoutOverride& operator=(const WithoutOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// Another process holding a lock on a folder until it is told to let go.
class FolderLocker {
public:
    explicit FolderLocker(const std::string& folder) {
        int locked[2], release[2];
        if (pipe(locked) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            ::close(locked[0]);
            ::close(release[1]);
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(1);
            (void)!::write(locked[1], "l", 1);
            char c;
            (void)!::read(release[0], &c, 1); // until the test closes its end
            _exit(0);
        }
        ::close(locked[1]);
        ::close(release[0]);
        char c = 0;
        holding_ = pid_ > 0 && ::read(locked[0], &c, 1) == 1;
        ::close(locked[0]);
        release_ = release[1];
    }
    ~FolderLocker() { letGo(); }
    FolderLocker(const FolderLocker&) = delete;
    FolderLocker& operator=(const FolderLocker&) = delete;
    bool holding() const { return holding_; }
    // Still holding the lock: the process has not ended.
    bool stillHolding() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    void letGo() {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

// Files may grow to `bytes` while it lives, as on a disk that is full beyond them.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// A sound server that takes the connection and never answers, as a stopped one does.
class StalledServer {
public:
    explicit StalledServer(const std::string& socketPath) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 8) == 0;
    }
    ~StalledServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    StalledServer(const StalledServer&) = delete;
    StalledServer& operator=(const StalledServer&) = delete;
    bool listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
};

class RecorderFaults;

struct Fault {
    const char* name;
    // Makes the fault before the toggle is pressed; what it returns undoes it when it goes.
    std::function<std::shared_ptr<void>(RecorderFaults&)> before;
    // Made while recording, between the buffers; empty for none.
    std::function<std::shared_ptr<void>(RecorderFaults&)> whileRecording;
    const char* message; // some words of the one message the fault brings
    bool records;        // a recording begins
    bool offered;        // Play and Send are offered after it (a recording is there)
};

class RecorderFaults : public recorder_test::RecorderWindowTest, public ::testing::WithParamInterface<Fault> {
public:
    std::string folder() const { return driveC + "/rec"; }
    std::string scratchFolder() const { return scratch; }
    void loseSoundServer() { device->lose(); }
    std::string recording() const { return folder() + "/Message.wav"; }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        if (fs::is_directory(folder()))
            for (const auto& e : fs::directory_iterator(folder()))
                all.push_back(e.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
    std::unique_ptr<CaptureEngine> otherRecorder;
};

std::shared_ptr<void> nothing(RecorderFaults&) { return nullptr; }

template <class T, class... A>
std::shared_ptr<void> holding(A&&... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
}

// The environment variable as it was, back when it goes.
struct SavedVariable {
    explicit SavedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;
    ~SavedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

// The window records from the real input (the mixer stays a stand-in).
void useRealInput() {
    recorder::setRecorderDevices(
        {{},
         [] { return std::make_unique<wave::FakeCaptureMixer>(std::make_shared<wave::FakeMixerState>()); }});
}

const Fault kFaults[] = {
    {"NoSoundServer",
     [](RecorderFaults&) {
         // The real input, with no server where it looks.
         useRealInput();
         return holding<SavedVariable>("PULSE_SERVER", "unix:/nonexistent/native");
     },
     {},
     "No sound server answers",
     false,
     false},
    {"StalledSoundServer",
     [](RecorderFaults& t) {
         // The real input, with a server that takes the connection and never answers.
         useRealInput();
         struct Stall {
             explicit Stall(const std::string& path)
                 : server(path), variable("PULSE_SERVER", ("unix:" + path).c_str()) {}
             StalledServer server;
             SavedVariable variable;
         };
         auto stall = std::make_shared<Stall>(t.scratchFolder() + "/stalled-native");
         EXPECT_TRUE(stall->server.listening());
         return std::shared_ptr<void>(stall);
     },
     {},
     "No sound server answers",
     false,
     false},
    {"SoundServerBusyForGood",
     [](RecorderFaults& t) {
         // The real input, with a server whose queue of connections stays full.
         useRealInput();
         struct Busy {
             explicit Busy(const std::string& path)
                 : server(path, {}), variable("PULSE_SERVER", ("unix:" + path).c_str()) {}
             suite_test::BusySoundServer server;
             SavedVariable variable;
         };
         auto busy = std::make_shared<Busy>(t.scratchFolder() + "/busy-native");
         EXPECT_TRUE(busy->server.full());
         return std::shared_ptr<void>(busy);
     },
     {},
     "No sound server answers",
     false,
     false},
    {"SoundServerGoneWhileRecording", nothing,
     [](RecorderFaults& t) {
         t.loseSoundServer();
         return std::shared_ptr<void>();
     },
     "The sound server went away", true, true},
    {"FolderLockedByAnotherProcess",
     [](RecorderFaults& t) {
         auto locker = std::make_shared<FolderLocker>(t.folder());
         EXPECT_TRUE(locker->holding());
         return std::shared_ptr<void>(locker);
     },
     {},
     "Another program has locked this folder",
     false,
     false},
    {"FolderDeletedWhileRecording", nothing,
     [](RecorderFaults& t) {
         fs::remove_all(t.folder());
         return std::shared_ptr<void>();
     },
     "could not be kept: C:\\rec\\Message.wav is gone: its folder C:\\rec was deleted", true, false},
    {"ReadOnlyFolder",
     [](RecorderFaults& t) {
         fs::permissions(t.folder(), fs::perms::owner_read | fs::perms::owner_exec);
         struct Undo {
             std::string folder;
             WithoutOverride privileges;
             ~Undo() { fs::permissions(folder, fs::perms::owner_all); }
         };
         return holding<Undo>(t.folder());
     },
     {},
     "Failed to create WAV file",
     false,
     false},
    {"DiskFullAtTheStart",
     [](RecorderFaults&) { return holding<FileSizeLimit>(0); },
     {},
     "Failed To Create RIFF CHUNK",
     false,
     false},
    {"DiskFullWhileRecording", nothing,
     [](RecorderFaults& t) { return holding<FileSizeLimit>(fs::file_size(t.recording()) + 100); },
     "File too large", true, true},
    {"ASecondRecorder",
     [](RecorderFaults& t) {
         CaptureServices services;
         services.makeDevice = [] {
             return std::make_unique<wave::FakeWaveInput>(std::make_shared<wave::FakeWaveState>());
         };
         t.otherRecorder = std::make_unique<CaptureEngine>(services);
         std::string send, path;
         EXPECT_TRUE(t.otherRecorder->startRecording("C:\\rec", "Message.wav", false, {}, send, path));
         return std::shared_ptr<void>();
     },
     {},
     "Another recording is being made into this file",
     false,
     false},
};

TEST_P(RecorderFaults, StaysUpSaysWhatFailedAndKeepsEarlierFiles) {
    const Fault& fault = GetParam();
    writeFile(recording(), "RIFF an earlier recording nobody saved");
    auto undo = fault.before(*this);
    const std::string earlier = readFile(recording());
    const auto namesBefore = names();
    RecorderWindow& w = window();
    if (!fault.whileRecording) dialogs.expectMessage(fault.message);
    click(w.Check1); // returns at once: a locker still holds its lock afterwards
    if (std::string(fault.name) == "FolderLockedByAnotherProcess") {
        EXPECT_TRUE(static_cast<FolderLocker*>(undo.get())->stillHolding());
    }
    EXPECT_EQ(w.Check1.Value() == forms::vbChecked, fault.records);
    EXPECT_EQ(w.Label2.Visible(), fault.records);
    if (fault.records) {
        device->fill(2);
        device->dispatch();
        dialogs.expectMessage(fault.message);
        auto during = fault.whileRecording(*this);
        device->fill(2);
        device->dispatch();
        // A failed write releases the toggle by itself.
        if (w.Check1.Value() == forms::vbChecked) click(w.Check1);
    }
    if (!fault.records) {
        EXPECT_EQ(names(), namesBefore); // nothing left behind
        EXPECT_EQ(readFile(recording()), earlier);
    }
    undo.reset();
    if (otherRecorder) otherRecorder->stopcapture();

    // Back to idle, offering what is there.
    EXPECT_NE(w.Check1.Value(), forms::vbChecked);
    EXPECT_EQ(w.Check1.Caption(), "Start Recording");
    EXPECT_FALSE(w.Label2.Visible());
    EXPECT_TRUE(w.Frame1.Enabled());
    EXPECT_EQ(w.Command1.Enabled(), fault.offered);
    EXPECT_EQ(w.Command2.Enabled(), fault.offered);
    EXPECT_FALSE(w.cmdSave.Enabled());
    if (fault.offered) {
        // What was recorded before the fault, whole buffers only, with its sizes written.
        const std::string b = readFile(recording());
        ASSERT_GE(b.size(), 46u + 2 * 2204);
        EXPECT_EQ((b.size() - 46) % 2204, 0u);
        EXPECT_EQ(u32At(b, 42), b.size() - 46);
        EXPECT_EQ(u32At(b, 4), b.size() - 8);
        EXPECT_EQ(names(), std::vector<std::string>{"Message.wav"});
    }
    // The window still answers: a second try after the fault has gone records.
    if (fs::is_directory(folder()) && !fault.records &&
        std::string(fault.name).find("SoundServer") == std::string::npos) {
        record(1);
        EXPECT_EQ(u32At(readFile(recording()), 42), 2204u);
    }
}

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

INSTANTIATE_TEST_SUITE_P(Recorder, RecorderFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             return std::string(info.param.name);
                         });

// Play, Send and a double click never hand on a recording a recorder is still making; once it
// is complete they do.
using recorder_test::RecorderWindowTest;

TEST_F(RecorderWindowTest, PlayAndSendWaitForARecordingToBeComplete) {
    RecorderWindow& w = window();
    record(1);
    w.Text2.Text("true");
    CaptureServices services;
    auto otherDevice = std::make_shared<wave::FakeWaveState>();
    services.makeDevice = [otherDevice] { return std::make_unique<wave::FakeWaveInput>(otherDevice); };
    CaptureEngine other(services);
    std::string send, path;
    ASSERT_TRUE(other.startRecording("C:\\rec", "Message.wav", false, {}, send, path));
    otherDevice->fill(3);
    otherDevice->dispatch();
    w.File1.Refresh();
    ASSERT_EQ(w.File1.ListCount(), 1);
    w.File1.ListIndex(0);
    const std::function<void()> handOns[] = {[&] { click(w.Command1); }, [&] { click(w.Command2); },
                                             [&] { w.File1.DblClick(); }};
    for (const auto& handOn : handOns) {
        dialogs.expectMessage(kStillRecordingMessage + "C:\\rec\\Message.wav");
        handOn();
    }
    EXPECT_FALSE(w.cmdSave.Enabled()); // Play did not play
    other.stopcapture();
    click(w.Command1);
    EXPECT_EQ(opened(), driveC + "/rec/Message.wav\n");
}

// Asked to end while recording into a folder that has gone, the recorder ends without a box
// nobody would answer.
TEST_F(RecorderWindowTest, AnEndSignalAsksNothingWhenTheRecordingIsLost) {
    RecorderWindow& w = window();
    click(w.Check1);
    device->fill(2);
    device->dispatch();
    fs::remove_all(driveC + "/rec");
    w.closeForEndSignal(); // an unexpected message box fails the test
    EXPECT_FALSE(recorderWindow.isLoaded());
}

} // namespace

namespace {

// Play on a desktop with no program for WAV files: the opener's refusal is told in a box, and
// Save stays off, as the recording was not heard.
TEST_F(RecorderWindowTest, PlayWithNoProgramForTheRecordingSaysSoAndKeepsSaveOff) {
    RecorderWindow& w = window();
    record(1);
    writeFile(scratch + "/bin/xdg-open", "#!/bin/sh\necho \"xdg-open: no method available\" >&2\nexit 3\n");
    std::filesystem::permissions(scratch + "/bin/xdg-open", std::filesystem::perms::owner_all);
    w.cmdSave.Enabled(false);
    dialogs.expectMessage("because no program on this desktop opens .wav files.");
    click(w.Command1);
    EXPECT_FALSE(w.cmdSave.Enabled());

    // An opener that says so only after a while (outside a desktop session it tries its list of
    // programs first): Save, on while it works, goes off again with its answer.
    writeFile(scratch + "/bin/xdg-open", "#!/bin/sh\nsleep 1.5\nexit 3\n");
    std::filesystem::permissions(scratch + "/bin/xdg-open", std::filesystem::perms::owner_all);
    dialogs.expectMessage("because no program on this desktop opens .wav files.");
    click(w.Command1);
    for (int i = 0; i < 1000 && !dialogs.allAnswered(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        forms::testing::settle();
    }
    EXPECT_TRUE(dialogs.allAnswered()) << "the late answer was never shown";
    EXPECT_FALSE(w.cmdSave.Enabled());
}

} // namespace
