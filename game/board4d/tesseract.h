#pragma once
// The 4D board's fixed tables: a tesseract with 32 edges, 24 squares and 8 cubes, drawn as eight
// coloured cube views of fixed lines. An edge (1-32) is a move, numbered in the cubes' own frame;
// a position (1-32) is a fixed place on the drawing with three main-view lines, their twins in
// the second view, two markers and a cheat line. A rotation re-colours the views, so an edge
// lies at the position whose lines carry its three cubes' colours; at home edge e lies at e.
#include "game/board4d/lines.h"
#include "game/shared/colours.h"

#include <array>
#include <optional>
#include <vector>

namespace game::board4d {

inline constexpr int kEdges = 32;
inline constexpr int kPositions = 32;
inline constexpr int kSquares = 24;
inline constexpr int kCubes = 8;
inline constexpr int kViews = 8;
inline constexpr int kSquareSides = 4;
inline constexpr int kCubeEdges = 12;

// squareEdges(s, j) and cubeEdges(c, j).
int squareEdge(int square, int side);
int cubeEdge(int cube, int index);

// Where an edge stands in the two tables (the places gridbang writes), in ascending unit order.
struct Slot {
    int unit;
    int index;
    bool operator==(const Slot&) const = default;
};
const std::vector<Slot>& squareSlots(int edge);
const std::vector<Slot>& cubeSlots(int edge);

// Cube c's colour for the whole game: 1 black (the window-text colour, not RGB 0), 2 red,
// 3 yellow, 4 green, 5 magenta, 6 light blue, 7 white, 8 blue.
Colour cubeColour(int cube);
// The cube that view k shows at home, and so the view's design colour.
int homeCube(int view);
inline Colour designColour(int view) { return cubeColour(homeCube(view)); }

// An edge's three colours in the order the lookups test them.
const std::array<Colour, 3>& edgeColours(int edge);

// A position's three main-view lines; line A is read first.
const std::array<LineRef, 3>& positionLines(int position);
// The position of a main-view line (array L1..L8, index 1..12), 0 for any other line.
int positionOfLine(LineRef mainLine);
// The width a taken position gives its second-view lines: 3 at position 1, else 4.
int secondViewTakenWidth(int position);

// The cheat-diagram line of an edge's position, its own colour and its flash colour (yellow for
// a line whose own colour is green, else green).
LineRef cheatLine(int position);
Colour cheatOwnColour(int position);
Colour cheatFlashColour(int position);

// The edges 1, 4, 6 and 26, whose positions the half level closes.
bool isHalfLevelEdge(int edge);

// The accurate 4D view hides these markers, then these lines, in this order.
const std::vector<LineRef>& accurateViewMarkers();
const std::vector<LineRef>& accurateViewLines();

// The edge whose three cubes have these colours, in any order; none for a colour outside the eight,
// a colour twice, or three cubes that share no edge.
std::optional<int> identifyEdge(Colour a, Colour b, Colour c);

} // namespace game::board4d
