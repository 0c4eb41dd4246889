// Picture books beside the standard tools, same run, same disk: an "xyz" PICS file of 200
// pictures of about 1.5 MB written and read back, each beside "cat" of the same pictures into
// one file; and the "abc" thumbnails of 200 12-megapixel JPEG photos on all cores beside
// vipsthumbnail run over the same files with "xargs -P $(nproc)". Both writers flush what they
// wrote (the PICS writer before it renames its file in; cat's copy by "sync"). BOOKS_BENCH_DIR
// picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "decoder/books/pics_reader.h"
#include "decoder/books/pics_writer.h"
#include "decoder/books/thumbnails.h"

#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace decoder::books;

namespace {

constexpr int kPictures = 200;

// The static fixes the folder on the first call, so the inputs, the outputs and the removal at the
// end of main all use the same one.
std::string workDir() {
    static const std::string dir = bench::workFolder("BOOKS_BENCH_DIR", "books-bench");
    return dir;
}

// 200 files of 1.4 to 1.6 MB of random bytes, as photos are to a copy.
const std::vector<std::string>& pictureFiles() {
    // Built on the first call and shared by the write and read benchmarks, which ask for the list
    // before their timed loops. The fixed seed gives the same sizes and bytes in each run.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        const std::string folder = workDir() + "/pictures";
        fs::create_directories(folder);
        std::mt19937_64 random(11);
        std::vector<std::uint64_t> words;
        for (int i = 0; i < kPictures; ++i) {
            // Sizes run from 1,400,000 to 1,599,999 bytes. The extra word covers the remainder of
            // the division: 1,400,001 bytes need 175,001 words, which hold 1,400,008 bytes, and
            // only the first 1,400,001 are written.
            const std::size_t size = 1'400'000 + random() % 200'000;
            words.resize(size / 8 + 1);
            for (auto& w : words) w = random();
            const std::string path = folder + "/photo" + std::to_string(i) + ".jpg";
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(words.data()), std::streamsize(size));
            out.push_back(path);
        }
        return out;
    }();
    return files;
}

// 200 copies of one 4000 x 3000 photo-like JPEG (smoothed noise) made with vips.
const std::vector<std::string>& photoFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        const std::string folder = workDir() + "/photos";
        fs::create_directories(folder);
        // The noise has one band. Joining blurred, raw and blurred noise gives the three bands of
        // a colour picture, which must be cast to 8-bit values before the JPEG is saved.
        const std::string v = workDir() + "/noise.v", b = workDir() + "/blur.v", c = workDir() + "/colour.v",
                          u = workDir() + "/u.v", jpeg = workDir() + "/photo.jpg";
        // Each step reads the file the step before it made, so the chain stops at the first
        // failure. The empty list is then kept for the whole run, and callers have to test for it.
        if (bench::runTool({"vips", "gaussnoise", v, "4000", "3000", "--mean", "128", "--sigma", "40"}) < 0 ||
            bench::runTool({"vips", "gaussblur", v, b, "3"}) < 0 ||
            bench::runTool({"vips", "bandjoin", b + " " + v + " " + b, c}) < 0 ||
            bench::runTool({"vips", "cast", c, u, "uchar"}) < 0 ||
            bench::runTool({"vips", "jpegsave", u, jpeg, "--Q", "90"}) < 0)
            return out;
        for (int i = 0; i < kPictures; ++i) {
            const std::string path = folder + "/photo" + std::to_string(i) + ".jpg";
            fs::copy_file(jpeg, path, fs::copy_options::overwrite_existing);
            out.push_back(path);
        }
        return out;
    }();
    return files;
}

// Takes the progress calls of the PICS writer and reader and does nothing, so no display work
// enters the measured time.
class Silent : public ProgressFace {
public:
    void caption(const std::string&) override {}
    void showProgress() override {}
    void wholeJob(double) override {}
    void currentPart(double) override {}
    void closeProgress() override {}
    void message(const std::string&) override {}
};

// The job takes Windows paths, while the benchmarks remove and check files by host path. Both name
// the same place: the book lands in workDir() under the given name.
PicsJob xyzJob(const std::string& name) {
    PicsJob job;
    for (const std::string& host : pictureFiles()) {
        job.picturePaths.push_back(sys::toWindowsPath(host));
        job.pictureNames.push_back(fs::path(host).filename());
    }
    job.variant = PicsVariant::Xyz;
    job.directory = sys::toWindowsPath(workDir());
    job.typedName = name;
    job.programDir = sys::toWindowsPath(workDir());
    return job;
}

// sync() writes dirty pages out but leaves them cached, so a later read may still come from
// memory. Callers keep it outside the measured time, so that one iteration's pending writes do not
// slow the next.
void dropCaches() { ::sync(); }

