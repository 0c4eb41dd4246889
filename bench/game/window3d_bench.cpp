// How fast the 3D board window paints: the whole window filling a 1920 x 1080 screen with both
// extra views and both panels shown (270 line segments), and a claimed line from the click to
// the painted window. The budget for each is one 60 Hz frame, 16 ms.
#include "bench/support/window_benchmarks.h"
#include "game/board3d/tables.h"
#include "game/window3d/board3d_window.h"
#include "game/window3d/layout.h"

#include "platform/forms/internal/qt.h"

#include <benchmark/benchmark.h>

using game::window3d::Board3DWindow;
using game::window3d::board3dWindow;

namespace {

using bench::paintOnce;

int spotOf(int line) {
    int spot = 0;
    while (game::window3d::hotSpotLine(spot) != line) ++spot;
    return spot;
}

Board3DWindow& fullScreenWindow() {
    Board3DWindow& w = *board3dWindow;
    w.Check1.Value(forms::vbChecked);
    w.Check2.Value(forms::vbChecked);
    w.mvs_Click();
    w.cuscore_Click();
    w.Move(0, 0, 1920 * 15, 1080 * 15);
    forms::DoEvents();
    return w;
}

void BM_RepaintFullScreenWithBothViews(benchmark::State& state) {
    Board3DWindow& w = fullScreenWindow();
    for (auto _ : state) paintOnce(w);
    board3dWindow.unload();
    forms::DoEvents();
}

void BM_ClickClaimsALineAndPaints(benchmark::State& state) {
    Board3DWindow& w = fullScreenWindow();
    w.ip_Click(1); // two players: the computer's paced reply stays out of the measure
    // The uprights complete no square, so no flash pause falls into the measure; a new game
    // starts once they are all taken.
    int line = 37;
    for (auto _ : state) {
        w.Label22_Click(spotOf(line));
        paintOnce(w);
        if (++line > game::board3d::kLines) {
            state.PauseTiming();
            w.new_Click();
            line = 37;
            state.ResumeTiming();
        }
    }
    board3dWindow.unload();
    forms::DoEvents();
}

BENCHMARK(BM_RepaintFullScreenWithBothViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickClaimsALineAndPaints)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    return 0;
}
