#include "board_fixture.h"

namespace game::board4d::testing {
namespace {

// The arrangement where views 5 to 8 show black, green, white and light blue.
void exampleArrangement(LineAccess& lines) { turnViews(lines, {5, 6, 7, 8}); }

class Board4dLookup : public Board4dTest {};

TEST_F(Board4dLookup, AtHomeEveryEdgeIsFoundAtItsOwnPosition) {
    for (int e = 1; e <= kEdges; ++e) {
        const FoundPositions found = findPositions(lines, {e, 0, 0, 0});
        EXPECT_EQ(found.count, 1);
        EXPECT_EQ(found.last, e);
    }
    rules.findclik({7, 0, 0, 0});
    EXPECT_EQ(effects.events, std::vector<std::string>{"goclick 7"});
}

TEST_F(Board4dLookup, AfterATurnThePositionCarriesTheEdgesColours) {
    exampleArrangement(lines);
    for (int e = 1; e <= kEdges; ++e) {
        const FoundPositions found = findPositions(lines, {e, 0, 0, 0});
        ASSERT_EQ(found.count, 1) << e;
        const auto& [a, b, c] = positionLines(found.last);
        EXPECT_EQ(identifyEdge(lines.colour(a), lines.colour(b), lines.colour(c)), e);
    }
    EXPECT_EQ(findPositions(lines, {1, 0, 0, 0}).last, 31);
    EXPECT_EQ(findPositions(lines, {6, 0, 0, 0}).last, 1);
    EXPECT_EQ(findPositions(lines, {32, 0, 0, 0}).last, 6);

    // A lookup only publishes the position.
    state.lookupOnly = true;
    rules.findclik({1, 0, 0, 0});
    EXPECT_EQ(state.foundPosition, 31);
    EXPECT_TRUE(effects.events.empty());
    EXPECT_EQ(rules.lookupPosition(6), 1);
    EXPECT_FALSE(state.lookupOnly);
}

TEST_F(Board4dLookup, SeveralOrNoPositionsPlayNothing) {
    struct Case {
        std::array<int, 4> edges;
        int found;
    };
    for (const Case& c : {Case{{5, 5, 0, 0}, 5}, Case{{3, 9, 0, 0}, 9}, Case{{0, 0, 0, 0}, 0},
                          Case{{33, -1, 0, 0}, 0}, Case{{33, 0, 12, 40}, -1}}) {
        effects.events.clear();
        state.foundPosition = 99;
        rules.findclik(c.edges);
        if (c.found < 0) {
            EXPECT_EQ(effects.events, std::vector<std::string>{"goclick 12"}); // one valid edge still plays
        } else {
            EXPECT_TRUE(effects.events.empty());
            EXPECT_EQ(state.foundPosition, c.found);
        }
    }
    // Four copies of an edge fill the list; it never grows past four.
    const FoundPositions four = findPositions(lines, {2, 2, 2, 2});
    EXPECT_EQ(four.count, 4);
    EXPECT_EQ(four.positions, (std::array<int, 4>{2, 2, 2, 2}));
}

TEST_F(Board4dLookup, HiddenViewsAreSearchedAndRgbBlackIsNotTheBlackCube) {
    for (int i = 1; i <= 12; ++i) lines.setVisible({mainView(1), i}, false);
    EXPECT_EQ(findPositions(lines, {1, 0, 0, 0}).last, 1);
    for (int i = 1; i <= 12; ++i) lines.setColour({mainView(8), i}, 0x000000);
    EXPECT_EQ(findPositions(lines, {1, 0, 0, 0}).count, 0);
    EXPECT_EQ(findPositions(lines, {5, 0, 0, 0}).last, 5); // an edge without the black cube
}

TEST_F(Board4dLookup, AfterTurnerRedrawsTakenEdgesWhereTheyLie) {
    // Nothing taken: every marker hidden, every view line thin.
    lines.setWidth({LineArray::L3, 4}, 4);
    lines.setVisible({LineArray::Pow, 9}, true);
    afterturner(lines, state.edgeOwner);
    for (int p = 1; p <= kPositions; ++p) {
        EXPECT_FALSE(lines.look({LineArray::Pow, p}).visible);
        EXPECT_FALSE(lines.look({LineArray::Slam, p}).visible);
    }
    EXPECT_EQ(lines.look({LineArray::L3, 4}).width, 1);

    // Everything taken: all markers shown, every line taken-wide, position 1's twins 3 wide.
    for (int e = 1; e <= kEdges; ++e) state.edgeOwner[e] = e % 2 ? Owner::Red : Owner::Blue;
    afterturner(lines, state.edgeOwner);
    for (int p = 1; p <= kPositions; ++p) {
        const LineLook pow = lines.look({LineArray::Pow, p}), slam = lines.look({LineArray::Slam, p});
        EXPECT_TRUE(pow.visible && slam.visible);
        EXPECT_EQ(pow.width, 7);
        EXPECT_EQ(slam.width, 6);
        EXPECT_EQ(pow.colour, p % 2 ? kRedLine : kBlueLine); // at home edge p lies at p
        EXPECT_EQ(slam.colour, pow.colour);
        for (const LineRef& line : positionLines(p)) {
            EXPECT_EQ(lines.look(line).width, 4);
            EXPECT_EQ(lines.look(twin(line)).width, p == 1 ? 3 : 4);
        }
    }
}

TEST_F(Board4dLookup, AfterTurnerWorkedExample) {
    exampleArrangement(lines);
    state.edgeOwner[1] = Owner::Red;
    state.edgeOwner[6] = Owner::Blue;
    state.edgeOwner[32] = Owner::Red;
    afterturner(lines, state.edgeOwner);
    std::vector<int> shown;
    for (int p = 1; p <= kPositions; ++p)
        if (lines.look({LineArray::Pow, p}).visible) shown.push_back(p);
    EXPECT_EQ(shown, (std::vector<int>{1, 6, 31}));
    EXPECT_EQ(lines.look({LineArray::Pow, 31}).colour, kRedLine);
    EXPECT_EQ(lines.look({LineArray::Pow, 1}).colour, kBlueLine);
    EXPECT_EQ(lines.look({LineArray::M1, 1}).width, 3);
    EXPECT_EQ(lines.look({LineArray::L1, 5}).width, 4); // line A of position 31
}

TEST_F(Board4dLookup, AfterTurnerDegenerateArrangement) {
    // View 7 shows green as view 5 does: light blue is gone and green stands in opposite views.
    for (int i = 1; i <= 12; ++i) lines.setColour({mainView(7), i}, designColour(5));
    state.edgeOwner[9] = Owner::Blue; // green, white, yellow: at 9 and now at 16 (views 1, 6, 7) too
    state.edgeOwner[16] = Owner::Red; // white, light blue, yellow: nowhere
    afterturner(lines, state.edgeOwner);
    std::vector<int> shown;
    for (int p = 1; p <= kPositions; ++p)
        if (lines.look({LineArray::Pow, p}).visible) shown.push_back(p);
    EXPECT_EQ(shown, (std::vector<int>{9, 16}));
    EXPECT_EQ(lines.look({LineArray::Pow, 16}).colour, kBlueLine);
}

} // namespace
} // namespace game::board4d::testing
