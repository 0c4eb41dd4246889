// A picture window on a dense 12-megapixel JPEG: a thumbnail click until the window shows the
// picture (its size from the header, the shown part decoded first), then a zoom step and a
// scroll step at 500% (the repaint of the visible part); beside djpeg's full decode of the same
// file in the same run (the floor) and the toolkit's own full decode.
// PICWIN_BENCH_DIR picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_window.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"

#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

using namespace decoder::viewer;

std::string benchDir() {
    static const std::string dir = bench::workFolder("PICWIN_BENCH_DIR", "picwin-bench");
    return dir;
}

// A photo-like 4000 x 3000 JPEG (smoothed noise), "" when vips is missing.
const std::string& photo() {
    static const std::string path = [] {
        const std::string d = benchDir(), v = d + "/n.v", b = d + "/b.v", c = d + "/c.v", u = d + "/u.v";
        const std::string jpeg = d + "/photo.jpg";
        if (bench::runTool({"vips", "gaussnoise", v, "4000", "3000", "--mean", "128", "--sigma", "40"}) < 0 ||
            bench::runTool({"vips", "gaussblur", v, b, "3"}) < 0 ||
            bench::runTool({"vips", "bandjoin", b + " " + v + " " + b, c}) < 0 ||
            bench::runTool({"vips", "cast", c, u, "uchar"}) < 0 ||
            bench::runTool({"vips", "jpegsave", u, jpeg, "--Q", "90"}) < 0)
            return std::string();
        return jpeg;
    }();
    return path;
}

// The viewer with its panel up and the photo as the panel's first item.
struct Viewer {
    decoder::Program program;
    Viewer() {
        picWindows().clear(); // slots start again with this program
        decoder::useProgram(&program);
        program.session.programDir = sys::toWindowsPath(benchDir());
        attachFrame();
        thumbnailPanel->List3.Clear();
        thumbnailPanel->List3.AddItem(sys::toWindowsPath(photo()));
    }
    ~Viewer() {
        for (auto& w : picWindows())
            if (w.isLoaded()) (void)w.unload();
        (void)thumbnailPanel.unload();
        forms::DoEvents();
        decoder::useProgram(nullptr);
    }
    static void painted() { forms::DoEvents(); }
    // A window at 500% with the whole picture decoded; nullptr when the decode has not come
    // within a minute.
    PictureWindow* zoomedIn() {
        thumbnailPanel->Image7_MouseUp(0, 1, 0, 0, 0);
        PictureWindow& w = *picWindows().back();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!w.wholePicture()) {
            if (std::chrono::steady_clock::now() > deadline) return nullptr;
            forms::DoEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        w.zo_Click(19);
        painted();
        return &w;
    }
};

void requirePhoto(benchmark::State& state) {
    if (photo().empty()) state.SkipWithError("vips could not make the picture");
}

void BM_ThumbnailClickToShownPicture(benchmark::State& state) {
    requirePhoto(state);
    Viewer viewer;
    for (auto _ : state) {
        thumbnailPanel->Image7_MouseUp(0, 1, 0, 0, 0);
        Viewer::painted();
        state.PauseTiming();
        (void)picWindows().back().unload();
        forms::DoEvents();
        state.ResumeTiming();
    }
}

void BM_ZoomStepAt500(benchmark::State& state) {
    requirePhoto(state);
    Viewer viewer;
    PictureWindow* zoomed = viewer.zoomedIn();
    if (!zoomed) return state.SkipWithError("the whole picture did not come");
    PictureWindow& w = *zoomed;
    bool in = true;
    for (auto _ : state) {
        in ? w.zi_Click() : w.zox_Click();
        in = !in;
        Viewer::painted();
    }
}

void BM_ScrollStepAt500(benchmark::State& state) {
    requirePhoto(state);
    Viewer viewer;
    PictureWindow* zoomed = viewer.zoomedIn();
    if (!zoomed) return state.SkipWithError("the whole picture did not come");
    PictureWindow& w = *zoomed;
    int step = 0;
    for (auto _ : state) {
        w.HScroll1.Value(1 + (step++ % 200) * 20);
        Viewer::painted();
    }
}

void BM_DjpegFullDecode(benchmark::State& state) {
    requirePhoto(state);
    for (auto _ : state) {
        const double seconds = bench::runTool({"djpeg", "-outfile", "/dev/null", photo()});
        if (seconds < 0) state.SkipWithError("djpeg is not installed");
        state.SetIterationTime(seconds);
    }
}

void BM_ToolkitFullDecode(benchmark::State& state) {
    requirePhoto(state);
    const std::string jpeg = sys::toWindowsPath(photo());
    for (auto _ : state) benchmark::DoNotOptimize(forms::LoadPicture(jpeg));
}

} // namespace

BENCHMARK(BM_ThumbnailClickToShownPicture)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ZoomStepAt500)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollStepAt500)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_DjpegFullDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_ToolkitFullDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    bench::removeWorkFolder(benchDir());
    return 0;
}
