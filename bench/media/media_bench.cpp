// How soon sound starts: the time from "open" (then "play") to the first sample heard at the
// private sound server's output, for a WAV, an MP3 and a MIDI file, beside paplay of the same
// WAV started as a fresh process; and the cost of one "status position". Run it beside the
// private server (eval "$(scripts/private-pulse start)"); it refuses to run without one.
#include "bench/support/run_benchmarks.h"
#include "bench/support/sound_ear.h"
#include "platform/media/mci.h"
#include "tests/platform/media/media_fixtures.h"

#include <QApplication>

#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Handed to posix_spawnp so that paplay inherits this process's environment, including any setting
// there that says which sound server to use.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

fs::path gFolder;

using Ear = bench::SoundEar;

// Points at the Ear that lives in main. It is set before the benchmarks run and stays valid until
// they end, since main runs them itself.
Ear* gEar = nullptr;

// Each round opens the file under the alias b, plays it and closes it again, so the next round can
// use the same alias. The play command is sent only if the open succeeded.
void FirstSound(benchmark::State& state, const std::string& file, const std::string& type) {
    for (auto _ : state) {
        gEar->quiet();
        // Taken before the open, so the delay covers opening the file as well as starting to play
        // it.
        const auto start = Clock::now();
        if (media::mciSend("open \"" + file + "\" type " + type + " alias b").error != 0 ||
            media::mciSend("play b").error != 0) {
            state.SkipWithError("the file did not play");
            return;
        }
        const double delay = gEar->soundAfter(start);
        (void)media::mciSend("close all");
        // A negative delay means no sound came. It is tested after the close, so the device is
        // closed in that case too.
        if (delay < 0) {
            state.SkipWithError("nothing was heard");
            return;
        }
        // The delay is in seconds, which is what SetIterationTime takes; 0.05 shows as 50 ms in
        // the table.
        state.SetIterationTime(delay);
    }
}

void Paplay(benchmark::State& state) {
    const std::string file = (gFolder / "tone.wav").string();
    for (auto _ : state) {
        gEar->quiet();
        // The clock starts before the spawn, so the cost of creating the process and loading
        // paplay is part of the figure.
        const auto start = Clock::now();
        pid_t pid = 0;
        char* argv[] = {const_cast<char*>("paplay"), const_cast<char*>(file.c_str()), nullptr};
        // posix_spawnp looks paplay up in PATH and returns an error number rather than -1, hence
        // the test against 0.
        if (posix_spawnp(&pid, "paplay", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("paplay did not start");
            return;
        }
        const double delay = gEar->soundAfter(start);
        // The tone lasts three seconds, so the player is stopped as soon as the delay is known.
        // The waitpid then collects it, without which each round would leave a dead process
        // behind.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (delay < 0) {
            state.SkipWithError("nothing was heard");
            return;
        }
        state.SetIterationTime(delay);
    }
}

// The file is opened and set playing once, outside the loop, so each iteration costs one status
// command and its reply. DoNotOptimize keeps the call's result in use.
void StatusPosition(benchmark::State& state) {
    (void)media::mciSend("open \"" + (gFolder / "tone.wav").string() + "\" type waveaudio alias b");
    (void)media::mciSend("play b");
    char reply[30];
    for (auto _ : state)
        benchmark::DoNotOptimize(media::mciSendStringA("status b position", reply, sizeof reply));
    (void)media::mciSend("close all");
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which reads the platform as it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    gFolder = fs::temp_directory_path() / "media_bench";
    fs::create_directories(gFolder);
    const std::string wav = (gFolder / "tone.wav").string(), mp3 = (gFolder / "tone.mp3").string(),
                      mid = (gFolder / "tone.mid").string();
    // The order matters: ffmpeg makes the MP3 from the WAV that sox has just written, so both hold
    // the same three-second tone. If sox fails, ffmpeg is not run.
    if (!media_test::runTool(
            "sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "3", "sine", "440"}) ||
        !media_test::runTool("ffmpeg", {"-v", "error", "-i", wav, "-y", mp3})) {
        std::fprintf(stderr, "media_bench: sox and ffmpeg are needed to make the files\n");
        return 1;
    }
    std::ofstream(mid, std::ios::binary) << media_test::midiFile(3000, 0);
    Ear ear;
    if (!ear.ok()) {
        std::fprintf(stderr, "media_bench: no sound server; start scripts/private-pulse first\n");
        return 1;
    }
    gEar = &ear;
    // The first open of the process.
    const auto coldStart = Clock::now();
    // Timed by hand before the benchmarks, because a process has only one first open; the rows
    // below are measured after it and leave out whatever that first open alone costs.
    if (media::mciSend("open \"" + wav + "\" type waveaudio alias b").error == 0 &&
        media::mciSend("play b").error == 0)
        std::printf("first sound of the process: %.0f ms\n", ear.soundAfter(coldStart) * 1000);
    (void)media::mciSend("close all");
    // With manual time the rows show only the delays passed to SetIterationTime, so the wait for
    // quiet and the closing are not counted.
    benchmark::RegisterBenchmark("FirstSound/wav", FirstSound, wav, "waveaudio")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("FirstSound/mp3", FirstSound, mp3, "MPEGVideo")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("FirstSound/midi", FirstSound, mid, "sequencer")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("FirstSound/paplay_wav", Paplay)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    // No manual time or fixed count here: the library times the loop itself and picks the number
    // of iterations.
    benchmark::RegisterBenchmark("StatusPosition", StatusPosition)->Unit(benchmark::kMicrosecond);
    bench::runBenchmarks(argc, argv);
    fs::remove_all(gFolder);
    return 0;
}
