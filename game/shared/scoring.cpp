/*
 * Works out what a move or a finished round means without touching any control. settleMove returns
 * its result for the caller to apply, while logRound changes the list and totals it is given.
 */
#include "game/shared/scoring.h"

#include <cstdio>

namespace game {
namespace {

Owner other(Owner side) { return side == Owner::Red ? Owner::Blue : Owner::Red; }

Colour statusColourOf(Owner side) { return side == Owner::Red ? kRedStatus : kBlueStatus; }

const char* winner(int blue, int red) { return red == blue ? "Tie" : red < blue ? "Blue" : "Red"; }

} // namespace

// With one unit completed and turnToggle 1, Blue is the scorer. Novaro leaves Blue to move, so the
// toggle becomes 0; Duaro passes the turn to Red, so it stays 1.
Settlement settleMove(int completed, GameMode mode, int turnToggle) {
    Settlement s;
    s.turnToggle = turnToggle;
    // A count outside 1 to 4 is settled as no score, which also means that the switch's default
    // below stands for exactly 4.
    if (completed < 1 || completed > 4) {
        const Owner next = turnToggle == 1 ? Owner::Red : Owner::Blue;
        s.statusText = std::string("No score    ") + sideName(next) + "'s turn.";
        s.statusColour = statusColourOf(next);
        s.redTurnShown = next == Owner::Red; // also when New lets Red open, after a game Blue ended
        return s;
    }
    const bool duaro = mode == GameMode::Duaro;
    s.scorer = turnToggle == 1 ? Owner::Blue : Owner::Red;
    const Owner next = duaro ? other(s.scorer) : s.scorer;
    s.turnToggle = next == Owner::Red ? 1 : 0;
    s.redTurnShown = next == Owner::Red;
    if (duaro) s.statusColour = statusColourOf(next);
    switch (completed) {
    case 1:
        s.statusText = duaro ? std::string(" Score!      ") + sideName(next) + "'s turn now."
                             : std::string(" Score!      ") + sideName(s.scorer) + " goes again.";
        break;
    case 2: s.statusText = "  Double score!      Two cool!"; break;
    case 3: s.statusText = "  Triple score!      Awesome!"; break;
    default: s.statusText = " Quadruple score!   Killer move!"; break;
    }
    return s;
}

void logRound(std::vector<std::string>& rounds, int& blueTotal, int& redTotal, int blueScore, int redScore) {
    // Rounds count from the list's length: one empty line from the start, three lines a round.
    char number[32];
    // The empty first line makes the division come out whole: 1 line gives (1 + 2) / 3 = 1, and 4
    // lines give round 2. The list must therefore grow by three lines a round.
    std::snprintf(number, sizeof number, "%.15g", static_cast<double>(rounds.size() + 2) / 3.0);
    const std::string tabs = "\t\t";
    rounds.push_back(std::string("Round ") + number + " -" + winner(blueScore, redScore) + tabs +
                     std::to_string(blueScore) + tabs + std::to_string(redScore));
    // The totals are raised before the subtotal line is built, so that line includes this round.
    blueTotal += blueScore;
    redTotal += redScore;
    rounds.push_back(std::string("  Subtotal -") + winner(blueTotal, redTotal) + tabs +
                     std::to_string(blueTotal) + tabs + std::to_string(redTotal));
    rounds.push_back(" ");
}

} // namespace game
