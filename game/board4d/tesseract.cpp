// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "game/board4d/tesseract.h"

#include <algorithm>
#include <cassert>

namespace game::board4d {
namespace {

// Row s - 1 lists the edges of square s. Every edge stands in exactly three rows; edge 1, for
// example, is in squares 1, 5 and 16. A changed entry must keep that count, because squareSlots is
// built from this table.
constexpr int kSquareTable[kSquares][kSquareSides] = {
    {1, 26, 29, 28},  {4, 27, 30, 26},  {2, 8, 25, 27},   {3, 28, 22, 8},   {1, 2, 3, 4},     {22, 29, 30, 25},
    {32, 16, 19, 9},  {16, 12, 13, 14}, {11, 17, 15, 13}, {10, 9, 18, 17},  {32, 10, 11, 12}, {19, 18, 15, 14},
    {3, 7, 10, 31},   {7, 2, 5, 11},    {5, 4, 6, 12},    {6, 1, 31, 32},   {21, 18, 20, 22}, {20, 15, 24, 25},
    {24, 14, 23, 30}, {23, 19, 21, 29}, {28, 31, 9, 21},  {8, 7, 17, 20},   {27, 5, 13, 24},  {26, 6, 16, 23},
};

// Row c - 1 lists the edges of cube c, and every edge again stands in exactly three rows. Those
// three cubes are what kEdgeColours spells out as colours, so the two tables must change together.
constexpr int kCubeTable[kCubes][kCubeEdges] = {
    {1, 2, 3, 4, 8, 26, 27, 28, 22, 25, 29, 30},      {1, 2, 3, 4, 31, 5, 6, 7, 10, 11, 12, 32},
    {1, 26, 28, 29, 31, 6, 23, 21, 32, 16, 9, 19},    {3, 8, 22, 28, 7, 20, 21, 31, 9, 10, 17, 18},
    {2, 8, 25, 27, 5, 7, 20, 24, 11, 13, 15, 17},     {4, 27, 26, 30, 5, 6, 23, 24, 12, 13, 14, 16},
    {10, 11, 12, 32, 9, 13, 16, 17, 14, 15, 18, 19},  {14, 15, 18, 19, 20, 21, 23, 24, 25, 22, 29, 30},
};

// Colour values are laid out as 0xBBGGRR, so 0x0000FF is red and 0xFFFF00 light blue. Matching
// compares raw values, so a view line counts as black when it carries kWindowText itself.
constexpr Colour kBlack = kWindowText;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kYellow = 0x00FFFF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kMagenta = 0xFF00FF;
constexpr Colour kLightBlue = 0xFFFF00;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlue = 0xFF0000;

constexpr Colour kCubeColours[kCubes] = {kBlack, kRed, kYellow, kGreen, kMagenta, kLightBlue, kWhite, kBlue};
// Views 1 to 8 show yellow, red, magenta, blue, green, white, light blue and black at home.
constexpr int kHomeCubes[kViews] = {3, 2, 5, 8, 4, 7, 6, 1};

// Entry e - 1 holds the colours of the three cubes that contain edge e: edge 1 lies in cubes 2, 1
// and 3, hence red, black, yellow. No two edges share the same set of three, which is what lets
// colours alone name an edge.
const std::array<std::array<Colour, 3>, kEdges> kEdgeColours = {{
    {kRed, kBlack, kYellow},       {kRed, kBlack, kMagenta},      {kRed, kBlack, kGreen},
    {kRed, kBlack, kLightBlue},    {kRed, kLightBlue, kMagenta},  {kRed, kLightBlue, kYellow},
    {kRed, kGreen, kMagenta},      {kGreen, kBlack, kMagenta},    {kGreen, kWhite, kYellow},
    {kGreen, kWhite, kRed},        {kMagenta, kWhite, kRed},      {kWhite, kRed, kLightBlue},
    {kWhite, kLightBlue, kMagenta}, {kWhite, kLightBlue, kBlue},  {kWhite, kBlue, kMagenta},
    {kWhite, kLightBlue, kYellow}, {kWhite, kMagenta, kGreen},    {kWhite, kGreen, kBlue},
    {kWhite, kBlue, kYellow},      {kBlue, kMagenta, kGreen},     {kBlue, kGreen, kYellow},
    {kBlue, kGreen, kBlack},       {kBlue, kLightBlue, kYellow},  {kBlue, kLightBlue, kMagenta},
    {kBlue, kMagenta, kBlack},     {kBlack, kYellow, kLightBlue}, {kBlack, kLightBlue, kMagenta},
    {kBlack, kYellow, kGreen},     {kBlack, kYellow, kBlue},      {kBlack, kBlue, kLightBlue},
    {kGreen, kYellow, kRed},       {kRed, kYellow, kWhite},
}};

// Relies on the main-view arrays being the first eight values of LineArray, so view 1 is value 0.
constexpr LineRef L(int view, int index) {
    return {static_cast<LineArray>(view - 1), index};
}

// Entry p - 1 holds lines A, B and C of position p, each from a different view. Each of the 96
// main-view lines belongs to exactly one position. With the cubes at home, edge p lies at position
// p: position 1 uses views 1, 2 and 8, which show yellow, red and black, the colours of edge 1.
const std::array<std::array<LineRef, 3>, kPositions> kPositionLines = {{
    {L(1, 1), L(2, 3), L(8, 8)},    {L(2, 1), L(3, 3), L(8, 5)},    {L(2, 4), L(5, 1), L(8, 9)},
    {L(2, 2), L(7, 9), L(8, 1)},    {L(2, 6), L(3, 7), L(7, 8)},    {L(2, 7), L(1, 6), L(7, 5)},
    {L(2, 5), L(3, 6), L(5, 8)},    {L(3, 2), L(5, 4), L(8, 10)},   {L(1, 12), L(5, 10), L(6, 12)},
    {L(5, 9), L(6, 9), L(2, 12)},   {L(2, 9), L(6, 5), L(3, 11)},   {L(2, 10), L(6, 1), L(7, 1)},
    {L(3, 12), L(6, 2), L(7, 4)},   {L(4, 12), L(6, 3), L(7, 3)},   {L(3, 9), L(4, 11), L(6, 6)},
    {L(1, 10), L(6, 4), L(7, 2)},   {L(3, 10), L(5, 12), L(6, 10)}, {L(4, 10), L(5, 11), L(6, 11)},
    {L(1, 11), L(4, 9), L(6, 7)},   {L(3, 5), L(4, 6), L(5, 7)},    {L(1, 8), L(4, 5), L(5, 6)},
    {L(4, 2), L(5, 3), L(8, 11)},   {L(1, 7), L(4, 8), L(7, 6)},    {L(3, 8), L(4, 7), L(7, 7)},
    {L(3, 1), L(4, 3), L(8, 6)},    {L(1, 2), L(7, 10), L(8, 4)},   {L(3, 4), L(7, 12), L(8, 2)},
    {L(1, 4), L(5, 2), L(8, 12)},   {L(1, 3), L(4, 1), L(8, 7)},    {L(4, 4), L(7, 11), L(8, 3)},
    {L(1, 5), L(2, 8), L(5, 5)},    {L(1, 9), L(2, 11), L(6, 8)},
}};

constexpr LineRef A(int n, int index) {
    return {static_cast<LineArray>(static_cast<int>(LineArray::A1) + n - 1), index};
}
constexpr LineRef Line1(int index) {
    return {LineArray::Line1, index};
}
constexpr LineRef Line2(int index) {
    return {LineArray::Line2, index};
}

// Pairs a diagram line with the colour it carries when at rest.
struct CheatLine {
    LineRef line;
    Colour own;
};

// Entry p - 1 belongs to position p. The 32 lines are all different, so restyling one position's
// line leaves the others as they are.
const std::array<CheatLine, kPositions> kCheatLines = {{
    {Line1(4), kRed},       {A(3, 3), kMagenta},  {A(5, 1), kGreen},     {Line1(1), 0x000000},
    {A(3, 1), kMagenta},    {Line1(2), kLightBlue}, {A(2, 2), 0x0000C0}, {A(8, 3), 0x000000},
    {A(1, 3), kYellow},     {A(2, 3), 0x0000C0},  {A(2, 1), 0x0000C0},   {A(6, 1), kWhite},
    {A(7, 1), kLightBlue},  {A(7, 3), kLightBlue}, {Line2(1), kBlue},    {A(6, 2), kWhite},
    {Line2(3), kMagenta},   {Line2(4), kWhite},   {A(1, 1), kYellow},    {Line2(2), kGreen},
    {A(1, 2), kYellow},     {A(8, 2), 0x000000},  {A(4, 1), kBlue},      {A(7, 2), kLightBlue},
    {A(8, 1), 0x000000},    {Line1(3), kYellow},  {A(3, 2), kMagenta},   {A(5, 2), kGreen},
    {A(4, 3), kBlue},       {A(4, 2), kBlue},     {A(5, 3), kGreen},     {A(6, 3), kWhite},
}};

constexpr LineRef M(int view, int index) {
    return {static_cast<LineArray>(static_cast<int>(LineArray::M1) + view - 1), index};
}

// Reverse lookups of the tables above. The vectors are indexed by edge number with entry 0 left
// empty, and positions by view - 1 and line index, where 0 means no position.
struct Inverse {
    std::array<std::vector<Slot>, kEdges + 1> squares;
    std::array<std::vector<Slot>, kEdges + 1> cubes;
    std::array<std::array<int, 13>, kViews> positions{};
};

// Built once, on the first call, and constant afterwards, so references handed out by squareSlots
// and cubeSlots stay valid until the program ends.
const Inverse& inverse() {
    static const Inverse tables = [] {
        Inverse t;
        // Walking the units in ascending order leaves each edge's slots sorted by unit: edge 1
        // gets {1, 1}, {5, 1}, {16, 2}.
        for (int s = 1; s <= kSquares; ++s)
            for (int j = 1; j <= kSquareSides; ++j)
                t.squares[squareEdge(s, j)].push_back({s, j});
        for (int c = 1; c <= kCubes; ++c)
            for (int j = 1; j <= kCubeEdges; ++j)
                t.cubes[cubeEdge(c, j)].push_back({c, j});
        for (int p = 1; p <= kPositions; ++p)
            for (const LineRef& line : positionLines(p))
                t.positions[static_cast<int>(line.array)][line.index] = p;
        return t;
    }();
    return tables;
}

// Returned for an edge number out of range, so a loop over the slots simply does nothing.
const std::vector<Slot> kNoSlots;

bool validEdge(int edge) {
    return edge >= 1 && edge <= kEdges;
}

} // namespace

int squareEdge(int square, int side) {
    assert(square >= 1 && square <= kSquares && side >= 1 && side <= kSquareSides);
    return kSquareTable[square - 1][side - 1];
}

int cubeEdge(int cube, int index) {
    assert(cube >= 1 && cube <= kCubes && index >= 1 && index <= kCubeEdges);
    return kCubeTable[cube - 1][index - 1];
}

const std::vector<Slot>& squareSlots(int edge) {
    return validEdge(edge) ? inverse().squares[edge] : kNoSlots;
}

const std::vector<Slot>& cubeSlots(int edge) {
    return validEdge(edge) ? inverse().cubes[edge] : kNoSlots;
}

Colour cubeColour(int cube) {
    assert(cube >= 1 && cube <= kCubes);
    return kCubeColours[cube - 1];
}

int homeCube(int view) {
    assert(view >= 1 && view <= kViews);
    return kHomeCubes[view - 1];
}

// An edge outside 1 to 32 is a caller's error here, unlike in squareSlots and cubeSlots;
// findPositions filters its arguments for this reason.
const std::array<Colour, 3>& edgeColours(int edge) {
    assert(validEdge(edge));
    return kEdgeColours[edge - 1];
}

const std::array<LineRef, 3>& positionLines(int position) {
    assert(position >= 1 && position <= kPositions);
    return kPositionLines[position - 1];
}

int positionOfLine(LineRef mainLine) {
    const int array = static_cast<int>(mainLine.array);
    // Second-view lines, markers and cheat lines all have array values of 8 or more and so give 0.
    // To look up a second-view line, pass its main-view twin.
    if (array >= kViews || mainLine.index < 1 || mainLine.index > 12)
        return 0;
    return inverse().positions[array][mainLine.index];
}

int secondViewTakenWidth(int position) {
    // The main view draws taken lines at width 4 in every position; only the second view's
    // position 1 differs.
    return position == 1 ? 3 : 4;
}

LineRef cheatLine(int position) {
    return kCheatLines[position - 1].line;
}

Colour cheatOwnColour(int position) {
    return kCheatLines[position - 1].own;
}

Colour cheatFlashColour(int position) {
    // The flash colour must differ from the line's own or nothing would be seen to change. The
    // lines of positions 3, 20, 28 and 31 are green themselves and take yellow.
    return cheatOwnColour(position) == kGreen ? kYellow : kGreen;
}

bool isHalfLevelEdge(int edge) {
    // These are the four edges whose three cubes all come from cubes 1, 2, 3 and 6: edge 1 lies in
    // 1, 2, 3 and edge 26 in 1, 3, 6.
    return edge == 1 || edge == 4 || edge == 6 || edge == 26;
}

// Four positions from each drawing: 20, 8, 22 and 25 beside the main view, 16, 32, 6 and 12 beside
// the second.
const std::vector<LineRef>& accurateViewMarkers() {
    static const std::vector<LineRef> markers = {
        {LineArray::Pow, 20},  {LineArray::Pow, 8},   {LineArray::Pow, 22}, {LineArray::Pow, 25},
        {LineArray::Slam, 16}, {LineArray::Slam, 32}, {LineArray::Slam, 6}, {LineArray::Slam, 12},
    };
    return markers;
}

// Holds the three lines of each position named in accurateViewMarkers: 12 in the main view, 12 in
// the second. L3(2), L5(4) and L8(10), for instance, make up position 8. The two lists must stay
// in step, or a marker would vanish while its lines remain.
const std::vector<LineRef>& accurateViewLines() {
    static const std::vector<LineRef> lines = {
        L(3, 2), L(3, 1), L(3, 5), L(5, 3), L(5, 4), L(5, 7), L(4, 2), L(4, 3), L(4, 6), L(8, 6), L(8, 10), L(8, 11),
        M(1, 10), M(1, 9), M(1, 6), M(2, 10), M(2, 11), M(2, 7), M(6, 4), M(6, 8), M(6, 1), M(7, 2), M(7, 5), M(7, 1),
    };
    return lines;
}

// Sorting both sides makes the order of the three colours irrelevant: yellow, red, black and
// black, yellow, red both give edge 1. At most one edge can match, so the first hit is the answer.
std::optional<int> identifyEdge(Colour a, Colour b, Colour c) {
    std::array<Colour, 3> sought = {a, b, c};
    std::sort(sought.begin(), sought.end());
    // After sorting, equal colours are neighbours, so two comparisons find any repeat. No edge has
    // a repeated colour, so the search can be skipped.
    if (sought[0] == sought[1] || sought[1] == sought[2])
        return std::nullopt;
    for (int edge = 1; edge <= kEdges; ++edge) {
        std::array<Colour, 3> colours = edgeColours(edge);
        std::sort(colours.begin(), colours.end());
        if (colours == sought)
            return edge;
    }
    return std::nullopt;
}

} // namespace game::board4d
