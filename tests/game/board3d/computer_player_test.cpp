#include "board_fixture.h"

#include "game/board3d/computer_player.h"

#include <set>

namespace game::board3d::testing {
namespace {

using Events = std::vector<std::string>;

class Board3dComputer : public BoardTest {};

TEST_F(Board3dComputer, CompletesTheLowestOpenUnitFirst) {
    setGame(GameMode::Novaro, true);
    drawn({13, 23, 15}); // square 5 lacks line 24
    drawn({2, 10, 4});   // square 2 lacks line 11
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SeededRandom r(seed);
        const ComputerChoice choice = chooseComputerMove(state, GameMode::Novaro, r);
        EXPECT_EQ(choice.line, 11);
        EXPECT_TRUE(choice.completes);
    }
}

TEST_F(Board3dComputer, ChainOfOpenUnitsIsTakenInOneRun) {
    setGame(GameMode::Novaro, true);
    // Squares 1 and 2 both lack line 11; square 5 lacks line 24.
    drawn({1, 3, 12, 2, 10, 4, 13, 23, 15});
    state.currentPlayer = Owner::Blue;
    redToMove();
    rules.aftermove();
    EXPECT_EQ(state.redScore, 3);
    EXPECT_EQ(state.redPoints, 4000 + 1000);
    EXPECT_EQ(state.lineOwner[11], Owner::Red);
    EXPECT_EQ(state.lineOwner[24], Owner::Red);
    EXPECT_EQ(effects.only("flash"), (Events{"flash 1,11,3,12", "flash 2,10,4,11", "flash 13,23,15,24"}));
    // The run ends with a move that completes nothing, and Blue to move.
    EXPECT_EQ(state.statusText, "No score    Blue's turn.");
    EXPECT_EQ(state.turnToggle, 0);
    EXPECT_EQ(state.movesList.size(), 3u);
    EXPECT_EQ(state.movesList[0], "1   M-L-3 to M-C-3  --Red--");
    EXPECT_EQ(state.currentPlayer, Owner::Blue);
}

TEST_F(Board3dComputer, AvoidsLinesThatOpenAUnit) {
    setGame(GameMode::Novaro, false);
    drawn({1, 11, 14, 48}); // squares 1 and 36 two sides short: 3, 12, 26 and 47 would open them
    std::set<int> picked;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeededRandom r(seed);
        const ComputerChoice choice = chooseComputerMove(state, GameMode::Novaro, r);
        ASSERT_EQ(state.lineOwner[choice.line], Owner::None);
        EXPECT_FALSE(choice.completes);
        EXPECT_FALSE(choice.noGoodMoves);
        picked.insert(choice.line);
    }
    for (int bad : {3, 12, 26, 47}) EXPECT_FALSE(picked.count(bad)) << bad;
    EXPECT_GT(picked.size(), 40u); // the other 46 free lines all have a chance
}

TEST_F(Board3dComputer, FallsBackWhenEveryLineIsBadAndSaysSoUnderCheat) {
    for (bool cheat : {true, false}) {
        SCOPED_TRACE(cheat);
        BoardState fresh;
        state = fresh;
        effects.events.clear();
        setGame(GameMode::Hexaro, true);
        effects.marks.cheat = cheat;
        allDrawnBut({1, 12}); // cube 1 two edges short; both its free lines are bad
        state.currentPlayer = Owner::Blue;
        redToMove();
        rules.aftermove();
        EXPECT_EQ(effects.only("message"), cheat ? Events{"message No good moves left"} : Events{});
        EXPECT_EQ(state.freeLines(), 1);
        EXPECT_EQ(state.statusText, "No score    Blue's turn.");
        EXPECT_EQ(state.movesLeft, 1);
    }
}

TEST_F(Board3dComputer, MakesNoMoveInDuaro) {
    setGame(GameMode::Duaro, true);
    redToMove();
    rules.aftermove();
    EXPECT_EQ(state.freeLines(), 54);
    EXPECT_EQ(state.statusText, "No score    Red's turn.");
}

TEST(Board3dComputerChoice, RandomIndexCoversEveryCandidate) {
    struct Fixed : RandomSource {
        double value;
        double next() override { return value; }
    };
    Fixed low, high;
    low.value = 0.0;
    high.value = 0.999999999;
    EXPECT_EQ(pickIndex(low, 5), 1);
    EXPECT_EQ(pickIndex(high, 5), 5);
    BoardState empty;
    EXPECT_EQ(chooseComputerMove(empty, GameMode::Novaro, low).line, 1);
    EXPECT_EQ(chooseComputerMove(empty, GameMode::Novaro, high).line, 54);
}

} // namespace
} // namespace game::board3d::testing
