// The chooser's yEnc writer on a 1 GB file of random bytes, beside `uuenview -y` on the same file
// in the same run; the wide and the plain loop in memory on one core; the writer's peak memory
// for 100 MB and 1 GB in a fresh process. Then the chooser opening a folder of 100,000 files
// (File1 and its mirror List1 filled), beside `ls -1` of the same folder.
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "decoder/chooser/chooser_window.h"
#include "decoder/chooser/yenc_encoder.h"
#include "decoder/launcher/program.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMB = std::size_t(1) << 20;
constexpr int kFiles = 100000;
// Set in main before the benchmarks run, since path() builds on it. The --peak child never sets it
// and takes full paths from its arguments.
fs::path folder;

std::string path(const char* name) { return (folder / name).string(); }

// Writes whole 1 MB blocks, so bytes should be a multiple of kMB: one byte more than 100 MB would
// give 101 blocks. The fixed seed repeats the same content in each run.
void writeRandom(const fs::path& p, std::size_t bytes) {
    std::ofstream out(p, std::ios::binary);
    std::mt19937_64 gen(42);
    std::vector<std::uint64_t> block(kMB / 8);
    for (std::size_t done = 0; done < bytes; done += kMB) {
        for (auto& w : block) w = gen();
        out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(kMB));
    }
}

void YencFile(benchmark::State& state) {
    for (auto _ : state) {
        const decoder::EncodeResult r =
            decoder::writeYencFile(path("random.bin"), path("random.ync"), "random.bin");
        if (r.outcome != decoder::EncodeOutcome::Done) state.SkipWithError(r.reason.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path("random.bin"))));
}

void Uuenview(benchmark::State& state) {
    for (auto _ : state) {
        const double s = bench::runTool({"uuenview", "-y", path("random.bin")}, {}, path("uuenview.out"));
        if (s < 0) state.SkipWithError("uuenview failed");
        state.SetIterationTime(s);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path("random.bin"))));
}

// In memory: the encoding alone, 64 MB of random bytes.
template <bool Wide>
void Loop(benchmark::State& state) {
    std::string data(64 * kMB, '\0');
    std::mt19937_64 gen(7);
    for (std::size_t i = 0; i + 8 <= data.size(); i += 8) {
        const std::uint64_t w = gen();
        std::memcpy(&data[i], &w, 8);
    }
    // Sized once, before timing, for the longest output the input can give, so the loop measures
    // encoding without allocation.
    std::vector<char> out(decoder::yencEncodedBound(data.size()));
    for (auto _ : state) {
        // Back to 0 for each pass, so all passes break their lines at the same places and do equal
        // work.
        int column = 0;
        const auto* in = reinterpret_cast<const std::uint8_t*>(data.data());
        benchmark::DoNotOptimize(Wide ? decoder::encodeYencWide(in, data.size(), out.data(), column)
                                      : decoder::encodeYencPlain(in, data.size(), out.data(), column));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void OpenFolder(benchmark::State& state) {
    decoder::ChooserWindow& w = *decoder::chooserWindow;
    for (auto _ : state) {
        // Moving to the root first, off the clock, makes the next Path call a real change of
        // folder that has to fill the lists again.
        state.PauseTiming();
        (void)w.Dir1.Path("C:\\");
        state.ResumeTiming();
        (void)w.Dir1.Path("C:\\big");
        // Pending events are handled inside the measured time, before the two counts are checked.
        forms::DoEvents();
        if (w.File1.ListCount() != kFiles || w.List1.ListCount() != kFiles) state.SkipWithError("not filled");
    }
    // The count is per iteration; the library multiplies it by the iterations and divides by the
    // time. Five passes in 2 seconds would show 250,000 files/s.
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

void LsOne(benchmark::State& state) {
    for (auto _ : state) {
        const double s = bench::runTool({"ls", "-1", (folder / "c" / "big").string()});
        if (s < 0) state.SkipWithError("ls failed");
        state.SetIterationTime(s);
    }
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(YencFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Uuenview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Loop<true>)->Name("WideLoop")->Unit(benchmark::kMillisecond);
BENCHMARK(Loop<false>)->Name("PlainLoop")->Unit(benchmark::kMillisecond);
// UseRealTime bases files/s on wall-clock time, which makes it comparable with the time measured
// for ls.
BENCHMARK(OpenFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(LsOne)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Each size is encoded in a child process, because this one's peak already includes the
// benchmarks. The child leaves its figure in peak.kb, and peak.bin is overwritten for the second
// size.
void reportPeaks() {
    for (const std::size_t mb : {std::size_t(100), std::size_t(1024)}) {
        writeRandom(path("peak.bin"), mb * kMB);
        const long kb = bench::childPeakKb({"--peak", path("peak.bin"), path("peak.ync"), path("peak.kb")},
                                           path("peak.kb"));
        std::printf("peak memory of the yEnc writer on %zu MB: %ld kB\n", mb, kb);
        fs::remove(path("peak.ync"));
    }
    fs::remove(path("peak.bin"));
}

} // namespace

int main(int argc, char** argv) {
    // The child's branch: the program name and four arguments make five. It comes before all
    // setup, so the child creates no folders or windows that would add to its peak.
    if (argc == 5 && std::strcmp(argv[1], "--peak") == 0) {
        const decoder::EncodeResult r = decoder::writeYencFile(argv[2], argv[3], "peak.bin");
        bench::writeOwnPeakKb(argv[4]);
        return r.outcome == decoder::EncodeOutcome::Done ? 0 : 1;
    }
    folder = fs::temp_directory_path() / ("quellion-chooser-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "c" / "big");
    fs::create_directories(folder / "c" / "Program Files" / "Torvane 2009" / "system");
    for (int i = 0; i < kFiles; ++i)
        std::ofstream(folder / "c" / "big" / ("file" + std::to_string(i) + ".txt"));
    writeRandom(folder / "random.bin", 1024 * kMB);
    // Maps C: to the c subfolder, so C:\big in OpenFolder is the folder LsOne lists. It is set
    // before the program and its window are used. The 0 on the next line keeps a Qt platform the
    // user has already chosen.
    setenv("TORVANE_DRIVE_C", (folder / "c").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    decoder::Program program;
    program.session.programDir = "C:\\Program Files\\Torvane 2009\\system";
    program.session.suiteRoot = "C:\\Program Files\\Torvane 2009";
    decoder::useProgram(&program);

    bench::runHeadlessBenchmarks(argc, argv);
    // The window is unloaded while its program is still current; the program is then detached
    // before it is destroyed at the end of main.
    forms::Unload(*decoder::chooserWindow);
    decoder::useProgram(nullptr);
    // Needs the work folder, so it runs before the removal, whose error_code form does not throw
    // if something cannot be deleted.
    reportPeaks();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
