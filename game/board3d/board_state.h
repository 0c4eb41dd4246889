#pragma once
// The 3D board's game state: the owner records, the turn, the scores and everything the window
// shows of a game (status line, counters, moves and rounds lists, the look of the board's lines).
// The rules change it; the window paints from it.
#include "game/board3d/tables.h"
#include "game/shared/colours.h"
#include "game/shared/sides.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game::board3d {

// What the hidden from-point label holds when it is cleared for a new move.
inline const std::string kSixBlanks = "      ";

// Width and colour of one line control.
struct LineLook {
    int width = 1;
    Colour colour = 0;
    bool operator==(const LineLook&) const = default;
};

struct BoardState {
    BoardState();

    // Owner records, cleared by New.
    std::array<Owner, kLines + 1> lineOwner{};
    std::array<std::array<Owner, kSquareSides + 1>, kSquares + 1> squareSideOwner{};
    std::array<std::array<Owner, kCubeEdges + 1>, kCubes + 1> cubeEdgeOwner{};
    // 1 once square u (cube u in Hexaro) has scored.
    std::array<bool, kSquares + 1> unitScored{};

    // 1: Red moves next; anything else: Blue.
    int turnToggle = 0;
    // The side of the last move a person made; the computer's moves leave it.
    Owner currentPlayer = Owner::None;
    // The scoring mode as the Games menu set it; the move records follow it.
    GameMode gameMode = GameMode::Novaro;
    // Alternates the side that starts each new game; 1 after the window's load, so Red starts the first New.
    int starterToggle = 1;

    // The lines of the unit being flashed and their main-view colours before the flash.
    std::array<int, kCubeEdges + 1> flashLines{};
    std::array<Colour, kCubeEdges + 1> flashColours{};

    // Sudden death, in milliseconds.
    std::int32_t timeLimit = 20000;
    std::int32_t timeLeft = 0;

    // The look of lines 1 to 54 in the main view and in the reverse view.
    std::array<LineLook, kLines + 1> mainLines{};
    std::array<LineLook, kLines + 1> reverseLines{};

    // Units completed and points, Blue's and Red's.
    int blueScore = 0;
    int redScore = 0;
    int bluePoints = 0;
    int redPoints = 0;
    // Which "Your turn" mark shows.
    bool blueTurnShown = true;
    bool redTurnShown = false;

    std::string statusText = "Click a line to start playing";
    Colour statusColour = kBlueStatus;
    // Free lines, shown while Cheat is on.
    int movesLeft = kLines;

    // The move display: from-point and to-point labels, the last clicked move's code, and the
    // line composed for the moves list of a computer move.
    std::string fromLabel;
    std::string toLabel;
    std::string lastCode = "Text2";
    std::string composedMove;

    // The typed-move box and the colour of its text.
    std::string entryText;
    Colour entryColour = 0;
    // "Programs", "Games Menu" and "Options": disabled from a game's first pass until New.
    bool menusEnabled = true;

    // This game's moves, one line each; the results by round (one empty line from the window's
    // load, then three lines a round) and the running totals over the rounds.
    std::vector<std::string> movesList;
    std::vector<std::string> roundsList{""};
    int blueTotal = 0;
    int redTotal = 0;

    Owner sideToMove() const { return turnToggle == 1 ? Owner::Red : Owner::Blue; }
    int freeLines() const;
};

} // namespace game::board3d
