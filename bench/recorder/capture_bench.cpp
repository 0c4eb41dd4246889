// A long capture through the engine from the sound server, beside the server's own recorder
// (parecord) on the same sound in the same run. A 16-bit ramp (every frame one more than the
// last) is played into the null output; both recorders read it back from the default input,
// and every sample that does not follow its predecessor marks lost or doubled sound.
//
// Run it beside a private server whose null output runs at the recording rate, so nothing is
// resampled and the ramp arrives exact:
//   eval "$(SUITE_PULSE_RATE=44100 scripts/private-pulse start)"
//   CAPTURE_BENCH_SECONDS=600 build/bench/recorder/capture_bench
//   scripts/private-pulse stop "$SUITE_PULSE_DIR"
#include "recorder/capture_engine.h"
#include "recorder/recorder_window.h"

#include "bench/support/run_benchmarks.h"
#include "platform/forms/app.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Plays a counting signal through the sound server and counts the breaks in what recorders bring
// back. startRamp feeds pacat through a pipe, a capture is stored as a file, and rampBreaks walks
// its samples once recording has ended. One benchmark drives the capture engine directly with
// parecord running beside it; the other drives the recorder window while its folder changes. Both
// pump forms::DoEvents every 20 ms while they record, and both read a file only after its recorder
// has been stopped.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned rate = 44100; // the engine's highest rate; stereo

// User plus system time, with the microsecond parts divided by 1e6: 2 s + 1 s and 300,000 +
// 200,000 us give 3.5.
double cpuSeconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Returns the child's pid, or -1 when it could not start. The argv pointers lead into the strings
// of `args`, which outlive the call, and the list must end in a null pointer. A `stdinFd` of 0 or
// more becomes the child's standard input; the parent's own stays as it was.
pid_t spawn(const std::vector<std::string>& args, int stdinFd = -1) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Owns the two child processes for one iteration. The destructor stops and reaps both, so neither
// plays on into later work nor stays a zombie. The test for pid > 0 matters: kill with -1 would
// signal every process it may reach, and with 0 the whole process group.
struct Ramp {
    pid_t player = -1;
    pid_t feeder = -1;
    ~Ramp() {
        for (pid_t pid : {feeder, player})
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
    }
};

// Plays the ramp into the null output from child processes, so their work is not counted here.
void startRamp(Ramp& ramp) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const pid_t player = spawn({"pacat", "--playback", "--device=suite_out", "--format=s16le",
                                "--rate=" + std::to_string(rate), "--channels=2", "--latency-msec=1000"},
                               pipeFds[0]);
    // Closed before the fork, so the feeder holds no reading end itself and its writes stop
    // succeeding once the player is gone.
    close(pipeFds[0]);
    ramp.player = player;
    const pid_t feeder = fork();
    if (feeder == 0) {
        // 4,096 stereo frames, 16,384 bytes, or about 93 ms of sound at 44,100 Hz.
        std::vector<std::uint16_t> block(2 * 4096);
        std::uint16_t next = 1; // 0 stays the silence before the ramp arrives
        for (;;) {
            for (std::size_t i = 0; i < block.size(); i += 2, ++next) {
                // After 65535 the counter wraps to 0 and is moved on to 1, so 0 never occurs
                // inside the ramp. rampBreaks makes the same step.
                if (next == 0) next = 1;
                block[i] = block[i + 1] = next;
            }
            const char* p = reinterpret_cast<const char*>(block.data());
            size_t left = block.size() * 2;
            // A pipe may take only part of a block, so the rest is offered again. A full pipe
            // blocks the write, which holds the feeder to the pace of the player.
            while (left > 0) {
                const ssize_t n = write(pipeFds[1], p, left);
                // _exit rather than exit: the forked copy must not run the exit handlers or flush
                // the stdio buffers it inherited from the benchmark.
                if (n <= 0) _exit(0);
                p += n;
                left -= static_cast<size_t>(n);
            }
        }
    }
    close(pipeFds[1]);
    ramp.feeder = feeder;
}

