#pragma once
// The 3D board's rules: claiming a line for the side to move, New, and the pass that runs after
// every move (scoring, flashes, the turn, the end of the game and the computer's replies).
#include "game/board3d/board_effects.h"
#include "game/board3d/board_state.h"
#include "game/shared/random_source.h"

#include <string_view>

namespace game::board3d {

// A clicked move also closes the panels and, in a two-player game, copies its code to the
// clipboard; a typed or pasted one does neither.
enum class MoveSource { Click, Typed };

enum class ClaimResult { Played, Taken, NoMatch };

class Rules {
public:
    Rules(BoardState& state, BoardEffects& effects, RandomSource& random)
        : state_(state), effects_(effects), random_(random) {}

    // Claims the line for the side to move, records it by mode and runs the pass. A taken line
    // gets the invalid-move notice and changes nothing.
    ClaimResult claimLine(int line, MoveSource source);
    // The typed or pasted code: text that is no line's code changes nothing.
    ClaimResult enterCode(std::string_view text);
    // Game > New: clears the board, alternates the starting side and, when Red starts, runs a pass.
    void newGame();
    // One pass of the after-move engine.
    void aftermove();
    // The notice for a taken line.
    void invalidmove();

    // True while a pass runs; the window handles no move meanwhile.
    bool passRunning() const { return passDepth_ > 0; }

private:
    enum class ComputerResult { Completed, Ended };

    int scoreNewUnits(const CheckMarks& marks);
    void showScore(int n, const CheckMarks& marks);
    void flashScoredUnit(int unit, GameMode mode, bool sound);
    void endGame();
    ComputerResult computerMove(const CheckMarks& marks, int freeLines);
    void drawComputerMove(int line, GameMode mode);
    void record(int line, Owner side, GameMode mode);
    void armCountdown();

    BoardState& state_;
    BoardEffects& effects_;
    RandomSource& random_;
    int passDepth_ = 0;
};

} // namespace game::board3d
