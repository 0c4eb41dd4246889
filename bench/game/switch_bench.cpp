// How fast the Programs menus switch boards: the window chosen from unloads, the other board's
// window loads and is shown, and its first full paint is done. Both directions, at 1920 x 1080
// (the 4D window fills the screen). The budget is 300 ms.
#include "bench/support/window_benchmarks.h"
#include "game/start/board_windows.h"
#include "game/window3d/hexaro_form.h"
#include "game/window4d/form2.h"

#include "platform/forms/internal/qt.h"

#include <benchmark/benchmark.h>

#include <string>

using game::window3d::hexaroForm;
using game::window4d::form2;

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
            paintOnce(*hexaroForm);
        else
            paintOnce(*form2);
        forms::DoEvents();
        state.ResumeTiming();
        if (toFourD) {
            hexaroForm->cbm_Click(5);
            paintOnce(*form2);
        } else {
            form2->opme_Click(2);
            paintOnce(*hexaroForm);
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
