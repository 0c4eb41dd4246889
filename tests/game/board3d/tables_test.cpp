/*
 * Checks the board's line, square and cube tables, largely by geometry. A line's six-character
 * code gives its two end points, so squares and cubes can be tested as shapes whose sides meet in
 * points and whose uprights hang from corners. Slot lists are then read back through the same
 * tables. A few literal rows fix the numbering, which the shape checks alone would let drift.
 */
#include "game/board3d/notation.h"
#include "game/board3d/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game::board3d {
namespace {

// Every line's code, in line order.
const std::vector<std::string> kCodes = {
    "fl3ml3", "ml3bl3", "fc3mc3", "mc3bc3", "fr3mr3", "mr3br3", "bc3br3", "mc3mr3", "fc3fr3",
    "bl3bc3", "ml3mc3", "fl3fc3", "fl2ml2", "ml2bl2", "fc2mc2", "mc2bc2", "fr2mr2", "mr2br2",
    "bc2br2", "mc2mr2", "fc2fr2", "bl2bc2", "ml2mc2", "fl2fc2", "fl1ml1", "ml1bl1", "fc1mc1",
    "mc1bc1", "fr1mr1", "mr1br1", "bc1br1", "mc1mr1", "fc1fr1", "bl1bc1", "ml1mc1", "fl1fc1",
    "fl3fl2", "ml3ml2", "bl3bl2", "fc3fc2", "mc3mc2", "bc3bc2", "fr3fr2", "mr3mr2", "br3br2",
    "fl2fl1", "ml2ml1", "bl2bl1", "fc2fc1", "mc2mc1", "bc2bc1", "fr2fr1", "mr2mr1", "br2br1",
};

std::vector<int> squareRow(int s) {
    std::vector<int> row;
    for (int j = 1; j <= kSquareSides; ++j) row.push_back(squareLine(s, j));
    return row;
}

std::vector<int> cubeRow(int c) {
    std::vector<int> row;
    for (int j = 1; j <= kCubeEdges; ++j) row.push_back(cubeLine(c, j));
    return row;
}

std::set<std::string> points(int line) { return {lineCode(line).substr(0, 3), lineCode(line).substr(3)}; }

TEST(Board3dNotation, EveryCodeNamesItsLineAndBack) {
    // A list of the wrong length must stop the test here, since the loop indexes it with line - 1.
    ASSERT_EQ(kCodes.size(), 54u);
    for (int line = 1; line <= kLines; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(lineCode(line), kCodes[line - 1]);
        EXPECT_EQ(lineFromCode(kCodes[line - 1]), line);
    }
    struct Row {
        int line;
        const char* from;
        const char* to;
    };
    for (const Row& row : {Row{1, "F-L-3", "M-L-3"}, Row{41, "M-C-3", "M-C-2"}, Row{54, "B-R-2", "B-R-1"},
                           Row{33, "F-C-1", "F-R-1"}}) {
        EXPECT_EQ(fromLabel(row.line), row.from);
        EXPECT_EQ(toLabel(row.line), row.to);
    }
    EXPECT_EQ(lineCode(0), "");
    EXPECT_EQ(fromLabel(55), "");
}

TEST(Board3dNotation, OnlyTheExactCodeMatches) {
    for (const char* text : {"MC3MC2", "mc2mc3", " mc3mc2", "mc3mc2 ", "mc3mc2\r\n", "mc3mc2\n", "Mc3mc2", "",
                             "mc3mc", "mc3-mc2"})
        EXPECT_EQ(lineFromCode(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(lineFromCode("mc3mc2"), 41);
}

TEST(Board3dNotation, MovesListLine) {
    EXPECT_EQ(movesListLine(1, "F-L-3", "M-L-3", "  --Red--"), "1   F-L-3 to M-L-3  --Red--");
    EXPECT_EQ(movesListLine(12, "M-C-3", "M-C-2", ""), "12   M-C-3 to M-C-2");
}

TEST(Board3dTables, QuotedRows) {
    EXPECT_EQ(squareRow(1), (std::vector<int>{1, 11, 3, 12}));
    EXPECT_EQ(squareRow(36), (std::vector<int>{14, 48, 26, 47}));
    EXPECT_EQ(cubeRow(8), (std::vector<int>{16, 19, 18, 20, 50, 51, 53, 54, 28, 31, 30, 32}));
}

TEST(Board3dTables, SquaresAreTheLatticesUnitSquares) {
    std::set<std::set<int>> rows;
    for (int s = 1; s <= kSquares; ++s) {
        SCOPED_TRACE(s);
        const auto row = squareRow(s);
        // As sets, two rows with the same lines in another order count once. A lattice of 3 by 3
        // by 3 points has 3 directions times 3 layers times 4 squares, so 36 distinct rows cover
        // them all.
        rows.insert({row.begin(), row.end()});
        // Sides run around the square: neighbours meet in one point, opposite sides in none.
        for (int j = 0; j < 4; ++j) {
            std::vector<std::string> common;
            const auto a = points(row[j]), b = points(row[(j + 1) % 4]), c = points(row[(j + 2) % 4]);
            std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
            EXPECT_EQ(common.size(), 1u);
            // The inserter appends, so the first result has to go.
            common.clear();
            std::set_intersection(a.begin(), a.end(), c.begin(), c.end(), std::back_inserter(common));
            EXPECT_TRUE(common.empty());
        }
    }
    EXPECT_EQ(rows.size(), 36u);
}

TEST(Board3dTables, CubesAreTopSquareUprightsBottomSquare) {
    for (int c = 1; c <= kCubes; ++c) {
        SCOPED_TRACE(c);
        const auto row = cubeRow(c);
        // Cube 8 has square 8 on top and square 12 below, so renumbering the first twelve squares
        // breaks the cube table.
        const auto top = squareRow(c), bottom = squareRow(c + 4);
        EXPECT_TRUE(std::equal(top.begin(), top.end(), row.begin()));
        EXPECT_TRUE(std::equal(bottom.begin(), bottom.end(), row.begin() + 8));
        std::set<std::string> corners;
        for (int line : top)
            for (const auto& p : points(line)) corners.insert(p);
        // Entries 5 to 8 are the uprights, numbered from 37. Each starts at a corner of the top
        // square, and the strict rise rules out repeats, so they hang from four different corners.
        for (int j = 5; j <= 8; ++j) {
            EXPECT_GE(row[j - 1], 37);
            EXPECT_TRUE(corners.count(lineCode(row[j - 1]).substr(0, 3)));
            if (j > 5) {
                EXPECT_LT(row[j - 2], row[j - 1]);
            }
        }
    }
}

TEST(Board3dTables, SlotsInvertTheTables) {
    // Reading slots back can't reveal a missing one, but this tally by square and cube count can.
    // Its squares give 24 * 2 + 24 * 3 + 6 * 4 = 144, which is 36 squares of 4 sides; its cubes
    // give 24 + 48 + 24 = 96, which is 8 cubes of 12 edges.
    std::map<std::pair<std::size_t, std::size_t>, int> kinds;
    for (int line = 1; line <= kLines; ++line) {
        for (const Slot& slot : squareSlots(line)) EXPECT_EQ(squareLine(slot.unit, slot.index), line);
        for (const Slot& slot : cubeSlots(line)) EXPECT_EQ(cubeLine(slot.unit, slot.index), line);
        ++kinds[{squareSlots(line).size(), cubeSlots(line).size()}];
    }
    using Kinds = std::map<std::pair<std::size_t, std::size_t>, int>;
    EXPECT_EQ(kinds, (Kinds{{{2, 1}, 24}, {{3, 2}, 24}, {{4, 4}, 6}}));

    EXPECT_EQ(squareSlots(41), (std::vector<Slot>{{17, 2}, {18, 4}, {29, 2}, {30, 4}}));
    EXPECT_EQ(cubeSlots(41), (std::vector<Slot>{{1, 8}, {2, 7}, {3, 6}, {4, 5}}));
    EXPECT_EQ(squareSlots(1), (std::vector<Slot>{{1, 1}, {33, 1}}));
    EXPECT_EQ(cubeSlots(1), (std::vector<Slot>{{1, 1}}));
    EXPECT_EQ(cubeSlots(50).size(), 4u);
    EXPECT_TRUE(squareSlots(0).empty());
}

TEST(Board3dTables, HighScoresAndLayoutColours) {
    EXPECT_EQ(highScores().front().score, "62,000");
    EXPECT_EQ(highScores().back().score, "19,000");
    EXPECT_EQ(layoutColour(1), 0x0000FFu);
    EXPECT_EQ(layoutColour(39), 0x00C0C0u);
    EXPECT_EQ(layoutColour(54), 0xFF0000u);
}

} // namespace
} // namespace game::board3d
