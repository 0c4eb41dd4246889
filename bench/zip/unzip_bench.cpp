// The unzip call beside Debian's unzip, same run, same archives: listing an archive of about
// 27,000 real files (some 200 MB, made by Debian's zip from /usr) through codes 1 and 2 against
// "unzip -l"; extracting it all through code 8 into an empty folder against "unzip -q -o -d"; one
// 1 GB deflated entry against unzip; and the peak memory of an extraction at two entry sizes.
// UNZIP_BENCH_DIR picks the file system the work goes to (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "bench/support/zip_archives.h"
#include "common/unzip_calls.h"
#include "platform/system/drives.h"
#include "platform/zip/unzip_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t treeFiles = 27000;
constexpr std::uint64_t treeBytes = 200'000'000;
constexpr std::uint64_t largestFile = 1'000'000;

std::string workDir() {
    static const std::string dir = bench::workFolder("UNZIP_BENCH_DIR", "unzip-bench");
    return dir;
}

// The archive of real files: regular files under /usr until the count or the size is reached.
const std::string& treeArchive() {
    static const std::string archive = [] {
        const std::string list = workDir() + "/files.txt", path = workDir() + "/tree.zip";
        std::ofstream names(list);
        std::size_t count = 0;
        std::uint64_t bytes = 0;
        std::error_code ec;
        for (const char* top : {"/usr/share", "/usr/lib", "/usr/include"}) {
            for (auto it =
                     fs::recursive_directory_iterator(top, fs::directory_options::skip_permission_denied, ec);
                 !ec && it != fs::recursive_directory_iterator() && count < treeFiles && bytes < treeBytes;
                 it.increment(ec)) {
                if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
                const std::string name = it->path().string();
                const std::uint64_t size = it->file_size(ec);
                // Files of every size but the largest, so the count comes before the size limit.
                if (ec || size > largestFile || name.find('\n') != std::string::npos) continue;
                names << name << '\n';
                ++count;
                bytes += size;
            }
        }
        names.close();
        if (bench::runTool({"zip", "-q", "-@", path}, list) < 0) return std::string();
        return path;
    }();
    return archive;
}

const std::string& bigArchive() {
    static const std::string archive = bench::makeBigArchive(workDir());
    return archive;
}

zipio::UnzipResult open(zipio::UnzipLibrary& library, zipio::UnzipRecords& r, const std::string& archive) {
    common::resetunzipcmd(r.command, r.strings, r.status);
    r.strings.set(zipio::UnzipField::ArchivePath, sys::toWindowsPath(archive));
    r.item.preset();
    r.command.setFunction(zipio::UnzipFunction::Open);
    return library.call(r);
}

// Every entry's name through codes 1 and 2.
std::vector<std::string> listNames(zipio::UnzipLibrary& library, zipio::UnzipRecords& r,
                                   const std::string& archive) {
    std::vector<std::string> names;
    if (open(library, r, archive) != zipio::UnzipResult::Ok) return names;
    const std::int32_t count = r.command.entryCount();
    names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        r.command.setFunction(zipio::UnzipFunction::NextEntry);
        if (library.call(r) != zipio::UnzipResult::Ok) break;
        names.push_back(r.item.name());
    }
    return names;
}

// Extracts every entry through code 8, as many names a call as the item list holds.
bool extractAll(const std::string& archive, const std::string& destination) {
    zipio::UnzipLibrary library;
    zipio::UnzipRecords r;
    const std::vector<std::string> names = listNames(library, r, archive);
    bool ok = !names.empty();
    std::size_t next = 0;
    while (next < names.size()) {
        std::string list;
        while (next < names.size() && list.size() + names[next].size() + 3 <=
                                          zipio::UnzipStrings::widthOf(zipio::UnzipField::ItemList))
            list += (list.empty() ? "\"" : " \"") + names[next++] + "\"";
        if (list.empty()) ++next; // a name too long for the list on its own
        common::resetunzipcmd(r.command, r.strings, r.status);
        r.strings.set(zipio::UnzipField::ArchivePath, sys::toWindowsPath(archive));
        r.strings.set(zipio::UnzipField::ItemList, list);
        r.strings.set(zipio::UnzipField::Destination, sys::toWindowsPath(destination));
        r.command.setEntryIndex(-1);
        r.command.setFunction(zipio::UnzipFunction::Extract);
        ok = library.call(r) == zipio::UnzipResult::Ok && ok;
    }
    return ok;
}

