// The copy/move window's jobs from the click to the last file written, beside the system's own
// tools on the same trees in the same run, each side followed by `sync`: a tree of 50,000 small
// files in 2,000 folders, a folder of 2,000 files of 1 MiB and one large file (2 GB, or
// COPY_MOVE_BIG_MB) copied to a fresh destination beside `cp -r`, by default and with "Disable
// Cancel" checked (second argument 1); the tree moved to a second file
// system (/dev/shm when it is one) beside `mv`; the tree killed beside `rm -r`. The Copy's
// closing pause of one second is taken off its time.
#include "bench/support/run_benchmarks.h"
#include "hub/copmov/copy_move_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/startup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Pairs each window job with a shell command doing the same work, both measured by timed() and
// reported as manual time. main builds the source trees under gDrive, which serves as drive C:,
// and sets gSecond as drive D: only when /dev/shm is another file system; an empty gSecond makes
// both move benchmarks skip. Copies leave their source intact and share it across iterations,
// while moves and kills consume theirs, so freshTree rebuilds it before each one.
fs::path gDrive, gSecond;
// Taken off the copy and the move but not the kill. It has to match the pause the window really
// makes, or the hub's times shift against those of cp and mv.
constexpr double kClosingPauseSeconds = 1.0;

void makeTree(const fs::path& root) {
    for (int top = 0; top < 50; ++top) {
        const fs::path t = root / ("t" + std::to_string(top));
        for (int sub = 0; sub < 40; ++sub) {
            // Sub 0 is the top folder itself, so each top folder gives 40 folders with its 39
            // subfolders: 50 x 40 x 25 makes 50,000 files.
            const fs::path folder = sub == 0 ? t : t / ("s" + std::to_string(sub));
            fs::create_directories(folder);
            for (int f = 0; f < 25; ++f)
                std::ofstream(folder / ("f" + std::to_string(f) + ".txt")) << "small file";
        }
    }
}

void writeMegabytes(const fs::path& file, long megabytes, long seed) {
    std::ofstream out(file, std::ios::binary);
    std::string chunk(1 << 20, '\0');
    for (long i = 0; i < megabytes; ++i) {
        // Stamps one byte in every 4096, 256 a chunk. As j is a multiple of 256, only the low byte
        // of seed + i remains: with seed 0, chunk 3 carries the value 3 at each stamp.
        for (std::size_t j = 0; j < chunk.size(); j += 4096) chunk[j] = char(seed + i + j);
        out.write(chunk.data(), std::streamsize(chunk.size()));
    }
}

void makeBig(const fs::path& file) {
    const char* mb = std::getenv("COPY_MOVE_BIG_MB");
    // Unset means 2048 MiB; text that is no number reads as 0 and gives an empty file.
    writeMegabytes(file, mb ? std::atol(mb) : 2048, 0);
}

void makeMegabyteFiles(const fs::path& folder) {
    fs::create_directories(folder);
    for (int i = 0; i < 2000; ++i) writeMegabytes(folder / ("m" + std::to_string(i) + ".bin"), 1, i);
}

void run(const std::string& command, benchmark::State& state) {
    // SkipWithError does not leave the caller, so the rest of the iteration still runs.
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
}

// Opens the window on one item of the source folder and waits for its first paint.
hub::CopyMoveWindow& openOn(const std::string& item, const std::string& destination,
                            const std::string& caption,
                            hub::CopyMoveLayout layout = hub::CopyMoveLayout::Plain, bool cancelOff = true) {
    if (!hub::copyMoveSetItems({item})) std::abort();
    // Not modal, so the call returns and the loop below can pump events until the window is
    // prepared.
    hub::copyMoveShow({.caption = caption,
                       .sourceFolder = "C:\\src",
                       .destination = destination,
                       .modal = false,
                       .layout = layout});
    while (!hub::copyMoveWindow->prepared) forms::DoEvents();
    // The move and the kill take the default, so they are measured with Cancel off only.
    hub::copyMoveWindow->Check1.Value(cancelOff ? forms::vbChecked : forms::vbUnchecked);
    return *hub::copyMoveWindow;
}

