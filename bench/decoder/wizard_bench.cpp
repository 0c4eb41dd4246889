// The picture-book wizard's step-three preview of a 12-megapixel photo: the picture decoded
// shrunk into the preview box and painted, beside djpeg decoding the whole picture as the floor
// of a full decode. WIZARD_BENCH_DIR picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "decoder/books/htx_wiz.h"

#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

namespace {

std::string benchDir() {
    static const std::string dir = bench::workFolder("WIZARD_BENCH_DIR", "wizard-bench");
    return dir;
}

// One photo-like 4000 x 3000 JPEG (smoothed noise), made once; "" when vips is missing.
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

void BM_WizardPreviewTwelveMegapixelJpeg(benchmark::State& state) {
    if (photo().empty()) state.SkipWithError("vips could not make the picture");
    decoder::HtxWiz& wiz = *decoder::htxWiz;
    wiz.Show();
    wiz.showStep(decoder::WizardStep::Titles);
    const std::string path = sys::toWindowsPath(photo());
    for (auto _ : state) {
        wiz.showPreview(path);
        wiz.Refresh();
        forms::DoEvents();
        state.PauseTiming();
        wiz.clearPreview();
        state.ResumeTiming();
    }
    forms::Unload(wiz);
}

void BM_DjpegWholePicture(benchmark::State& state) {
    if (photo().empty()) state.SkipWithError("vips could not make the picture");
    for (auto _ : state) {
        const double seconds = bench::runTool({"djpeg", "-outfile", "/dev/null", photo()});
        if (seconds < 0) state.SkipWithError("djpeg is not installed");
        state.SetIterationTime(seconds);
    }
}

} // namespace

BENCHMARK(BM_WizardPreviewTwelveMegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DjpegWholePicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    bench::removeWorkFolder(benchDir());
    return 0;
}
