#pragma once
// The computer's choice on the 3D board, greedy and one move deep: complete the lowest-numbered
// unit that is one line short; otherwise a free line that leaves no unit one line short; otherwise
// any free line. Lines are counted whoever drew them. It chooses only; the rules draw the move.
#include "game/board3d/board_state.h"
#include "game/shared/random_source.h"

namespace game::board3d {

struct ComputerChoice {
    int line = 0;             // 0 when no line is free
    bool completes = false;   // the line completes at least one unit
    bool noGoodMoves = false; // every free line was bad, so the choice fell back to any free line
};

// Novaro counts squares, Hexaro cubes (Duaro has no computer player and is counted as Novaro).
ComputerChoice chooseComputerMove(const BoardState& state, GameMode mode, RandomSource& random);

} // namespace game::board3d