// The click has to return only once the job is done, because the clock stops after it and the
// sync. Counting the sync charges each side for data still waiting in the cache. A failed sync
// gives -1 instead of a time.
template <class Click>
double timed(Click click) {
    const auto start = std::chrono::steady_clock::now();
    click();
    if (std::system("sync") != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Folders carry a leading backslash and the single file has none; the first benchmark argument is
// the index.
const char* kItems[] = {"\\tree", "\\megabytes", "big.bin"};

void HubCopy(benchmark::State& state) {
    const std::string item = kItems[state.range(0)];
    const bool cancelOff = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(gDrive / "dst");
        fs::create_directories(gDrive / "dst");
        // Writes out the deletions above, so the timed sync does not pay for them.
        run("sync", state);
        hub::CopyMoveWindow& f =
            openOn(item, "C:\\dst", "..to C:\\dst", hub::CopyMoveLayout::Plain, cancelOff);
        const double seconds = timed([&] { f.Command1.Click(); }) - kClosingPauseSeconds;
        state.SetIterationTime(seconds);
        forms::DoEvents();
        state.ResumeTiming();
    }
    state.SetLabel(item + (cancelOff ? ", Cancel off" : ", Cancel on"));
}
// Six runs of three iterations: arguments {1, 0}, for example, copy the megabyte files with Cancel
// on.
BENCHMARK(HubCopy)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void CpR(benchmark::State& state) {
    // Steps over the leading backslash, so "\tree" becomes "tree" and "big.bin" stays whole.
    const std::string item = kItems[state.range(0)] + (kItems[state.range(0)][0] == '\\' ? 1 : 0);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(gDrive / "dst");
        fs::create_directories(gDrive / "dst");
        run("sync", state);
        const std::string command =
            "cp -r '" + (gDrive / "src" / item).string() + "' '" + (gDrive / "dst").string() + "/'";
        state.SetIterationTime(timed([&] { run(command, state); }));
        state.ResumeTiming();
    }
    state.SetLabel(item);
}
BENCHMARK(CpR)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tree made afresh in the source folder before each move or kill.
void freshTree(benchmark::State& state) {
    fs::remove_all(gDrive / "src" / "moving");
    makeTree(gDrive / "src" / "moving");
    // Clears what the last move left, so the next one meets no existing folder. The kill
    // benchmarks come here too, even without a second file system.
    if (!gSecond.empty()) fs::remove_all(gSecond / "moving");
    run("sync", state);
}

void HubMoveToSecondFileSystem(benchmark::State& state) {
    // Within one file system a move can be a mere rename, which would copy nothing.
    if (gSecond.empty()) return state.SkipWithError("no second file system");
    for (auto _ : state) {
        state.PauseTiming();
        freshTree(state);
        hub::CopyMoveWindow& f = openOn("\\moving", "D:\\", "..to the d: drive");
        state.SetIterationTime(timed([&] { f.Command2.Click(); }) - kClosingPauseSeconds);
        forms::DoEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(HubMoveToSecondFileSystem)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void Mv(benchmark::State& state) {
    if (gSecond.empty()) return state.SkipWithError("no second file system");
    for (auto _ : state) {
        state.PauseTiming();
        freshTree(state);
        const std::string command =
            "mv '" + (gDrive / "src" / "moving").string() + "' '" + gSecond.string() + "/'";
        state.SetIterationTime(timed([&] { run(command, state); }));
        state.ResumeTiming();
    }
}
BENCHMARK(Mv)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void HubKill(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshTree(state);
        hub::CopyMoveWindow& f = openOn("\\moving", "\\", "Kill all these files", hub::CopyMoveLayout::Kill);
        // No closing pause is taken off here, unlike for the copy and the move.
        state.SetIterationTime(timed([&] { f.Command8.Click(); }));
        forms::DoEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(HubKill)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void RmR(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshTree(state);
        // The measured time includes starting the shell and rm.
        const std::string command = "rm -r '" + (gDrive / "src" / "moving").string() + "'";
        state.SetIterationTime(timed([&] { run(command, state); }));
        state.ResumeTiming();
    }
}
BENCHMARK(RmR)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gDrive = fs::temp_directory_path() / "copy_move_engine_bench_c";
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "Program Files" / "Torvane 2009" / "system");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    struct stat here {
    }, shm{};
    // Differing device numbers show that the two paths lie on separate file systems.
    if (::stat(gDrive.c_str(), &here) == 0 && ::stat("/dev/shm", &shm) == 0 && here.st_dev != shm.st_dev) {
        gSecond = fs::path("/dev/shm") / "copy_move_engine_bench_d";
        fs::remove_all(gSecond);
        fs::create_directories(gSecond);
        setenv("TORVANE_DRIVES", ("D=" + gSecond.string()).c_str(), 1);
    }
    makeTree(gDrive / "src" / "tree");
    makeMegabyteFiles(gDrive / "src" / "megabytes");
    makeBig(gDrive / "src" / "big.bin");

    const hub::HomeDirs dirs = hub::prepareHome();
    hub::state().windowsDir = dirs.windowsDir;
    hub::state().homeDir = dirs.homeDir;
    hub::state().rootDir = dirs.rootDir;

    bench::runHeadlessBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    // /dev/shm is held in memory, so a tree left there would go on taking up RAM.
    if (!gSecond.empty()) fs::remove_all(gSecond);
    return 0;
}
