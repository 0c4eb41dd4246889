// How fast the Programs menus switch boards: the window chosen from unloads, the other board's
// window loads and is shown, and its first full paint is done. Both directions, at 1920 x 1080
// (the 4D window fills the screen). The budget is 300 ms.
#include "bench/support/window_benchmarks.h"
#include "game/start/board_windows.h"
#include "game/window3d/board3d_window.h"
#include "game/window4d/board4d_window.h"

#include "platform/forms/internal/qt.h"

#include <benchmark/benchmark.h>

#include <string>

using game::window3d::board3dWindow;
using game::window4d::board4dWindow;

namespace {

using bench::paintOnce;

// Drops every window and lets the unloaded ones be deleted.
void closeAll() {
    game::start::closeWindows();
    forms::DoEvents();
    forms::detail::collectUnloaded();
}

// Argument 1: from the 3D board to the 4D board; 0: back.
void BM_SwitchBoardsAndPaint(benchmark::State& state) {
    game::start::registerBoardWindows();
    const bool toFourD = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (toFourD)
            paintOnce(*board3dWindow);
        else
            paintOnce(*board4dWindow);
        forms::DoEvents();
        state.ResumeTiming();
        if (toFourD) {
            board3dWindow->cbm_Click(5);
            paintOnce(*board4dWindow);
        } else {
            board4dWindow->opme_Click(2);
            paintOnce(*board3dWindow);
        }
        state.PauseTiming();
        closeAll();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SwitchBoardsAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::runOnFullHdScreen(argc, argv);
    return 0;
}
