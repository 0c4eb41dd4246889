// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "game/board3d/tables.h"

#include <cassert>

namespace game::board3d {
namespace {

// Squares 1-4, 5-8 and 9-12 lie flat on levels 3, 2 and 1, with line numbers 12 higher for each
// level down: square 1 has 1, 11, 3, 12 and square 5 has 13, 23, 15, 24. Squares 13-36 stand
// upright: sides 1 and 3 are level lines, again 12 apart, and sides 2 and 4 are uprights.
constexpr int kSquareTable[kSquares][kSquareSides] = {
    {1, 11, 3, 12},   {2, 10, 4, 11},   {3, 8, 5, 9},     {4, 7, 6, 8},     {13, 23, 15, 24}, {14, 22, 16, 23},
    {15, 20, 17, 21}, {16, 19, 18, 20}, {25, 35, 27, 36}, {26, 34, 28, 35}, {27, 32, 29, 33}, {28, 31, 30, 32},
    {12, 40, 24, 37}, {9, 43, 21, 40},  {24, 49, 36, 46}, {21, 52, 33, 49}, {11, 41, 23, 38}, {8, 44, 20, 41},
    {23, 50, 35, 47}, {20, 53, 32, 50}, {10, 42, 22, 39}, {7, 45, 19, 42},  {22, 51, 34, 48}, {19, 54, 31, 51},
    {5, 44, 17, 43},  {6, 45, 18, 44},  {17, 53, 29, 52}, {18, 54, 30, 53}, {3, 41, 15, 40},  {4, 42, 16, 41},
    {15, 50, 27, 49}, {16, 51, 28, 50}, {1, 38, 13, 37},  {2, 39, 14, 38},  {13, 47, 25, 46}, {14, 48, 26, 47},
};

// Cubes 1-4 form the upper layer and 5-8 the lower one. The squares between the layers appear
// twice: edges 9-12 of cube 1 are edges 1-4 of cube 5.
constexpr int kCubeTable[kCubes][kCubeEdges] = {
    {1, 11, 3, 12, 37, 38, 40, 41, 13, 23, 15, 24},  {2, 10, 4, 11, 38, 39, 41, 42, 14, 22, 16, 23},
    {3, 8, 5, 9, 40, 41, 43, 44, 15, 20, 17, 21},    {4, 7, 6, 8, 41, 42, 44, 45, 16, 19, 18, 20},
    {13, 23, 15, 24, 46, 47, 49, 50, 25, 35, 27, 36}, {14, 22, 16, 23, 47, 48, 50, 51, 26, 34, 28, 35},
    {15, 20, 17, 21, 49, 50, 52, 53, 27, 32, 29, 33}, {16, 19, 18, 20, 50, 51, 53, 54, 28, 31, 30, 32},
};

// Each unit cube is outlined in a colour of its own; a line shared by several cubes shows one of them.
constexpr Colour kLayoutColours[kLines] = {
    0x0000FF, 0x00FFFF, 0x0000FF, 0x00FFFF, 0x000000, 0x00FF00, 0x00FF00, 0x00FF00, 0x000000, 0x00FFFF, // 1-10
    0x00FFFF, 0x0000FF, 0x0000FF, 0x00FFFF, 0x000000, 0x00FF00, 0x000000, 0x00C000, 0x00C000, 0x000000, // 11-20
    0xFF00FF, 0x00FFFF, 0x0000FF, 0x0000FF, 0xFFFF00, 0xFFFFFF, 0xFFFF00, 0xFFFFFF, 0xFF00FF, 0xFF0000, // 21-30
    0xFF0000, 0xFF0000, 0xFF00FF, 0xFFFFFF, 0xFFFFFF, 0xFFFF00, 0x0000FF, 0x00FFFF, 0x00C0C0, 0x0000FF, // 31-40
    0x000000, 0x00FFFF, 0x000000, 0x000000, 0x00FF00, 0xFFFF00, 0xFFFFFF, 0xFFFFFF, 0xFFFF00, 0xFF00FF, // 41-50
    0xFFFFFF, 0xFF00FF, 0xFF00FF, 0xFF0000,                                                             // 51-54
};

struct InverseTables {
    std::array<std::vector<Slot>, kLines + 1> squares;
    std::array<std::vector<Slot>, kLines + 1> cubes;
};

const InverseTables& inverse() {
    static const InverseTables tables = [] {
        InverseTables t;
        for (int s = 1; s <= kSquares; ++s)
            for (int j = 1; j <= kSquareSides; ++j)
                t.squares[squareLine(s, j)].push_back({s, j});
        for (int c = 1; c <= kCubes; ++c)
            for (int j = 1; j <= kCubeEdges; ++j)
                t.cubes[cubeLine(c, j)].push_back({c, j});
        return t;
    }();
    return tables;
}

// Returned by reference for numbers off the board, so it cannot be a local.
const std::vector<Slot> kNoSlots;

} // namespace

// The range is a precondition, checked by assert and therefore only in builds without NDEBUG.
int squareLine(int square, int side) {
    assert(square >= 1 && square <= kSquares && side >= 1 && side <= kSquareSides);
    return kSquareTable[square - 1][side - 1];
}

int cubeLine(int cube, int edge) {
    assert(cube >= 1 && cube <= kCubes && edge >= 1 && edge <= kCubeEdges);
    return kCubeTable[cube - 1][edge - 1];
}

// Unlike squareLine, this takes any number: outside 1 to 54 the list is empty and a loop over it
// does nothing.
const std::vector<Slot>& squareSlots(int line) {
    return line >= 1 && line <= kLines ? inverse().squares[line] : kNoSlots;
}

const std::vector<Slot>& cubeSlots(int line) {
    return line >= 1 && line <= kLines ? inverse().cubes[line] : kNoSlots;
}

// The colour table has no unused first entry, hence line - 1.
Colour layoutColour(int line) {
    return line >= 1 && line <= kLines ? kLayoutColours[line - 1] : kWindowText;
}

// The scores are text and nothing sorts them, so the order is the one written here.
const std::array<HighScore, 5>& highScores() {
    static const std::array<HighScore, 5> entries = {{
        {"Mira", "62,000"},
        {"Tobin", "51,000"},
        {"Odile", "46,000"},
        {"Rafe", "22,000"},
        {"Juno", "19,000"},
    }};
    return entries;
}

} // namespace game::board3d
