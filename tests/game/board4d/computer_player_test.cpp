/*
 * Tests how the computer picks edges on the 4D board and plays them. For whole turns a board is
 * prepared, turnToggle is set to 1 to give Red the move, and aftermove() runs the computer's
 * passes, leaving click events and scores to check. Which edges may be chosen at all is tested on
 * the chooser alone, over many draws, because a single random pick proves little. Edge numbers and
 * positions agree only while the views are at home.
 */
#include "board_fixture.h"

#include "game/board4d/computer_player.h"

#include <set>

namespace game::board4d::testing {
namespace {

using Events = std::vector<std::string>;

class Board4dComputer : public Board4dTest {};

// Units are completed in unit order, not edge order: edge 28 closes square 1 before edge 9 closes
// square 7. Each score gives Red another pass, and a later click that completes nothing hands the
// turn to Blue.
TEST_F(Board4dComputer, CompletesTheLowestShortUnitThenTheNextOnTheFollowingPass) {
    setGame(GameMode::Novaro, true);
    drawn({1, 26, 29}, Owner::Blue);  // square 1 lacks edge 28
    drawn({32, 16, 19}, Owner::Blue); // square 7 lacks edge 9
    state.currentPlayer = Owner::Blue;
    state.turnToggle = 1;
    rules.aftermove();
    const Events clicks = effects.only("goclick");
    ASSERT_GE(clicks.size(), 3u);
    EXPECT_EQ(clicks[0], "goclick 28");
    EXPECT_EQ(clicks[1], "goclick 9");
    EXPECT_EQ(state.redScore, 2);
    EXPECT_EQ(state.statusText, "No score    Blue's turn.");
    EXPECT_EQ(state.turnToggle, 0);
}

TEST_F(Board4dComputer, SharedMissingSideGivesADouble) {
    setGame(GameMode::Novaro, true);
    drawn({26, 29, 28, 2, 3, 4}, Owner::Blue); // squares 1 and 5 both lack edge 1
    state.turnToggle = 1;
    rules.aftermove();
    EXPECT_EQ(effects.only("goclick")[0], "goclick 1");
    // The first click closes squares 1 and 5 together, so one edge brings both points.
    EXPECT_EQ(state.redScore, 2);
}

TEST_F(Board4dComputer, SafeTierLeavesOutTheHalfLevelEdgesByModeAndLevel) {
    struct Case {
        GameMode mode;
        bool halfLevel;
        bool offered;
    };
    for (const Case& c : {Case{GameMode::Hexaro, false, false}, Case{GameMode::Hexaro, true, false},
                          Case{GameMode::Novaro, false, true}, Case{GameMode::Novaro, true, false}}) {
        std::set<int> picked;
        BoardState empty;
        // With 32 free edges, 400 seeds make it very unlikely that an offered edge goes unseen,
        // and fixed seeds keep the outcome repeatable.
        for (std::uint32_t seed = 1; seed <= 400; ++seed) {
            SeededRandom r(seed);
            picked.insert(chooseComputerEdge(empty, c.mode, c.halfLevel, r).edge);
        }
        for (int e : {1, 4, 6, 26})
            EXPECT_EQ(picked.count(e) == 1, c.offered)
                << "edge " << e << " mode " << static_cast<int>(c.mode);
    }
    // Edges of a unit two short are avoided.
    BoardState s;
    // This board isn't the fixture's, so drawn() can't fill it and both tables are set by hand.
    // Square 1 has edges 29 and 28 left; taking either would leave it one short for the other
    // player.
    s.edgeOwner[1] = s.edgeOwner[26] = Owner::Blue;
    s.squareSideOwner[1][1] = s.squareSideOwner[1][2] = Owner::Blue; // square 1: 1, 26, 29, 28
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SeededRandom r(seed);
        const int e = chooseComputerEdge(s, GameMode::Novaro, false, r).edge;
        EXPECT_NE(e, 29);
        EXPECT_NE(e, 28);
        EXPECT_EQ(s.edgeOwner[e], Owner::None);
    }
}

TEST_F(Board4dComputer, FallbackTakesAnyFreeEdgeButNeverAClosedOrTakenOne) {
    // Every cube two edges short, so every edge is risky.
    BoardState s;
    for (int c = 1; c <= kCubes; ++c)
        for (int j = 3; j <= kCubeEdges; ++j) s.cubeEdgeOwner[c][j] = Owner::Blue;
    // The edge table decides what is free and the cube table what is risky, so the two need not
    // agree here: only edges 1 and 7 are open.
    s.edgeOwner.fill(Owner::Blue);
    s.edgeOwner[0] = Owner::None;
    s.edgeOwner[7] = s.edgeOwner[1] = Owner::None;
    SeededRandom r(3);
    std::set<int> picked;
    for (int i = 0; i < 50; ++i) picked.insert(chooseComputerEdge(s, GameMode::Hexaro, false, r).edge);
    EXPECT_EQ(picked, (std::set<int>{1, 7}));
    // At half level edge 1 is closed to the fallback as well, which leaves 7. Once 7 is taken the
    // answer is 0, meaning no move.
    EXPECT_EQ(chooseComputerEdge(s, GameMode::Hexaro, true, r).edge, 7);
    s.edgeOwner[7] = Owner::Red;
    EXPECT_EQ(chooseComputerEdge(s, GameMode::Hexaro, true, r).edge, 0); // only a closed edge is left
}

TEST_F(Board4dComputer, NovaroWritesSquaresOnlyAndHexaroCubesOnly) {
    for (GameMode mode : {GameMode::Novaro, GameMode::Hexaro}) {
        BoardState fresh;
        // Assigned in place because rules goes on working with this object; without it the second
        // mode would start from the first one's moves.
        state = fresh;
        setGame(mode, true);
        state.turnToggle = 1;
        rules.aftermove();
        bool squares = false, cubes = false;
        for (const auto& row : state.squareSideOwner)
            for (Owner o : row) squares = squares || o != Owner::None;
        for (const auto& row : state.cubeEdgeOwner)
            for (Owner o : row) cubes = cubes || o != Owner::None;
        EXPECT_EQ(squares, mode == GameMode::Novaro);
        EXPECT_EQ(cubes, mode == GameMode::Hexaro);
    }
}

TEST_F(Board4dComputer, NoMoveInDuaroOrForTwoPlayers) {
    setGame(GameMode::Duaro, true);
    state.turnToggle = 1;
    rules.aftermove();
    setGame(GameMode::Novaro, false);
    rules.aftermove();
    EXPECT_TRUE(effects.only("goclick").empty());
    EXPECT_EQ(state.freeEdges(), 32);
}

TEST_F(Board4dComputer, HexaroHighlightFollowsTheEdgeToItsPosition) {
    setGame(GameMode::Hexaro, true);
    turnViews(lines, {5, 6, 7, 8});
    // Eleven of cube 1's twelve edges, given by edge number, which a turn of the views doesn't
    // change. The click and the highlight must use the position instead.
    drawn({2, 3, 4, 8, 26, 27, 28, 22, 25, 29, 30}, Owner::Blue); // cube 1 lacks edge 1, now at 31
    state.turnToggle = 1;
    rules.aftermove();
    EXPECT_EQ(effects.only("goclick")[0], "goclick 31");
    EXPECT_EQ(lines.look({LineArray::Pow, 31}).colour, kRedLine);
    EXPECT_EQ(lines.look({LineArray::Pow, 31}).width, 7);
    EXPECT_EQ(lines.look({LineArray::Pow, 1}).width, 1); // the marker numbered like the edge is untouched
    EXPECT_EQ(effects.only("pause 1010").size(), 1u);
}

} // namespace
} // namespace game::board4d::testing
