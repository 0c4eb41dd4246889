// Thumbnails of a 4000 x 3000 JPEG photo: the scaled read (the decoder shrinks while it decodes)
// beside decoding the whole photo and shrinking it afterwards, one picture an iteration on the
// calling thread.
#include "bench/support/run_benchmarks.h"
#include "platform/forms/picture.h"
#include "platform/forms/picture_thumbnail.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A photo-like picture: soft gradients under speckle, so the JPEG is of a realistic size.
void writePhoto(const std::string& hostPath) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(220, 180, 90));
    painter.fillRect(photo.rect(), sky);
    QRandomGenerator random(7);
    for (int i = 0; i < 20000; ++i)
        painter.fillRect(random.bounded(4000), random.bounded(3000), 1 + random.bounded(40),
                         1 + random.bounded(40), QColor::fromRgb(random.generate()));
    painter.end();
    photo.save(QString::fromStdString(hostPath), "JPG", 90);
}

// The thumbnail slot of the picture grid, in pixels.
constexpr int kSlotWidth = 53;
constexpr int kSlotHeight = 45;

void ScaledRead(benchmark::State& state) {
    for (auto _ : state) {
        forms::Picture thumb = forms::LoadPictureThumbnail("C:\\photo.jpg", kSlotWidth, kSlotHeight);
        if (thumb.empty()) state.SkipWithError("thumbnail did not load");
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(ScaledRead)->Unit(benchmark::kMillisecond);

void WholeDecode(benchmark::State& state) {
    for (auto _ : state) {
        forms::Picture whole = forms::LoadPicture("C:\\photo.jpg");
        if (whole.empty()) state.SkipWithError("picture did not load");
        benchmark::DoNotOptimize(whole);
    }
}
BENCHMARK(WholeDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path drive = std::filesystem::temp_directory_path() / "thumbnail_bench_c";
    std::filesystem::create_directories(drive);
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
    writePhoto((drive / "photo.jpg").string());
    bench::runHeadlessBenchmarks(argc, argv);
    if (!std::getenv("KEEP_PHOTO")) std::filesystem::remove_all(drive);
    return 0;
}
