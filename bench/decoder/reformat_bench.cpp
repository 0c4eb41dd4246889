// The decode-trouble window's repairs on 100 MB files: "<BR>" marks to line ends on one line with
// a mark every 76 characters, beside sed; the TEMP header in front of Base64 lines behind a short
// header, beside awk copying from the first line longer than 50 characters. Then the peak memory
// of each repair in a fresh process, for 100 MB and 1 GB, one line and many.
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "decoder/launcher/reformat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Times two repairs from the launcher against sed and awk on generated files of about 100 MB, then
// measures each repair's peak memory. The normal run creates the folder held here, fills it with
// input, runs the benchmarks, reports the peaks and deletes it. For the peaks the program is also
// started with --peak: that run does one repair on the paths in its arguments, leaves this
// variable empty and writes its peak to a file.
fs::path folder;

// Since 13 and 64 share no factor, the index passes through all 64 characters before repeating:
// group 1 starts at 7, then 20, giving "HU". No group can contain "<", so marks come only from the
// separator.
std::string groupOf(std::size_t n) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string g(76, 'A');
    for (std::size_t i = 0; i < 76; ++i) g[i] = kAlphabet[(n * 7 + i * 13) % 64];
    return g;
}

// Groups of 76 characters up to about `bytes`, each followed by `separator`.
void writeGroups(const fs::path& path, std::size_t bytes, const std::string& head,
                 const std::string& separator) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string block;
    for (std::size_t n = 0; n < 1000; ++n) block += groupOf(n) + separator;
    // Whole blocks only, so the size overshoots by less than one block, and the head is not
    // counted. With "<BR>" a block is 1000 * 80 = 80,000 bytes, and 100 MB takes 1311 of them.
    for (std::size_t done = 0; done < bytes; done += block.size()) out << block;
}

std::string path(const char* name) { return (folder / name).string(); }

void Breaks(benchmark::State& state) {
    for (auto _ : state)
        if (!decoder::writeBreakRepair(path("breaks.txt"), path("new.mim")))
            state.SkipWithError("not written");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path("breaks.txt"))));
}

void Sed(benchmark::State& state) {
    for (auto _ : state) {
        const double s = bench::runTool({"sed", "s/<BR>/\\r\\n/g", path("breaks.txt")}, {}, path("sed.out"));
        if (s < 0) state.SkipWithError("sed failed");
        state.SetIterationTime(s);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path("breaks.txt"))));
}

void Header(benchmark::State& state) {
    for (auto _ : state)
        if (!decoder::writeHeaderRepair(path("lines.txt"), path("new.mim")))
            state.SkipWithError("not written");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path("lines.txt"))));
}

void Awk(benchmark::State& state) {
    for (auto _ : state) {
        // Once a line passes 50 characters, f stays set and everything after it is printed,
        // whatever its length.
        const double s = bench::runTool({"awk", "f || length($0) > 50 { f = 1; print }", path("lines.txt")},
                                        {}, path("awk.out"));
        if (s < 0) state.SkipWithError("awk failed");
        state.SetIterationTime(s);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path("lines.txt"))));
}

BENCHMARK(Breaks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Header)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Awk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr std::size_t kMB = std::size_t(1) << 20;
// Every line here stays under 50 characters, so awk's copying starts at the first 76-character
// group.
const std::string kShortHead = "From: someone\r\nSubject: a picture\r\n\r\n";

void reportPeaks() {
    const struct {
        const char* repair;
        const char* what;
        std::size_t bytes;
        std::string head, separator;
    } runs[] = {
        {"breaks", "one line, <BR> every 76, 100 MB", 100 * kMB, "", "<BR>"},
        {"breaks", "one line, <BR> every 76, 1 GB", 1024 * kMB, "", "<BR>"},
        {"breaks", "76-character lines, 1 GB", 1024 * kMB, "", "\r\n"},
        {"header", "76-character lines, 100 MB", 100 * kMB, kShortHead, "\r\n"},
        {"header", "76-character lines, 1 GB", 1024 * kMB, kShortHead, "\r\n"},
        {"header", "one line, 1 GB", 1024 * kMB, kShortHead, ""},
    };
    for (const auto& r : runs) {
        writeGroups(path("peak.txt"), r.bytes, r.head, r.separator);
        // A process's peak never falls, so each repair gets a fresh one; otherwise earlier, larger
        // runs would hide its figure.
        const long kb = bench::childPeakKb(
            {"--peak", r.repair, path("peak.txt"), path("peak.mim"), path("peak.kb")}, path("peak.kb"));
        std::printf("peak memory of %s on %s: %ld kB\n", r.repair, r.what, kb);
        // The output can be near 1 GB, so it goes before the next input is written; peak.txt is
        // simply overwritten.
        fs::remove(path("peak.mim"));
    }
    fs::remove(path("peak.txt"));
}

} // namespace

int main(int argc, char** argv) {
    // Handled before any set-up, so the child neither makes a folder nor passes --peak to the
    // benchmark library. Five arguments plus the program name make 6.
    if (argc == 6 && std::strcmp(argv[1], "--peak") == 0) {
        const bool breaks = std::strcmp(argv[2], "breaks") == 0;
        const bool written = breaks ? decoder::writeBreakRepair(argv[3], argv[4])
                                    : decoder::writeHeaderRepair(argv[3], argv[4]);
        // Taken after the repair, so the peak includes it.
        bench::writeOwnPeakKb(argv[5]);
        return written ? 0 : 1;
    }
    // The process id keeps simultaneous runs in separate folders.
    folder = fs::temp_directory_path() / ("quellion-reformat-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    writeGroups(folder / "breaks.txt", 100 * kMB, "", "<BR>");
    writeGroups(folder / "lines.txt", 100 * kMB, kShortHead, "\r\n");
    bench::runBenchmarks(argc, argv);
    reportPeaks();
    std::error_code ec;
    // With an error code, a failed clean-up does not throw after the results are printed.
    fs::remove_all(folder, ec);
    return 0;
}
