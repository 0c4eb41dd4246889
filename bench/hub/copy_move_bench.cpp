// The copy/move window's first paint, from show to the totals written, over a tree of 50,000
// small files in 2,000 folders and over one folder of 10,000 subfolders, beside `du -sb` of the
// same trees in the same run. Folders per second of the two trees show whether the walk stays
// linear as a folder gets wide.
#include "bench/support/run_benchmarks.h"
#include "hub/copmov/copy_move_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/startup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path gDrive;

struct Tree {
    const char* name;
    int folders;
    int files;
};
// 50 folders of 39 subfolders each (2,000 folders) with 25 files each; one folder of 10,000
// subfolders holding a file each. Each tree is one item of the job.
constexpr Tree kTrees[] = {{"deep", 2001, 50000}, {"wide", 10001, 10000}};

void makeTrees() {
    for (int top = 0; top < 50; ++top) {
        const fs::path t = gDrive / "deep" / ("t" + std::to_string(top));
        for (int sub = 0; sub < 40; ++sub) {
            const fs::path folder = sub == 0 ? t : t / ("s" + std::to_string(sub));
            fs::create_directories(folder);
            for (int f = 0; f < 25; ++f)
                std::ofstream(folder / ("f" + std::to_string(f) + ".txt")) << "small file";
        }
    }
    for (int i = 0; i < 10000; ++i) {
        const fs::path folder = gDrive / "wide" / ("w" + std::to_string(i));
        fs::create_directories(folder);
        std::ofstream(folder / "one.txt") << "x";
    }
}

void FirstPaint(benchmark::State& state) {
    const Tree& tree = kTrees[state.range(0)];
    for (auto _ : state) {
        if (!hub::copyMoveSetItems({std::string("\\") + tree.name})) state.SkipWithError("items refused");
        hub::copyMoveShow(
            {.caption = "..to the c: drive", .sourceFolder = "C:\\", .destination = "C:\\", .modal = false});
        while (!hub::copyMoveWindow->prepared) forms::DoEvents();
        if (hub::copyMoveWindow->copyTotal != tree.files) state.SkipWithError("totals wrong");
        state.PauseTiming();
        (void)hub::copyMoveWindow.unload();
        forms::DoEvents();
        state.ResumeTiming();
    }
    state.SetLabel(tree.name);
    state.counters["folders/s"] =
        benchmark::Counter(tree.folders, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void DuSb(benchmark::State& state) {
    const Tree& tree = kTrees[state.range(0)];
    const std::string command = "du -sb '" + (gDrive / tree.name).string() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("du failed");
    state.SetLabel(tree.name);
    state.counters["folders/s"] =
        benchmark::Counter(tree.folders, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DuSb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    gDrive = fs::temp_directory_path() / "copy_move_bench_c";
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "Program Files" / "Torvane 2009" / "system");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    makeTrees();

    const hub::HomeDirs dirs = hub::prepareHome();
    hub::state().windowsDir = dirs.windowsDir;
    hub::state().homeDir = dirs.homeDir;
    hub::state().rootDir = dirs.rootDir;

    bench::runHeadlessBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    return 0;
}
