// The 3D board's computer player on its hardest positions, and whole passes of the after-move
// engine, all with pauses that take no time.
#include "bench/support/run_benchmarks.h"
#include "game/board3d/computer_player.h"
#include "game/board3d/rules.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace {

using namespace game;
using namespace game::board3d;

// Stands in for the board's window: the drawing, sound and pause calls return at once, so only the
// rules and the move search are timed. A question is answered No, which is how an ended game is
// kept from starting again.
class NoEffects : public BoardEffects {
public:
    CheckMarks marks;
    CheckMarks checkMarks() override { return marks; }
    void paintLine(int) override {}
    void paintInverse(int, Colour) override {}
    void flashunit(std::span<const int>) override {}
    void restoreunit(std::span<const int>) override {}
    void focus(Focus) override {}
    void enterIsDefault() override {}
    void copyToClipboard(const std::string&) override {}
    void closePanelsForClick() override {}
    void hideScoresPanel() override {}
    void restoreScoresPanel() override {}
    void cumulativeScoresCommand() override {}
    void boardReset() override {}
    void repaintNow() override {}
    void pause(Millis) override {}
    void beep() override {}
    void message(const std::string&) override {}
    Answer question(const std::string&, const std::string&) override { return Answer::No; }
    void startCountdown() override {}
    void stopCountdown() override {}
    void endProgram() override {}
};

// Every line drawn by Red except `freeLines`, recorded for `mode`.
BoardState allDrawnBut(GameMode mode, std::initializer_list<int> freeLines) {
    // A line's owner is recorded twice: once for the line itself and once in each unit that has it
    // as a side. Only the table of the given mode is filled, cubes for Hexaro and squares
    // otherwise, so the position must be played in that same mode. The score flags are left as
    // they were.
    BoardState s;
    s.gameMode = mode;
    for (int line = 1; line <= kLines; ++line) {
        if (std::find(freeLines.begin(), freeLines.end(), line) != freeLines.end()) continue;
        s.lineOwner[line] = Owner::Red;
        if (mode == GameMode::Hexaro)
            for (const Slot& slot : cubeSlots(line)) s.cubeEdgeOwner[slot.unit][slot.index] = Owner::Red;
        else
            for (const Slot& slot : squareSlots(line)) s.squareSideOwner[slot.unit][slot.index] = Owner::Red;
    }
    return s;
}

// Twelve neighbouring line numbers left free, shared by the chain search and the run to the end.
const std::initializer_list<int> kLevelOne = {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};

// The position is only read, so every iteration searches the same board. The generator is seeded
// once, outside the loop: its sequence repeats from run to run but moves on between iterations.
void choose(benchmark::State& bench, const BoardState& position, GameMode mode) {
    SeededRandom random(1);
    for (auto _ : bench) benchmark::DoNotOptimize(chooseComputerMove(position, mode, random));
}

void BM_Choose_EmptyBoard_Novaro(benchmark::State& s) { choose(s, BoardState{}, GameMode::Novaro); }
void BM_Choose_EmptyBoard_Hexaro(benchmark::State& s) { choose(s, BoardState{}, GameMode::Hexaro); }
void BM_Choose_OneLineLeft(benchmark::State& s) {
    choose(s, allDrawnBut(GameMode::Novaro, {54}), GameMode::Novaro);
}
void BM_Choose_EveryFreeLineBad(benchmark::State& s) {
    choose(s, allDrawnBut(GameMode::Hexaro, {1, 12}), GameMode::Hexaro);
}
void BM_Choose_ChainOfOpenUnits(benchmark::State& s) {
    choose(s, allDrawnBut(GameMode::Novaro, kLevelOne), GameMode::Novaro);
}

// One pass in which the computer completes a chain of twelve upright squares and the bottom
// level, ends the game and is refused another.
void BM_Pass_ComputerRunToTheEnd(benchmark::State& bench) {
    // The start is built once, outside the timing.
    const BoardState start = [] {
        BoardState s = allDrawnBut(GameMode::Novaro, kLevelOne);
        s.turnToggle = 1;
        // allDrawnBut sets no score flags, so they are set by hand: all units count as scored,
        // then sixteen squares are opened again, the twelve upright ones and the four of the
        // bottom level.
        s.unitScored.fill(true);
        for (int square : {9, 10, 11, 12, 15, 16, 19, 20, 23, 24, 27, 28, 31, 32, 35, 36})
            s.unitScored[square] = false;
        return s;
    }();
    NoEffects effects;
    SeededRandom random(1);
    for (auto _ : bench) {
        // Rules works on the state it is given, so each iteration plays on a fresh copy; otherwise
        // the second would begin with the game already over. The copy is part of the measured
        // time.
        BoardState state = start;
        Rules rules(state, effects, random);
        rules.aftermove();
        benchmark::DoNotOptimize(state.redScore);
    }
}

// A pass after Blue's first line: no score, the computer's random reply.
void BM_Pass_OpeningReply(benchmark::State& bench) {
    NoEffects effects;
    SeededRandom random(1);
    for (auto _ : bench) {
        BoardState state;
        Rules rules(state, effects, random);
        benchmark::DoNotOptimize(rules.claimLine(1, MoveSource::Typed));
    }
}

// No iteration count is fixed here, so the library repeats each case until its timing is steady
// enough to report.
BENCHMARK(BM_Choose_EmptyBoard_Novaro)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Choose_EmptyBoard_Hexaro)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Choose_OneLineLeft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Choose_EveryFreeLineBad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Choose_ChainOfOpenUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass_ComputerRunToTheEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass_OpeningReply)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    return 0;
}
