// Whole 4D games: the computer as Red against the same chooser clicking for Blue, at both levels,
// one with the views turned before every Blue move.
#include "board_fixture.h"

#include "game/board4d/computer_player.h"

namespace game::board4d::testing {
namespace {

// One game to play. The seed drives Red's choices and, raised by 100, Blue's, so a failing game
// can be repeated.
struct GameCase {
    GameMode mode;
    bool halfLevel;
    bool turning;
    std::uint32_t seed;
};

class Board4dWholeGame : public Board4dTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(Board4dWholeGame, ComputerAgainstComputer) {
    const GameCase c = GetParam();
    setGame(c.mode, true);
    effects.marks.halfLevel = c.halfLevel;
    random = SeededRandom(c.seed);
    SeededRandom blue(c.seed + 100);
    const bool cubes = c.mode == GameMode::Hexaro;

    int moves = 0;
    while (!effects.ended) {
        // A click returns only after the computer has replied, including any extra turns it
        // earned, so Blue must be on the move here.
        ASSERT_EQ(state.turnToggle, 0);
        if (c.turning) {
            // Turning moves edges to other positions, so afterturner follows with the current
            // owners, and the move below is named by edge rather than by position.
            turnViews(lines, {5, 6, 7, 8});
            afterturner(lines, state.edgeOwner);
        }
        int edge = chooseComputerEdge(state, c.mode, c.halfLevel, blue).edge;
        // The person cannot click the closed positions at the half level.
        if (c.halfLevel && isHalfLevelEdge(edge))
            for (int e = 1; e <= kEdges; ++e)
                if (state.edgeOwner[e] == Owner::None && !isHalfLevelEdge(e)) edge = e;
        ASSERT_NE(edge, 0);
        const auto before = state.edgeOwner;
        ASSERT_EQ(clickEdge(edge), ClickResult::Played);
        // Neither Blue's click nor the computer's reply may take over an edge that was already
        // owned.
        for (int e = 1; e <= kEdges && !effects.ended; ++e) {
            if (before[e] != Owner::None) {
                ASSERT_EQ(state.edgeOwner[e], before[e]) << "edge " << e << " changed owner";
            }
        }
        // There are 32 edges, so Blue can make at most 32 moves; the limit also stops a game that
        // never ends.
        ASSERT_LT(++moves, 33);
    }

    EXPECT_EQ(effects.only("question").size(), 1u);
    int units = 0;
    for (int u = 1; u <= (cubes ? kCubes : kSquares); ++u) units += state.unitScored[u];
    // A unit is worth one point, so the two scores together must equal the units marked as scored.
    EXPECT_EQ(state.blueScore + state.redScore, units);
    EXPECT_EQ(static_cast<int>(effects.only("pause 500").size()), 3 * units); // each unit flashed once
    if (c.halfLevel) {
        // Closed edges may be drawn or left free at the half level; only the open ones have to be
        // owned.
        for (int e = 1; e <= kEdges; ++e)
            if (!isHalfLevelEdge(e)) {
                EXPECT_NE(state.edgeOwner[e], Owner::None) << e;
            }
    } else {
        EXPECT_EQ(state.freeEdges(), 0);
        EXPECT_EQ(units, cubes ? kCubes : kSquares);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, Board4dWholeGame,
                         ::testing::Values(GameCase{GameMode::Novaro, false, false, 1},
                                           GameCase{GameMode::Hexaro, false, false, 2},
                                           GameCase{GameMode::Novaro, true, false, 3},
                                           GameCase{GameMode::Hexaro, true, false, 4},
                                           GameCase{GameMode::Novaro, false, true, 5},
                                           GameCase{GameMode::Hexaro, false, true, 6}));

} // namespace
} // namespace game::board4d::testing
