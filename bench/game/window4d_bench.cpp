// How fast the 4D board window paints: the whole window filling a 1920 x 1080 screen with every
// view line, marker and guide figure shown, a claimed edge from the click to the painted window,
// and a quarter turn with every edge taken from the press to the painted window. The budget for
// each is one 60 Hz frame, 16 ms.
#include "bench/support/window_benchmarks.h"
#include "game/board4d/tesseract.h"
#include "game/window4d/board4d_window.h"
#include "game/window4d/layout.h"

#include "platform/forms/internal/qt.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using game::window4d::Board4DWindow;
using game::window4d::board4dWindow;

namespace {

using bench::paintOnce;

int spotOf(int position) {
    int spot = 0;
    while (game::window4d::hotSpotPosition(spot) != position) ++spot;
    return spot;
}

Board4DWindow& fullScreenWindow() {
    Board4DWindow& w = *board4dWindow;
    w.Show();
    w.Check1[9].Value(forms::vbChecked);
    w.Check1[10].Value(forms::vbChecked);
    w.cuscore_Click();
    forms::DoEvents();
    return w;
}

// Edges in order that never complete a square, so no flash falls into the measure.
std::vector<int> quietEdges() {
    using namespace game::board4d;
    std::vector<bool> taken(kEdges + 1, false);
    std::vector<int> edges;
    for (int e = 1; e <= kEdges; ++e) {
        taken[static_cast<std::size_t>(e)] = true;
        bool completes = false;
        for (int s = 1; s <= kSquares; ++s) {
            bool full = true;
            for (int j = 1; j <= kSquareSides; ++j)
                full = full && taken[static_cast<std::size_t>(squareEdge(s, j))];
            completes = completes || full;
        }
        if (completes)
            taken[static_cast<std::size_t>(e)] = false;
        else
            edges.push_back(e);
    }
    return edges;
}

void BM_RepaintFullScreenEverythingShown(benchmark::State& state) {
    Board4DWindow& w = fullScreenWindow();
    for (int p = 1; p <= game::board4d::kPositions; ++p) {
        w.pow[p].Visible(true);
        w.pow[p].BorderWidth(7);
        w.slam[p].Visible(true);
        w.slam[p].BorderWidth(6);
    }
    forms::DoEvents();
    for (auto _ : state) paintOnce(w);
    board4dWindow.unload();
    forms::DoEvents();
}

void BM_ClickClaimsAnEdgeAndPaints(benchmark::State& state) {
    Board4DWindow& w = fullScreenWindow();
    w.ip[1].Click(); // two players: the computer's paced reply stays out of the measure
    const std::vector<int> edges = quietEdges();
    std::size_t next = 0;
    for (auto _ : state) {
        w.Label2_Click(spotOf(edges[next]));
        paintOnce(w);
        if (++next == edges.size()) {
            state.PauseTiming();
            // Two News, so Blue opens again and no pass runs.
            w.gmen_Click(1);
            if (w.state.starterToggle == 0) w.gmen_Click(1);
            next = 0;
            state.ResumeTiming();
        }
    }
    state.counters["quiet_edges"] = static_cast<double>(edges.size());
    board4dWindow.unload();
    forms::DoEvents();
}

// A press re-colours four views, redraws all 32 taken edges, thins nothing (the lines stay
// taken-wide, the most to paint), hides the accurate view's places again, and the window paints
// (argument 1) or the press alone is timed (argument 0).
void BM_TurnWithEveryEdgeTakenAndPaints(benchmark::State& state) {
    Board4DWindow& w = fullScreenWindow();
    for (int e = 1; e <= game::board4d::kEdges; ++e)
        w.state.edgeOwner[static_cast<std::size_t>(e)] = e % 2 == 0 ? game::Owner::Red : game::Owner::Blue;
    w.showfour.Checked(true);
    int press = 0;
    for (auto _ : state) {
        // Round the three External pairs, four presses each, so every turn comes home.
        static constexpr int kButtons[] = {0, 3, 4};
        w.Command1_Click(kButtons[(press++ / 4) % 3]);
        if (state.range(0) != 0) paintOnce(w);
    }
    board4dWindow.unload();
    forms::DoEvents();
}

BENCHMARK(BM_RepaintFullScreenEverythingShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickClaimsAnEdgeAndPaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnWithEveryEdgeTakenAndPaints)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::runOnFullHdScreen(argc, argv);
    return 0;
}
