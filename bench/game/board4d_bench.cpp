// The 4D board's computer player with the lookup of where its edge lies, the redraw after a turn
// with every edge taken, and whole passes of the after-move engine, pauses taking no time.
#include "bench/support/run_benchmarks.h"
#include "game/board4d/computer_player.h"
#include "game/board4d/lookup.h"
#include "game/board4d/rules.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace {

using namespace game;
using namespace game::board4d;

// Times the board rules without a window, on positions written straight into BoardState. The
// choice benchmarks share chooseAndFind, which asks for an edge and then looks up where it lies.
// The pass benchmark hands Rules a copied position, a fresh line table and this class, whose calls
// do nothing or return a fixed answer, so no dialog or countdown adds to the time. Random draws
// come from a fixed seed, which keeps runs comparable.
class NoEffects : public BoardEffects {
public:
    CheckMarks marks;
    CheckMarks checkMarks() override { return marks; }
    void goclick(int) override {}
    void powrefresh() override {}
    void cumulativeScoresCommand() override {}
    void repaintNow() override {}
    void pause(Millis) override {}
    void beep() override {}
    void message(const std::string&) override {}
    Answer question(const std::string&, const std::string&) override { return Answer::No; }
    void startCountdown() override {}
    void stopCountdown() override {}
    void endProgram() override {}
};

// Besides edgeOwner, the square and cube slots holding each edge get the same owner. The three
// tables have to agree, because a position written here never passes through a claim in play.
BoardState allDrawnBut(std::initializer_list<int> freeEdges) {
    BoardState s;
    for (int e = 1; e <= kEdges; ++e) {
        if (std::find(freeEdges.begin(), freeEdges.end(), e) != freeEdges.end()) continue;
        s.edgeOwner[e] = Owner::Blue;
        for (const Slot& slot : squareSlots(e)) s.squareSideOwner[slot.unit][slot.index] = Owner::Blue;
        for (const Slot& slot : cubeSlots(e)) s.cubeEdgeOwner[slot.unit][slot.index] = Owner::Blue;
    }
    return s;
}

// The views as a rotation leaves them: 5 to 8 shifted one step.
LineTable turnedLines() {
    LineTable lines;
    // View 5 takes the design colour of 8, while 6, 7 and 8 take those of 5, 6 and 7.
    for (int view = 5; view <= 8; ++view)
        for (int i = 1; i <= 12; ++i)
            lines.setColour({mainView(view), i}, designColour(view == 5 ? 8 : view - 1));
    return lines;
}

void chooseAndFind(benchmark::State& bench, const BoardState& position, GameMode mode, bool halfLevel) {
    const LineTable lines = turnedLines();
    // Seeded outside the loop, so the iterations draw on along one sequence.
    SeededRandom random(1);
    for (auto _ : bench) {
        const ComputerChoice choice = chooseComputerEdge(position, mode, halfLevel, random);
        // Keeps the lookup, and through choice.edge the choice as well, from being optimised away.
        benchmark::DoNotOptimize(findPositions(lines, {choice.edge, 0, 0, 0}));
    }
}

void BM_Choose_EmptyBoard_Novaro(benchmark::State& s) {
    chooseAndFind(s, BoardState{}, GameMode::Novaro, false);
}
void BM_Choose_EmptyBoard_Hexaro(benchmark::State& s) {
    chooseAndFind(s, BoardState{}, GameMode::Hexaro, false);
}
void BM_Choose_OneEdgeLeft(benchmark::State& s) {
    chooseAndFind(s, allDrawnBut({17}), GameMode::Novaro, false);
}
void BM_Choose_HalfLevelFallback(benchmark::State& s) {
    chooseAndFind(s, allDrawnBut({1, 4, 6, 26, 9, 10}), GameMode::Hexaro, true);
}

void BM_AfterTurner_AllTaken(benchmark::State& bench) {
    LineTable lines = turnedLines();
    std::array<Owner, 33> owners{};
    for (int e = 1; e <= kEdges; ++e) owners[e] = e % 2 ? Owner::Red : Owner::Blue;
    for (auto _ : bench) {
        afterturner(lines, owners);
        // Makes the compiler count the redrawn lines as read, so their writes stay.
        benchmark::ClobberMemory();
    }
}

// One pass in which the computer takes every square left to the end of the game, each flash
// looking up where its edges lie.
void BM_Pass_ComputerRunToTheEnd(benchmark::State& bench) {
    BoardState start = allDrawnBut({1, 2, 3, 4});
    start.turnToggle = 1;
    // All units start as already scored and nine are opened again, which leaves just those for the
    // pass.
    start.unitScored.fill(true);
    for (int square : {1, 2, 3, 4, 5, 13, 14, 15, 16}) start.unitScored[square] = false;
    NoEffects effects;
    SeededRandom random(1);
    for (auto _ : bench) {
        // The pass changes the state it is given, so each iteration plays on its own copy; making
        // the copy and the lines is part of the measured time.
        BoardState state = start;
        LineTable lines = turnedLines();
        Rules rules(state, lines, effects, random);
        rules.aftermove();
        benchmark::DoNotOptimize(state.redScore);
    }
}

BENCHMARK(BM_Choose_EmptyBoard_Novaro)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Choose_EmptyBoard_Hexaro)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Choose_OneEdgeLeft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Choose_HalfLevelFallback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AfterTurner_AllTaken)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass_ComputerRunToTheEnd)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    return 0;
}