void BM_WritePics_Ours(benchmark::State& state) {
    const PicsJob job = xyzJob("ours.pics");
    for (auto _ : state) {
        // With the last book gone, each iteration creates its file anew instead of replacing one.
        // The removal is part of the measured time.
        fs::remove(workDir() + "/ours.pics");
        Silent face;
        if (writePicsFile(job, face).result != PicsWriteResult::Written) state.SkipWithError("write failed");
        state.PauseTiming();
        dropCaches();
        state.ResumeTiming();
    }
}

// The PICS writer flushes its file before renaming it in, so cat's copy is flushed too.
void BM_WritePics_cat(benchmark::State& state) {
    const std::string target = workDir() + "/theirs.cat";
    std::string script = "cat";
    for (const std::string& f : pictureFiles()) script += " '" + f + "'";
    // Copy and flush run in one shell command, so the seconds returned cover both. The && starts
    // the flush only after cat has succeeded.
    script += " > '" + target + "' && sync '" + target + "'";
    for (auto _ : state) {
        const double seconds = bench::runTool({"sh", "-c", script});
        if (seconds < 0) state.SkipWithError("cat failed");
        dropCaches();
        state.SetIterationTime(seconds);
    }
}

void BM_ReadPics_Ours(benchmark::State& state) {
    Silent face;
    // The book is written once, before the loop, and each iteration reads that same file.
    fs::remove(workDir() + "/read.pics");
    if (writePicsFile(xyzJob("read.pics"), face).result != PicsWriteResult::Written)
        state.SkipWithError("no file");
    const std::string temp = workDir() + "/temp";
    for (auto _ : state) {
        state.PauseTiming();
        // Each read starts without the pictures unpacked by the one before. Deleting 200 files
        // takes time of its own, so the clock is stopped for it.
        fs::remove_all(temp);
        state.ResumeTiming();
        const PicsReadOutcome read =
            readPicsFile(sys::toWindowsPath(workDir() + "/read.pics"), sys::toWindowsPath(temp), face);
        if (read.names.size() != std::size_t(kPictures)) state.SkipWithError("read failed");
    }
}

void BM_ReadPics_cat(benchmark::State& state) {
    const std::string source = workDir() + "/read-source.pics";
    std::vector<std::string> args = {"cat"};
    for (const std::string& f : pictureFiles()) args.push_back(f);
    // Joins the pictures once, untimed. The timed cat then copies one large file to another, the
    // counterpart of unpacking one book.
    bench::runTool(args, {}, source);
    for (auto _ : state) {
        const double seconds = bench::runTool({"cat", source}, {}, workDir() + "/read-copy");
        if (seconds < 0) state.SkipWithError("cat failed");
        state.SetIterationTime(seconds);
    }
}

void BM_Thumbnails_Ours(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const std::string& host : photoFiles()) paths.push_back(sys::toWindowsPath(host));
    // An error set before the loop makes the library run no iterations, so an empty list never
    // reaches the checks below.
    if (paths.empty()) state.SkipWithError("vips could not make the photos");
    for (auto _ : state) {
        const std::vector<Thumbnail> made = makeThumbnails(paths, 0xFFFFFF, [](int) { return true; });
        // The count is compared first, so back() is reached only when there is a thumbnail for
        // each of the paths, of which there is at least one here.
        if (made.size() != paths.size() || made.back().bitmap.size() != kPicsThumbnailSize)
            state.SkipWithError("thumbnails failed");
    }
    state.counters["photos"] = double(paths.size());
}

void BM_Thumbnails_vipsthumbnail(benchmark::State& state) {
    if (photoFiles().empty()) state.SkipWithError("vips could not make the photos");
    const std::string folder = workDir() + "/photos";
    // With -n 1 each photo gets its own process, as many at a time as there are hardware threads.
    // The %s stands for the input's base name: photo0.jpg becomes photo0.bmp.v, and the .v ending
    // selects vips' own uncompressed format.
    const std::string script = "ls " + folder + "/*.jpg | xargs -P " +
                               std::to_string(std::thread::hardware_concurrency()) +
                               " -n 1 vipsthumbnail --size 100x80 -o " + workDir() + "/thumbs/%s.bmp.v";
    fs::create_directories(workDir() + "/thumbs");
    for (auto _ : state) {
        const double seconds = bench::runTool({"sh", "-c", script});
        if (seconds < 0) state.SkipWithError("vipsthumbnail failed");
        state.SetIterationTime(seconds);
    }
}

// The tool benchmarks need UseManualTime, since their time is what SetIterationTime reports and
// not what the loop took. Fixed iteration counts keep the library from choosing its own number of
// these long passes.
BENCHMARK(BM_WritePics_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WritePics_cat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ReadPics_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPics_cat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Thumbnails_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Thumbnails_vipsthumbnail)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    bench::removeWorkFolder(workDir());
    return 0;
}
