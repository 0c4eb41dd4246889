#pragma once
// The 3D board's fixed tables: a 3 x 3 x 3 lattice of points with 54 lines, 36 unit squares and
// 8 unit cubes. Lines, squares, cubes, sides and edges are numbered from 1 as the moves list
// and the move codes number them; index 0 of every array is unused.
#include "game/shared/colours.h"

#include <array>
#include <string>
#include <vector>

namespace game::board3d {

inline constexpr int kLines = 54;
inline constexpr int kSquares = 36;
inline constexpr int kCubes = 8;
inline constexpr int kSquareSides = 4;
inline constexpr int kCubeEdges = 12;

// squareLines(s, j): the line that is side j of square s; sides run around the square.
int squareLine(int square, int side);
// cubeLines(c, j): edges 1-4 are square c's sides, 5-8 the uprights at its corners, 9-12 the
// sides of square c + 4.
int cubeLine(int cube, int edge);

// A place a line holds in a unit: square:side or cube:edge.
struct Slot {
    int unit;
    int index;
    bool operator==(const Slot&) const = default;
};

// The slots of a line, read the other way from the two tables, in ascending unit order.
const std::vector<Slot>& squareSlots(int line);
const std::vector<Slot>& cubeSlots(int line);

// The colour the board's layout gives main-view line n, to which New returns every view's line n.
Colour layoutColour(int line);

// The fixed high-score list, five entries in the order shown.
struct HighScore {
    std::string name;
    std::string score;
};
const std::array<HighScore, 5>& highScores();

} // namespace game::board3d