void BM_List_Ours(benchmark::State& state) {
    const std::string& archive = treeArchive();
    std::size_t entries = 0;
    for (auto _ : state) {
        zipio::UnzipLibrary library;
        zipio::UnzipRecords r;
        entries = listNames(library, r, archive).size();
        if (entries == 0) state.SkipWithError("listing failed");
    }
    state.counters["entries"] = double(entries);
    state.counters["archive_MB"] = double(fs::file_size(archive)) / 1e6;
    // The size of the tree the archive holds, from one more listing outside the timing.
    zipio::UnzipLibrary library;
    zipio::UnzipRecords r;
    double treeBytes = 0;
    if (open(library, r, archive) == zipio::UnzipResult::Ok) {
        r.command.setFunction(zipio::UnzipFunction::NextEntry);
        while (library.call(r) == zipio::UnzipResult::Ok) treeBytes += double(r.item.uncompressedSize());
    }
    state.counters["tree_MB"] = treeBytes / 1e6;
}

void BM_List_unzip(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = bench::runTool({"unzip", "-l", treeArchive()});
        if (seconds < 0) {
            state.SkipWithError("unzip failed or is not installed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The archive is made before the first iteration, outside the timing.
void extractWithOurs(benchmark::State& state, const std::string& archive) {
    const std::string destination = workDir() + "/ours";
    for (auto _ : state) {
        state.PauseTiming();
        bench::freshFolder(destination);
        state.ResumeTiming();
        if (!extractAll(archive, destination)) state.SkipWithError("extraction failed");
    }
}

void BM_ExtractTree_Ours(benchmark::State& state) { extractWithOurs(state, treeArchive()); }

void extractWithUnzip(benchmark::State& state, const std::string& archive) {
    const std::string destination = workDir() + "/theirs";
    for (auto _ : state) {
        bench::freshFolder(destination);
        const double seconds = bench::runTool({"unzip", "-q", "-o", "-d", destination, archive});
        if (seconds < 0) {
            state.SkipWithError("unzip failed or is not installed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ExtractTree_unzip(benchmark::State& state) { extractWithUnzip(state, treeArchive()); }

void BM_ExtractBigEntry_Ours(benchmark::State& state) {
    extractWithOurs(state, bigArchive());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * (std::int64_t(1) << 30));
}

void BM_ExtractBigEntry_unzip(benchmark::State& state) {
    extractWithUnzip(state, bigArchive());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * (std::int64_t(1) << 30));
}

// Peak resident memory (VmHWM) of a fresh process (this program, started with --extract-only)
// that extracts one entry: range(0) 0 for a 1 MB entry, 1 for the 1 GB entry.
void BM_PeakMemory_Extract(benchmark::State& state) {
    std::string archive = bigArchive();
    if (state.range(0) == 0) {
        archive = workDir() + "/small.zip";
        const std::string data = workDir() + "/small.bin";
        std::ofstream(data) << std::string(1 << 20, 'x');
        bench::runTool({"zip", "-q", "-j", archive, data});
    }
    const std::string destination = workDir() + "/peak";
    long peakKb = 0;
    for (auto _ : state) {
        bench::freshFolder(destination);
        peakKb = bench::childPeakKb({"--extract-only", archive, destination}, destination + ".peak");
        if (peakKb < 0) state.SkipWithError("no peak memory figure");
    }
    state.counters["entry_MB"] = state.range(0) == 0 ? 1.0 : 1024.0;
    state.counters["peak_rss_MB"] = double(peakKb) / 1024.0;
}

} // namespace

BENCHMARK(BM_List_Ours)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_List_unzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ExtractTree_Ours)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExtractTree_unzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ExtractBigEntry_Ours)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ExtractBigEntry_unzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_PeakMemory_Extract)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--extract-only") {
        const std::string destination = argv[3];
        const bool ok = extractAll(argv[2], destination);
        bench::writeOwnPeakKb(destination + ".peak");
        return ok ? 0 : 1;
    }
    // The suite's C: drive of the run lives in the work folder, never in the real home.
    setenv("TORVANE_DRIVE_C", (workDir() + "/c").c_str(), 1);
    bench::runBenchmarks(argc, argv);
    std::error_code ignored;
    fs::remove_all(workDir(), ignored);
    return 0;
}
