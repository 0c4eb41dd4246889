// The merges and the splitter of the merge panel beside the system's tools on the same files in
// the same run: the yEnc merge of a 100-part posting (1 GB, or PART_MERGE_MB) beside `cat` of
// the parts; the binary merge of a 2 GB file's pieces (or 2 x PART_MERGE_MB) beside `cat` of the
// pieces; its split beside `split -b` at the same size, and a 300 MB file's at the piece size the
// hub offers; the text merge of 100 MB beside `cat`, in
// the hub's form and in the decoder program's line form. The yEnc merge checks each part's
// CRC-32 and size as it copies (the decoder program's merge page runs the same merge).
// Outputs are removed before each run: replacing an existing file flushes it to the disk first,
// which `cat` never does (PART_MERGE_REPLACE=1 keeps them, to time the replacing case).
#include "bench/support/run_benchmarks.h"
#include "common/part_merge/file_splitter.h"
#include "common/part_merge/text_merge.h"
#include "common/part_merge/yenc_merge.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path gRoot;
constexpr int kParts = 100;
constexpr std::int64_t kPieceSize = 100 << 20;

long megabytes() {
    const char* mb = std::getenv("PART_MERGE_MB");
    return mb ? std::atol(mb) : 1024;
}

std::string path(const std::string& name) { return (gRoot / name).string(); }

// A fresh output, unless the replacing case is timed.
void clear(const std::string& name) {
    if (!std::getenv("PART_MERGE_REPLACE")) fs::remove(path(name));
}

template <class F>
double timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void shell(const std::string& command, benchmark::State& state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
}

// A data line of yEnc text: 128 characters with an escape now and then.
std::string dataLine(long n) {
    std::string line(128, 'a');
    for (int i = 0; i < 128; ++i) line[i] = char('0' + (n * 31 + i * 7) % 70);
    line[(n * 13) % 120] = '=';
    return line + "\r\n";
}

void makePosting() {
    const long lines = megabytes() * 1024 * 1024 / 130 / kParts;
    for (int p = 1; p <= kParts; ++p) {
        std::ofstream out(path("part" + std::to_string(p)), std::ios::binary);
        out << "Subject: big.bin (" << p << "/" << kParts << ")\r\n\r\n=ybegin part=" << p
            << " total=" << kParts << " line=128 size=1 name=big.bin\r\n=ypart begin=1 end=2\r\n";
        std::string block;
        for (long l = 0; l < lines; ++l) block += dataLine(l + p);
        out << block << "=yend size=1 part=" << p << "\r\n";
    }
}

void makeFile(const std::string& name, long mb) {
    std::ofstream out(path(name), std::ios::binary);
    std::string chunk(1 << 20, '\0');
    for (long i = 0; i < mb; ++i) {
        for (std::size_t j = 0; j < chunk.size(); j += 4096) chunk[j] = char(i + j);
        out.write(chunk.data(), std::streamsize(chunk.size()));
    }
}

std::vector<part_merge::ListedFile> files(const std::string& prefix, int count, int from = 1) {
    std::vector<part_merge::ListedFile> listed;
    for (int i = from; i < from + count; ++i) {
        const std::string name = prefix + std::to_string(i);
        listed.push_back({name, path(name)});
    }
    return listed;
}

std::string catCommand(const std::vector<part_merge::ListedFile>& listed, const std::string& out) {
    std::string command = "cat";
    for (const auto& f : listed) command += " '" + f.hostPath + "'";
    return command + " > '" + path(out) + "'";
}

