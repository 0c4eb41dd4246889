#pragma once
// What a counted move means on either board: who scored, whose turn it is, the status line and
// the "Your turn" marks; and the line a finished round adds to the rounds list.
#include "game/shared/colours.h"
#include "game/shared/sides.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// The status line of a game that Blue opens, before the first line.
inline constexpr const char* kOpeningStatus = "Click a line to start playing";

struct Settlement {
    Owner scorer = Owner::None; // None when nothing was completed
    int turnToggle = 0;         // 1: Red moves next
    std::string statusText;
    std::optional<Colour> statusColour; // unset: the status line keeps its colour
    std::optional<bool> redTurnShown;   // the "Your turn" mark goes to the side that moves next
};

// `completed` units were just completed; `turnToggle` is as the move (or New) left it, so 1 means
// Blue has just moved. The scorer moves again except in Duaro, where the turn always passes.
Settlement settleMove(int completed, GameMode mode, int turnToggle);

// Adds a finished round to the rounds list (one empty line, then three lines a round) and the
// round's scores to the running totals.
void logRound(std::vector<std::string>& rounds, int& blueTotal, int& redTotal, int blueScore, int redScore);

} // namespace game