// Breaks in the ramp of interleaved stereo samples, from the first sound on.
long rampBreaks(const std::uint8_t* bytes, std::size_t size) {
    // Compares the left channel of each 4-byte frame with its predecessor plus one; an incomplete
    // last frame is ignored. A gap counts once whatever its length, because `last` takes the new
    // value: 5, 6, 9, 10 gives 1, and so does 5, 6, 6, 7. Silence inside the ramp counts per
    // frame: 7, 0, 0, 8 gives 3.
    long breaks = 0;
    bool started = false;
    std::uint16_t last = 0;
    for (std::size_t at = 0; at + 3 < size; at += 4) {
        // Low byte first, as s16le stores it: 0x34, 0x12 becomes 0x1234. Unsigned values let the
        // ramp run through to 65535.
        const auto left = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
        if (!started) {
            if (left == 0) continue;
            started = true;
        } else {
            std::uint16_t expect = static_cast<std::uint16_t>(last + 1);
            if (expect == 0) expect = 1;
            if (left != expect) ++breaks;
        }
        last = left;
    }
    return breaks;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Passes the engine's callbacks back to it and notes when they came. `engine` must be set before
// the window is hooked, since both overrides use it unchecked.
struct Window : recorder::CaptureWindow {
    recorder::CaptureEngine* engine = nullptr;
    Clock::time_point first{}, last{};
    std::int64_t bytesAtFirst = 0;
    void Gandu() override {
        engine->Gandu(true);
        const auto now = Clock::now();
        // A default time_point means no callback yet. The first one sets the baseline of time and
        // bytes, so the delay before sound arrives stays out of the measured rate.
        if (first == Clock::time_point{}) {
            first = now;
            bytesAtFirst = engine->dataBytes();
        }
        last = now;
    }
    void releaseToggle() override { engine->stopcapture(); }
};

void BM_CaptureBesideParecord(benchmark::State& state) {
    if (!std::getenv("PULSE_SERVER") || std::system("pactl info >/dev/null 2>&1") != 0) {
        state.SkipWithError("no sound server answers (see the comment at the top)");
        return;
    }
    const int seconds =
        std::getenv("CAPTURE_BENCH_SECONDS") ? std::atoi(std::getenv("CAPTURE_BENCH_SECONDS")) : 600;
    const auto folder =
        std::filesystem::temp_directory_path() / ("capture-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "rec");
    // Makes Q: stand for the temporary folder, so the engine's Q:\rec is the `rec` folder read
    // back below.
    setenv("TORVANE_DRIVES", ("Q=" + folder.string()).c_str(), 1);
    forms::DoEvents();

    for (auto _ : state) {
        Ramp ramp;
        startRamp(ramp);
        std::this_thread::sleep_for(std::chrono::seconds(3)); // the ramp reaches the output

        const std::string rawFile = (folder / "parecord.raw").string();
        rusage before{};
        // RUSAGE_SELF covers all threads of this process but no children, so pacat, the feeder and
        // parecord stay out of the engine's figure. Taken before the engine is built, it includes
        // the engine's setup.
        getrusage(RUSAGE_SELF, &before);
        const pid_t parecord = spawn({"parecord", "--format=s16le", "--rate=" + std::to_string(rate),
                                      "--channels=2", "--raw", "--file-format=raw", rawFile});
        (void)parecord;

        recorder::CaptureEngine engine(
            {{}, {}, [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }});
        Window window;
        window.engine = &engine;
        engine.hookwindow(&window);
        std::string sendName, recordPath;
        if (!engine.startRecording("Q:\\rec", "bench.wav", true, {true, false, false}, sendName,
                                   recordPath)) {
            state.SkipWithError("the capture did not start");
            break;
        }
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            forms::DoEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        engine.stopcapture();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);

        // SIGINT lets parecord end in good order. wait4 then both reaps it and yields its CPU
        // time, and must come before its file is read.
        kill(parecord, SIGINT);
        rusage parecordUse{};
        int status = 0;
        wait4(parecord, &status, 0, &parecordUse);

        const std::string wav = readAll((folder / "rec" / "bench.wav").string());
        const std::string raw = readAll(rawFile);
        const double elapsed = std::chrono::duration<double>(window.last - window.first).count();
        // Four bytes make a stereo frame. Over 60 s, 10,584,000 bytes are 2,646,000 frames, and 60
        // * 44,100 is the same, so engine_frames_per_clock is 1; a lower value means fewer frames
        // than the clock asks for.
        const double framesAfterFirst = static_cast<double>(engine.dataBytes() - window.bytesAtFirst) / 4;
        state.counters["seconds"] = seconds;
        state.counters["engine_breaks"] = static_cast<double>(
            rampBreaks(reinterpret_cast<const std::uint8_t*>(wav.data()) + 46, wav.size() - 46));
        // Share of one core: 6 s of CPU time in 600 s gives 1.
        state.counters["engine_cpu_pct"] = 100 * (cpuSeconds(after) - cpuSeconds(before)) / seconds;
        state.counters["engine_frames_per_clock"] = elapsed > 0 ? framesAfterFirst / (elapsed * rate) : 0;
        state.counters["parecord_breaks"] =
            static_cast<double>(rampBreaks(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
        state.counters["parecord_cpu_pct"] = 100 * cpuSeconds(parecordUse) / seconds;
    }
    std::filesystem::remove_all(folder);
}
// One iteration is fixed, or the library would choose the number of long recordings itself.
BENCHMARK(BM_CaptureBesideParecord)->Iterations(1)->Unit(benchmark::kSecond);

// The recorder window records the ramp while its folder list switches to a folder of 5,000
// recordings and back, five times; the listing must not cost sound.
void BM_BrowseWhileRecording(benchmark::State& state) {
    if (!std::getenv("PULSE_SERVER") || std::system("pactl info >/dev/null 2>&1") != 0) {
        state.SkipWithError("no sound server answers (see the comment at the top)");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path drive = fs::temp_directory_path() / ("browse-bench-" + std::to_string(getpid()));
    fs::create_directories(drive / "rec");
    fs::create_directories(drive / "many");
    for (int i = 0; i < 5000; ++i)
        std::ofstream(drive / "many" / ("recording " + std::to_string(i) + ".wav"));
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
    // The drives are read again after the variable is set, and C:\rec becomes current before the
    // window is first used; the recording is later read from that folder.
    sys::reloadDrives();
    (void)sys::ChDrive("C:");
    (void)sys::ChDir("C:\\rec");

    const auto pump = [](double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            forms::DoEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    for (auto _ : state) {
        Ramp ramp;
        startRamp(ramp);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        recorder::RecorderWindow& w = *recorder::recorderWindow;
        // Set before Check1 starts the recording: the ramp is 44,100 Hz stereo, and rampBreaks
        // needs unresampled 4-byte frames.
        w.opt44.Value(true);
        w.chkStereo.Value(forms::vbChecked);
        w.Check1.Value(forms::vbChecked);
        pump(4);
        double listing = 0;
        std::size_t listed = 0;
        for (int round = 0; round < 5; ++round) {
            // Only the switch to the large folder is timed, not the way back. ListCount, read
            // straight afterwards, shows in files_listed how many entries that call left in the
            // list.
            const auto start = Clock::now();
            (void)w.Dir1.Path("C:\\many");
            listing += std::chrono::duration<double>(Clock::now() - start).count();
            listed = static_cast<std::size_t>(w.File1.ListCount());
            pump(0.5);
            (void)w.Dir1.Path("C:\\rec");
            pump(0.5);
        }
        // Recording ends and the window is unloaded before Message.wav is read and before `ls` is
        // timed, so neither meets a running capture.
        w.Check1.Value(forms::vbUnchecked);
        forms::Unload(w);

        const auto lsStart = Clock::now();
        for (int round = 0; round < 5; ++round)
            (void)std::system(("ls -l '" + (drive / "many").string() + "' >/dev/null").c_str());
        const double ls = std::chrono::duration<double>(Clock::now() - lsStart).count();

        const std::string wav = readAll((drive / "rec" / "Message.wav").string());
        state.counters["breaks"] = static_cast<double>(
            rampBreaks(reinterpret_cast<const std::uint8_t*>(wav.data()) + 46, wav.size() - 46));
        // Mean of the five rounds in milliseconds: 0.25 s in total gives 50.
        state.counters["listing_ms"] = 1000 * listing / 5;
        state.counters["ls_l_ms"] = 1000 * ls / 5;
        state.counters["files_listed"] = static_cast<double>(listed);
    }
    fs::remove_all(drive);
}
BENCHMARK(BM_BrowseWhileRecording)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) { bench::runHeadlessBenchmarks(argc, argv); }
