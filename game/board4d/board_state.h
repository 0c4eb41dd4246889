#pragma once
// The 4D board's game state: owners by edge number, the square and cube owner tables, the turn,
// scores, status and the rounds list. Which edge lies where on the drawing lives in the lines.
#include "game/board4d/tesseract.h"
#include "game/shared/colours.h"
#include "game/shared/sides.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game::board4d {

struct BoardState {
    std::array<Owner, kEdges + 1> edgeOwner{};
    std::array<std::array<Owner, kSquareSides + 1>, kSquares + 1> squareSideOwner{};
    std::array<std::array<Owner, kCubeEdges + 1>, kCubes + 1> cubeEdgeOwner{};
    // 1 once square u (cube u in Hexaro) has scored in this game.
    std::array<bool, kSquares + 1> unitScored{};

    // 1: Red moves next; 0: Blue.
    int turnToggle = 0;
    // The side of the last clicked move; None after New. The computer's moves leave it.
    Owner currentPlayer = Owner::None;
    // Alternates the starting side; 1 after the window's load, so the first New is Red's.
    int starterToggle = 1;

    // The marker positions of the unit being flashed (0: not found) and their colours before it.
    std::array<int, kCubeEdges + 1> flashEdges{};
    std::array<Colour, kCubeEdges + 1> flashColours{};

    // The edge lookup: only publish the position found instead of playing it, and what it published.
    bool lookupOnly = false;
    int foundPosition = 0;

    // Sudden death, in milliseconds.
    std::int32_t suddenDeathLimit = 20000;
    std::int32_t timeRemaining = 0;

    int blueScore = 0;
    int redScore = 0;
    bool blueTurnShown = true;
    bool redTurnShown = false;
    std::string statusText;
    Colour statusColour = kBlueStatus;

    // "&Programs", "Levels", "Games Menu", "Options" and the accurate-view item: off during a game.
    bool menusEnabled = true;

    std::vector<std::string> roundsList{""};
    int blueTotal = 0;
    int redTotal = 0;

    int freeEdges() const;
};

} // namespace game::board4d
