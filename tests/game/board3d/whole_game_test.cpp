// Whole games played to the end: the computer as Red against the same chooser playing Blue, and
// Duaro between two random players.
#include "board_fixture.h"

#include "game/board3d/computer_player.h"

#include <set>

namespace game::board3d::testing {
namespace {

class Board3dWholeGame : public BoardTest,
                         public ::testing::WithParamInterface<std::tuple<GameMode, std::uint32_t>> {};

// Blue's claim also runs Red's replies, so the loop only ever plays for Blue and expects control
// back with Blue to move or with the game ended.
TEST_P(Board3dWholeGame, ComputerAgainstComputer) {
    const auto [mode, seed] = GetParam();
    setGame(mode, true);
    SeededRandom blue(seed);
    // Gives 32, 63 and 94 for seeds 1, 2 and 3, so Red's source never starts from the same seed as
    // Blue's.
    random = SeededRandom(seed * 31 + 1);
    const bool cubes = mode == GameMode::Hexaro;

    int blueMoves = 0;
    while (!effects.ended) {
        ASSERT_EQ(state.turnToggle, 0) << "control came back with Red to move";
        const ComputerChoice choice = chooseComputerMove(state, mode, blue);
        ASSERT_NE(choice.line, 0);
        ASSERT_EQ(rules.claimLine(choice.line, MoveSource::Typed), ClaimResult::Played);
        // There are 54 lines to claim, so a game that fails to end stops here instead of looping
        // on.
        ASSERT_LT(++blueMoves, 55);
    }

    EXPECT_EQ(effects.only("question").size(), 1u);
    for (int line = 1; line <= kLines; ++line) EXPECT_NE(state.lineOwner[line], Owner::None) << line;
    // The owner records agree with the line owners through the tables; the other table stays empty.
    for (int u = 1; u <= kSquares; ++u)
        for (int j = 1; j <= kSquareSides; ++j)
            EXPECT_EQ(state.squareSideOwner[u][j], cubes ? Owner::None : state.lineOwner[squareLine(u, j)]);
    for (int u = 1; u <= kCubes; ++u)
        for (int j = 1; j <= kCubeEdges; ++j)
            EXPECT_EQ(state.cubeEdgeOwner[u][j], cubes ? state.lineOwner[cubeLine(u, j)] : Owner::None);

    const int units = cubes ? kCubes : kSquares;
    // With every line owned, every unit is complete, so the two scores must share out all 36
    // squares or all 8 cubes.
    EXPECT_EQ(state.blueScore + state.redScore, units);
    EXPECT_EQ(static_cast<int>(effects.only("flash").size()), units); // each unit scored once
    for (int u = 1; u <= units; ++u) EXPECT_TRUE(state.unitScored[u]);

    ASSERT_EQ(state.movesList.size(), 54u);
    std::set<std::string> moves;
    // Skips the move number and its three spaces, then keeps the 14 characters of a move such as
    // "M-C-3 to M-C-2". With the number left in, a line played twice would still look like two
    // moves.
    for (const std::string& line : state.movesList) moves.insert(line.substr(line.find("   ") + 3, 14));
    EXPECT_EQ(moves.size(), 54u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Board3dWholeGame,
                         ::testing::Combine(::testing::Values(GameMode::Novaro, GameMode::Hexaro),
                                            ::testing::Values(1u, 2u, 3u)));

class Board3dDuaroGame : public BoardTest {};

TEST_F(Board3dDuaroGame, ScoresOnlySquaresAllOfTheScorersSides) {
    setGame(GameMode::Duaro, false);
    SeededRandom players(11);
    int scored = 0;
    while (!effects.ended) {
        std::vector<int> free;
        for (int line = 1; line <= kLines; ++line)
            if (state.lineOwner[line] == Owner::None) free.push_back(line);
        ASSERT_FALSE(free.empty());
        // A copy from before the claim, so that only squares scored by this one move are examined
        // below.
        const auto before = state.unitScored;
        ASSERT_EQ(
            rules.claimLine(free[pickIndex(players, static_cast<int>(free.size())) - 1], MoveSource::Typed),
            ClaimResult::Played);
        for (int s = 1; s <= kSquares; ++s) {
            if (before[s] || !state.unitScored[s]) continue;
            ++scored;
            // The current player is read after the claim, so this also needs a scoring move to
            // leave the turn with the scorer.
            for (int j = 1; j <= kSquareSides; ++j)
                EXPECT_EQ(state.squareSideOwner[s][j], state.currentPlayer) << "square " << s;
        }
    }
    // Without a scored square the ownership checks above would never have run. Squares with mixed
    // sides stay unscored, so the total is compared with the count and not with 36.
    EXPECT_GT(scored, 0);
    EXPECT_EQ(state.blueScore + state.redScore, scored);
}

} // namespace
} // namespace game::board3d::testing
