#include "game/board4d/lines.h"
#include "game/board4d/lookup.h"
#include "game/board4d/tesseract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace game::board4d {
namespace {

std::set<int> cubesOf(int edge) {
    std::set<int> cubes;
    for (const Slot& slot : cubeSlots(edge)) cubes.insert(slot.unit);
    return cubes;
}

std::set<int> viewsOf(int position) {
    std::set<int> views;
    for (const LineRef& line : positionLines(position)) views.insert(static_cast<int>(line.array) + 1);
    return views;
}

TEST(Board4dTables, OneTesseract) {
    // Each edge three times in each table, no row repeating one.
    std::map<int, int> inSquares, inCubes;
    for (int s = 1; s <= kSquares; ++s) {
        std::set<int> row;
        for (int j = 1; j <= kSquareSides; ++j) row.insert(squareEdge(s, j)), ++inSquares[squareEdge(s, j)];
        EXPECT_EQ(row.size(), 4u);
    }
    for (int c = 1; c <= kCubes; ++c) {
        std::set<int> row;
        for (int j = 1; j <= kCubeEdges; ++j) row.insert(cubeEdge(c, j)), ++inCubes[cubeEdge(c, j)];
        EXPECT_EQ(row.size(), 12u);
        // Exactly six squares lie wholly in each cube.
        int squares = 0;
        for (int s = 1; s <= kSquares; ++s) {
            bool inside = true;
            for (int j = 1; j <= kSquareSides; ++j) inside = inside && row.count(squareEdge(s, j));
            squares += inside;
        }
        EXPECT_EQ(squares, 6) << "cube " << c;
    }
    for (int e = 1; e <= kEdges; ++e) {
        EXPECT_EQ(inSquares[e], 3);
        EXPECT_EQ(inCubes[e], 3);
    }

    // gridbang's slots invert the tables; the rows the record quotes.
    for (int e = 1; e <= kEdges; ++e) {
        for (const Slot& slot : squareSlots(e)) EXPECT_EQ(squareEdge(slot.unit, slot.index), e);
        for (const Slot& slot : cubeSlots(e)) EXPECT_EQ(cubeEdge(slot.unit, slot.index), e);
    }
    EXPECT_EQ(squareSlots(1), (std::vector<Slot>{{1, 1}, {5, 1}, {16, 2}}));
    EXPECT_EQ(cubeSlots(1), (std::vector<Slot>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(squareSlots(32), (std::vector<Slot>{{7, 1}, {11, 1}, {16, 4}}));
    EXPECT_EQ(cubeSlots(32), (std::vector<Slot>{{2, 12}, {3, 9}, {7, 4}}));
    EXPECT_TRUE(squareSlots(0).empty());
    EXPECT_TRUE(cubeSlots(33).empty());

    // The 96 main-view lines are distinct; every line maps back to its position.
    std::set<std::pair<int, int>> seen;
    for (int p = 1; p <= kPositions; ++p)
        for (const LineRef& line : positionLines(p)) {
            seen.insert({static_cast<int>(line.array), line.index});
            EXPECT_EQ(positionOfLine(line), p);
        }
    EXPECT_EQ(seen.size(), 96u);

    // The views of position p are the views where the cubes of edge p stand at home.
    for (int p = 1; p <= kPositions; ++p) {
        std::set<int> homeCubes;
        for (int view : viewsOf(p)) homeCubes.insert(homeCube(view));
        EXPECT_EQ(homeCubes, cubesOf(p)) << "position " << p;
    }

    // Opposite views (1-3, 2-4, 5-7, 6-8) share no position; every other pair shares four.
    for (int v = 1; v <= kViews; ++v)
        for (int w = v + 1; w <= kViews; ++w) {
            int shared = 0;
            for (int p = 1; p <= kPositions; ++p) shared += viewsOf(p).count(v) && viewsOf(p).count(w);
            const bool opposite =
                (v == 1 && w == 3) || (v == 2 && w == 4) || (v == 5 && w == 7) || (v == 6 && w == 8);
            EXPECT_EQ(shared, opposite ? 0 : 4) << v << "-" << w;
        }
}

TEST(Board4dTables, EdgeColoursAreTheirCubesColours) {
    for (int e = 1; e <= kEdges; ++e) {
        std::set<Colour> expected;
        for (int cube : cubesOf(e)) expected.insert(cubeColour(cube));
        const auto& colours = edgeColours(e);
        EXPECT_EQ(std::set<Colour>(colours.begin(), colours.end()), expected) << "edge " << e;
    }
    // The rows keep the order the lookups test them in.
    EXPECT_EQ(edgeColours(1), (std::array<Colour, 3>{0x0000FF, kWindowText, 0x00FFFF}));
    EXPECT_EQ(edgeColours(31), (std::array<Colour, 3>{0x00FF00, 0x00FFFF, 0x0000FF}));
    EXPECT_EQ(cubeColour(1), 0x80000008u);
}

TEST(Board4dTables, IdentificationOfEveryRowInEveryOrder) {
    for (int e = 1; e <= kEdges; ++e) {
        auto colours = edgeColours(e);
        std::sort(colours.begin(), colours.end());
        do {
            EXPECT_EQ(identifyEdge(colours[0], colours[1], colours[2]), e);
        } while (std::next_permutation(colours.begin(), colours.end()));
    }
    const Colour red = 0x0000FF, green = 0x00FF00, yellow = 0x00FFFF;
    EXPECT_EQ(identifyEdge(kWindowText, red, green), 3);
    EXPECT_EQ(identifyEdge(0x000000, red, green), std::nullopt); // RGB black is not the black cube
    EXPECT_EQ(identifyEdge(red, red, green), std::nullopt);
    EXPECT_EQ(identifyEdge(red, 0xFF0000, green), std::nullopt);  // red and blue share no edge
    EXPECT_EQ(identifyEdge(yellow, 0xFF00FF, red), std::nullopt); // yellow and magenta neither
}

TEST(Board4dTables, CheatLinesAndAccurateView) {
    std::set<std::pair<int, int>> cheat;
    for (int p = 1; p <= kPositions; ++p)
        cheat.insert({static_cast<int>(cheatLine(p).array), cheatLine(p).index});
    EXPECT_EQ(cheat.size(), 32u);
    EXPECT_EQ(cheatLine(1), (LineRef{LineArray::Line1, 4}));
    EXPECT_EQ(cheatFlashColour(3), 0x00FFFFu);  // a5(1) is green, so it flashes yellow
    EXPECT_EQ(cheatFlashColour(29), 0x00FF00u); // a4(3) is blue
    EXPECT_EQ(accurateViewMarkers().size(), 8u);
    // The hidden main-view lines are those of positions 8, 20, 22 and 25.
    std::set<int> positions;
    for (const LineRef& line : accurateViewLines())
        if (static_cast<int>(line.array) < kViews) positions.insert(positionOfLine(line));
    EXPECT_EQ(positions, (std::set<int>{8, 20, 22, 25}));
}

} // namespace
} // namespace game::board4d