void YencMerge(benchmark::State& state) {
    const auto parts = files("part", kParts);
    for (auto _ : state) {
        clear("merged.txt");
        state.SetIterationTime(timed([&] {
            if (!part_merge::mergeYencParts(parts, path("merged.txt"), "merged.txt").outcome.ok())
                state.SkipWithError("merge failed");
        }));
    }
}
BENCHMARK(YencMerge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void CatParts(benchmark::State& state) {
    const std::string command = catCommand(files("part", kParts), "cat.txt");
    for (auto _ : state) state.SetIterationTime(timed([&] { shell(command, state); }));
}
BENCHMARK(CatParts)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void TextMerge(benchmark::State& state) {
    const auto parts = files("part", kParts / 10); // about a tenth of the posting
    for (auto _ : state)
        state.SetIterationTime(timed([&] {
            if (!part_merge::mergeText(parts, path("text.txt"), "text.txt").ok())
                state.SkipWithError("failed");
        }));
}
BENCHMARK(TextMerge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void LineMerge(benchmark::State& state) {
    const auto parts = files("part", kParts / 10);
    part_merge::TextMergeOptions lineForm;
    lineForm.cutLineEndBlanks = false;
    for (auto _ : state)
        state.SetIterationTime(timed([&] {
            if (!part_merge::mergeText(parts, path("lines.txt"), "lines.txt", lineForm).ok())
                state.SkipWithError("failed");
        }));
}
BENCHMARK(LineMerge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void CatText(benchmark::State& state) {
    const std::string command = catCommand(files("part", kParts / 10), "cat.txt");
    for (auto _ : state) state.SetIterationTime(timed([&] { shell(command, state); }));
}
BENCHMARK(CatText)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void Split(benchmark::State& state) {
    for (auto _ : state) {
        for (int k = 1; k <= 30; ++k) clear(part_merge::pieceName("big.bin", k));
        state.SetIterationTime(timed([&] {
            const auto result = part_merge::splitIntoPieces(
                {"big.bin", path("big.bin")}, kPieceSize, [](const std::string& name) { return path(name); });
            if (!result.outcome.ok()) state.SkipWithError("split failed");
        }));
    }
}
BENCHMARK(Split)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void SplitB(benchmark::State& state) {
    const std::string command =
        "split -b " + std::to_string(kPieceSize) + " '" + path("big.bin") + "' '" + path("sys.") + "'";
    for (auto _ : state) state.SetIterationTime(timed([&] { shell(command, state); }));
}
BENCHMARK(SplitB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 300 MB file at the size the hub's split question offers, beside `split -b` at that size.
constexpr std::int64_t kOfferedPieceSize = 1400000;
constexpr long kMidSizeMb = 300;

void SplitAtOfferedSize(benchmark::State& state) {
    for (auto _ : state) {
        for (int k = 1; fs::exists(path(part_merge::pieceName("mid.bin", k))); ++k)
            clear(part_merge::pieceName("mid.bin", k));
        state.SetIterationTime(timed([&] {
            const auto result =
                part_merge::splitIntoPieces({"mid.bin", path("mid.bin")}, kOfferedPieceSize,
                                            [](const std::string& name) { return path(name); });
            if (!result.outcome.ok()) state.SkipWithError("split failed");
        }));
    }
}
BENCHMARK(SplitAtOfferedSize)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void SplitBAtOfferedSize(benchmark::State& state) {
    const std::string command = "split -b " + std::to_string(kOfferedPieceSize) + " '" + path("mid.bin") +
                                "' '" + path("midsys.") + "'";
    for (auto _ : state) state.SetIterationTime(timed([&] { shell(command, state); }));
}
BENCHMARK(SplitBAtOfferedSize)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<part_merge::ListedFile> pieceFiles() {
    std::vector<part_merge::ListedFile> listed;
    for (int k = 1; fs::exists(path(part_merge::pieceName("big.bin", k))); ++k)
        listed.push_back({part_merge::pieceName("big.bin", k), path(part_merge::pieceName("big.bin", k))});
    return listed;
}

void BinaryMerge(benchmark::State& state) {
    const auto pieces = pieceFiles();
    for (auto _ : state) {
        clear("joined.bin");
        state.SetIterationTime(timed([&] {
            if (!part_merge::joinFiles(pieces, part_merge::JoinMode::Pieces, path("joined.bin"), "joined.bin")
                     .ok())
                state.SkipWithError("join failed");
        }));
    }
}
BENCHMARK(BinaryMerge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void CatPieces(benchmark::State& state) {
    const std::string command = catCommand(pieceFiles(), "catjoined.bin");
    for (auto _ : state) state.SetIterationTime(timed([&] { shell(command, state); }));
}
BENCHMARK(CatPieces)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gRoot = fs::temp_directory_path() / ("part-merge-bench-" + std::to_string(::getpid()));
    fs::create_directories(gRoot);
    makePosting();
    makeFile("big.bin", 2 * megabytes());
    makeFile("mid.bin", kMidSizeMb);
    bench::runBenchmarks(argc, argv);
    fs::remove_all(gRoot);
}
