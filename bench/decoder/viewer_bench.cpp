// The thumbnail panel on a folder of 1,000 12-megapixel JPEG photos (about 1.5 MB each, copies of
// a few photos made with vips, each given its own comment segment so no two files are alike):
// from Open in the directory chooser to the first page drawn, and to the thumbnails of all
// 1,000 ready, on all cores; beside vipsthumbnail over the same files with "xargs -P $(nproc)".
// The files are read once before each side. VIEWER_BENCH_DIR picks the file system (/tmp when
// unset); the photos are removed at the end.
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"

#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace decoder::viewer;

namespace {

constexpr int kPhotos = 1000;
constexpr int kSources = 4;

// The folder is made on the first call and its name kept, so the photos, the thumbnails and the
// removal in main all use the same one.
std::string workDir() {
    static const std::string dir = [] {
        const std::string d = bench::workFolder("VIEWER_BENCH_DIR", "viewer-bench");
        fs::create_directories(d + "/temp");
        return d;
    }();
    return dir;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A few 4000 x 3000 photo-like JPEGs (smoothed noise of different strengths), each copied with a
// comment segment of its own right after the start-of-image marker.
const std::string& photoFolder() {
    // Built once, on the first call, and shared by both benchmarks. Each calls it before its loop,
    // so making the photos is never timed. A failed vips step gives "", which is kept too: later
    // calls return it without another try.
    static const std::string folder = [] {
        const std::string out = workDir() + "/photos";
        fs::create_directories(out);
        std::vector<std::string> sources;
        for (int s = 0; s < kSources; ++s) {
            const std::string tag = workDir() + "/s" + std::to_string(s);
            // For each source, the noise is blurred, then three bands are joined as blurred, raw,
            // blurred, so the middle band keeps its speckle. The cast brings the values to 8 bits
            // before the JPEG is saved. The sigma runs 30, 35, 40, 45 over the four sources. A
            // negative result from any step ends the whole set.
            if (bench::runTool({"vips", "gaussnoise", tag + "n.v", "4000", "3000", "--mean", "128", "--sigma",
                                std::to_string(30 + 5 * s)}) < 0 ||
                bench::runTool({"vips", "gaussblur", tag + "n.v", tag + "b.v", "3"}) < 0 ||
                bench::runTool({"vips", "bandjoin", tag + "b.v " + tag + "n.v " + tag + "b.v", tag + "c.v"}) <
                    0 ||
                bench::runTool({"vips", "cast", tag + "c.v", tag + "u.v", "uchar"}) < 0 ||
                bench::runTool({"vips", "jpegsave", tag + "u.v", tag + ".jpg", "--Q", "90"}) < 0)
                return std::string();
            sources.push_back(readAll(tag + ".jpg"));
        }
        for (int i = 0; i < kPhotos; ++i) {
            const std::string& jpeg = sources[std::size_t(i % kSources)];
            const std::string text = "photo " + std::to_string(i);
            // A JPEG segment's length counts its own two bytes but not the marker: "photo 7" has 7
            // characters, so the length is 9, written high byte first as 00 09.
            const std::size_t length = text.size() + 2;
            const std::string comment =
                std::string("\xFF\xFE", 2) + char(length >> 8) + char(length & 0xFF) + text;
            char name[32];
            std::snprintf(name, sizeof name, "/photo%04d.jpg", i);
            // The first two bytes are the start-of-image marker, which must stay in front; the
            // comment goes between it and the untouched rest. The temporary stream is closed at
            // the end of the statement, so each file is complete before the next is begun.
            std::ofstream(out + name, std::ios::binary) << jpeg.substr(0, 2) << comment << jpeg.substr(2);
        }
        return out;
    }();
    return folder;
}

// Reading every photo through cat brings the files into the system's page cache, so that the disk
// weighs little on either side.
void readOnce() { (void)bench::runTool({"sh", "-c", "cat " + photoFolder() + "/*.jpg > /dev/null"}); }

void PanelFillOfAFolder(benchmark::State& state) {
    if (photoFolder().empty()) state.SkipWithError("vips could not make the photos");
    decoder::Program program;
    program.session.programDir = sys::toWindowsPath(workDir());
    program.session.suiteRoot = program.session.programDir;
    decoder::useProgram(&program);
    double firstPage = 0, allReady = 0;
    for (auto _ : state) {
        // Untimed preparation: the panel of the previous iteration is unloaded, a new loader takes
        // the place of the old one, and the chooser is pointed at the photos, so that the timed
        // part starts with the click alone.
        state.PauseTiming();
        (void)thumbnailPanel.unload();
        useThumbnailLoader(std::make_unique<ThumbnailLoader>());
        readOnce();
        openDirectoryChooser();
        (void)pictureFolderChooser->Dir1.Path(sys::toWindowsPath(photoFolder()));
        state.ResumeTiming();
        // A clock of its own is needed because one iteration has two results, the first page and
        // the whole folder, both counted from this point.
        const auto start = std::chrono::steady_clock::now();
        pictureFolderChooser->command1_Click();
        ThumbnailPanel& panel = *thumbnailPanel;
        const int pageSize = panel.VScroll1.LargeChange();
        // Arrived thumbnails are put on the panel from this thread, then the filled pictures of
        // the first page are counted. The loop ends when the page is full, or when the loader is
        // no longer busy with this fill; without that second way out, a photo that gave no
        // thumbnail would keep it turning forever. The 1 ms sleep limits how finely the first page
        // is timed.
        for (;;) {
            panel.showArrivedThumbnails();
            int shown = 0;
            for (int k = 0; k < pageSize; ++k) shown += panel.Image7[k].Picture().empty() ? 0 : 1;
            if (shown == pageSize || !thumbnailLoader().busy(panel.currentFill())) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto page = std::chrono::steady_clock::now();
        // This waits for the rest of the same fill without showing it, so the second figure means
        // thumbnails ready, not drawn. It includes the first page's time.
        thumbnailLoader().waitFor(panel.currentFill());
        const auto all = std::chrono::steady_clock::now();
        firstPage += std::chrono::duration<double>(page - start).count();
        allReady += std::chrono::duration<double>(all - start).count();
    }
    // The sums are in seconds: fills of 0.5 s and 0.7 s over two iterations give 1000 * 1.2 / 2 =
    // 600 ms.
    state.counters["first_page_ms"] = 1000 * firstPage / double(state.iterations());
    state.counters["all_ready_ms"] = 1000 * allReady / double(state.iterations());
    state.counters["photos"] = kPhotos;
    (void)viewerFrame.unload();
    useThumbnailLoader(nullptr);
    // The program is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    decoder::useProgram(nullptr);
}

void FolderThumbnails_vipsthumbnail(benchmark::State& state) {
    if (photoFolder().empty()) state.SkipWithError("vips could not make the photos");
    fs::create_directories(workDir() + "/thumbs");
    // With "-n 1" xargs starts one vipsthumbnail process for each photo, as many at once as there
    // are hardware threads. vipsthumbnail puts the input's base name in place of %s, so
    // photo0007.jpg becomes photo0007.v.
    const std::string script = "ls " + photoFolder() + "/*.jpg | xargs -P " +
                               std::to_string(std::thread::hardware_concurrency()) +
                               " -n 1 vipsthumbnail --size 97x80 -o " + workDir() + "/thumbs/%s.v";
    for (auto _ : state) {
        state.PauseTiming();
        readOnce();
        state.ResumeTiming();
        const double seconds = bench::runTool({"sh", "-c", script});
        if (seconds < 0) state.SkipWithError("vipsthumbnail failed");
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(PanelFillOfAFolder)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(FolderThumbnails_vipsthumbnail)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    // Runs after the benchmarks, since both read the photos from this folder.
    bench::removeWorkFolder(workDir());
    return 0;
}
