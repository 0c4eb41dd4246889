#pragma once
// The computer's choice on the 4D board, in three tiers: complete the lowest unit one edge short;
// else a safe edge (no edge of a unit two short, and none of the half-level edges 1, 4, 6, 26 in
// Hexaro, or in Novaro at the half level); else any free edge (none of the four at the half level).
#include "game/board4d/board_state.h"
#include "game/shared/random_source.h"

namespace game::board4d {

struct ComputerChoice {
    int edge = 0; // 0 when no edge may be chosen
    bool completes = false;
};

ComputerChoice chooseComputerEdge(const BoardState& state, GameMode mode, bool halfLevel,
                                  RandomSource& random);

} // namespace game::board4d
