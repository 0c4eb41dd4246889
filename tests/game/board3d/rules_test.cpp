#include "board_fixture.h"

#include "game/board3d/notation.h"

namespace game::board3d::testing {
namespace {

using Events = std::vector<std::string>;

class Board3dRules : public BoardTest {};

TEST_F(Board3dRules, TypedMoveIsClaimedAndRecordedByMode) {
    setGame(GameMode::Novaro, false);
    EXPECT_EQ(rules.enterCode("fl3ml3"), ClaimResult::Played);
    EXPECT_EQ(state.lineOwner[1], Owner::Blue);
    EXPECT_EQ(state.mainLines[1], (LineLook{5, kBlueLine}));
    EXPECT_EQ(state.reverseLines[1], (LineLook{5, kBlueLine}));
    EXPECT_EQ(state.squareSideOwner[1][1], Owner::Blue);
    EXPECT_EQ(state.squareSideOwner[33][1], Owner::Blue);
    EXPECT_EQ(state.cubeEdgeOwner[1][1], Owner::None);
    EXPECT_EQ(state.movesList, Events{"1   F-L-3 to M-L-3  --Blue--"});
    EXPECT_TRUE(state.redTurnShown);
    EXPECT_FALSE(state.blueTurnShown);
    EXPECT_EQ(state.statusText, "No score    Red's turn.");
    EXPECT_EQ(state.statusColour, kRedStatus);
    EXPECT_EQ(state.movesLeft, 53);
    EXPECT_FALSE(state.menusEnabled);
    // A typed move leaves the panels and the clipboard alone and the last clicked code as it was.
    EXPECT_TRUE(effects.only("clipboard").empty());
    EXPECT_TRUE(effects.only("close panels").empty());
    EXPECT_EQ(state.lastCode, "Text2");

    // Line 41 in Hexaro writes four cube edges and no square side.
    BoardState fresh;
    state = fresh;
    setGame(GameMode::Hexaro, false);
    EXPECT_EQ(rules.enterCode("mc3mc2"), ClaimResult::Played);
    EXPECT_EQ(state.cubeEdgeOwner[1][8], Owner::Blue);
    EXPECT_EQ(state.cubeEdgeOwner[2][7], Owner::Blue);
    EXPECT_EQ(state.cubeEdgeOwner[3][6], Owner::Blue);
    EXPECT_EQ(state.cubeEdgeOwner[4][5], Owner::Blue);
    EXPECT_EQ(state.squareSideOwner[17][2], Owner::None);
}

TEST_F(Board3dRules, RefusalsChangeNothing) {
    setGame(GameMode::Novaro, false);
    EXPECT_EQ(rules.enterCode("MC3MC2"), ClaimResult::NoMatch);
    EXPECT_TRUE(effects.events.empty());
    EXPECT_EQ(state.turnToggle, 0);

    ASSERT_EQ(rules.enterCode("mc3mc2"), ClaimResult::Played);
    const auto before = state.movesList;
    effects.events.clear();
    state.entryText = "mc3mc2";
    EXPECT_EQ(rules.enterCode("mc3mc2"), ClaimResult::Taken);
    EXPECT_EQ(effects.events, Events{"message    Invalid move!"});
    EXPECT_EQ(state.entryText, "");
    EXPECT_EQ(state.turnToggle, 1);
    EXPECT_EQ(state.currentPlayer, Owner::Blue);
    EXPECT_EQ(state.movesList, before);
}

TEST_F(Board3dRules, ClickedMoveInTwoPlayerGameIsCopied) {
    setGame(GameMode::Novaro, false);
    EXPECT_EQ(rules.claimLine(41, MoveSource::Click), ClaimResult::Played);
    EXPECT_EQ(effects.only("clipboard"), Events{"clipboard mc3mc2"});
    EXPECT_EQ(effects.events.front(), "close panels");
    EXPECT_EQ(state.lastCode, "mc3mc2");

    // In a one-player game the clipboard keeps what it had.
    effects.events.clear();
    effects.marks.onePlayer = true;
    ASSERT_EQ(rules.claimLine(1, MoveSource::Click), ClaimResult::Played);
    EXPECT_TRUE(effects.only("clipboard").empty());
}

TEST_F(Board3dRules, DoubleScoreFlashesBothSquaresInOrder) {
    setGame(GameMode::Novaro, false);
    drawn({1, 3, 12, 2, 10, 4});
    blueToMove();
    ASSERT_EQ(rules.enterCode("ml3mc3"), ClaimResult::Played); // line 11 closes squares 1 and 2
    EXPECT_EQ(state.statusText, "  Double score!      Two cool!");
    EXPECT_EQ(state.bluePoints, 4000);
    EXPECT_EQ(state.blueScore, 2);
    EXPECT_EQ(state.turnToggle, 0); // Blue goes again
    EXPECT_TRUE(state.blueTurnShown);
    EXPECT_EQ(effects.only("flash"), (Events{"flash 1,11,3,12", "flash 2,10,4,11"}));
    EXPECT_EQ(effects.only("pause"), (Events{"pause 500", "pause 500"}));
    EXPECT_EQ(effects.only("beep").size(), 2u);
    EXPECT_TRUE(state.unitScored[1] && state.unitScored[2]);
    // The flashes give the lines back the colours they had.
    EXPECT_EQ(state.mainLines[11].colour, kBlueLine);
    EXPECT_EQ(state.mainLines[1].colour, kRedLine);

    // Sound off: no beep.
    effects.marks.sound = false;
    effects.events.clear();
    drawn({8, 5});
    ASSERT_EQ(rules.enterCode("fc3fr3"), ClaimResult::Played); // line 9 closes square 3
    EXPECT_EQ(state.statusText, " Score!      Blue goes again.");
    EXPECT_EQ(state.bluePoints, 5000);
    EXPECT_TRUE(effects.only("beep").empty());
}

TEST_F(Board3dRules, QuadrupleScore) {
    setGame(GameMode::Novaro, false);
    drawn({11, 23, 38, 8, 44, 20, 3, 15, 40, 4, 16, 42});
    redToMove();
    ASSERT_EQ(rules.enterCode("mc3mc2"), ClaimResult::Played);
    EXPECT_EQ(state.statusText, " Quadruple score!   Killer move!");
    EXPECT_EQ(state.redPoints, 10000);
    EXPECT_EQ(state.redScore, 4);
    EXPECT_EQ(state.turnToggle, 1);
    EXPECT_EQ(effects.only("flash").size(), 4u);
}

TEST_F(Board3dRules, DuaroCountsOnlyTheMoversSidesAndPassesTheTurn) {
    setGame(GameMode::Duaro, false);
    // Mixed owners: Blue's fourth side of square 1 scores nothing.
    drawn({1, 11, 3}, Owner::Red);
    blueToMove();
    ASSERT_EQ(rules.enterCode("fl3fc3"), ClaimResult::Played);
    EXPECT_EQ(state.blueScore + state.redScore, 0);
    EXPECT_EQ(state.statusText, "No score    Red's turn.");

    // Red draws the last side of two squares all its own: a double, and the turn passes to Blue.
    drawn({13, 15, 24}, Owner::Red);
    drawn({14, 22, 16}, Owner::Red);
    effects.events.clear();
    ASSERT_EQ(rules.enterCode("ml2mc2"), ClaimResult::Played); // line 23 closes squares 5 and 6
    EXPECT_EQ(state.redScore, 2);
    EXPECT_EQ(state.redPoints, 4000);
    EXPECT_EQ(state.statusText, "  Double score!      Two cool!");
    EXPECT_EQ(state.statusColour, kBlueStatus);
    EXPECT_EQ(state.turnToggle, 0);
    EXPECT_TRUE(state.blueTurnShown);
    EXPECT_FALSE(state.redTurnShown);
    EXPECT_FALSE(state.unitScored[1]);

    // A single Duaro score names the side to move next.
    drawn({25, 35, 27}, Owner::Blue);
    ASSERT_EQ(rules.enterCode("fl1fc1"), ClaimResult::Played); // line 36 closes square 9
    EXPECT_EQ(state.statusText, " Score!      Red's turn now.");
    EXPECT_EQ(state.statusColour, kRedStatus);
    EXPECT_EQ(state.bluePoints, 1000);
    EXPECT_EQ(state.turnToggle, 1);
}

TEST_F(Board3dRules, HexaroCubeFlashesItsTwelveEdges) {
    setGame(GameMode::Hexaro, false);
    drawn({1, 11, 3, 12, 37, 38, 40, 41, 13, 23, 15});
    blueToMove();
    ASSERT_EQ(rules.enterCode("fl2fc2"), ClaimResult::Played); // line 24, cube 1's twelfth edge
    EXPECT_EQ(state.statusText, " Score!      Blue goes again.");
    EXPECT_EQ(state.bluePoints, 1000);
    EXPECT_EQ(effects.only("flash"), Events{"flash 1,11,3,12,37,38,40,41,13,23,15,24"});
    EXPECT_EQ(effects.only("pause"), Events{"pause 1000"});
    // Squares complete on the way count for nothing in Hexaro.
    EXPECT_EQ(state.blueScore, 1);
}

TEST_F(Board3dRules, LastLineScoresThenAsksAndNoEndsTheProgram) {
    setGame(GameMode::Novaro, true);
    allDrawnBut({1});
    blueToMove();
    ASSERT_EQ(rules.enterCode("fl3ml3"), ClaimResult::Played);
    const Events seen = effects.events;
    const auto question =
        std::find(seen.begin(), seen.end(), "question Try again?: Game Over. Would you like to play again?");
    ASSERT_NE(question, seen.end());
    // Both flashes, then the countdown stopped, then the question, then the end.
    EXPECT_EQ(effects.only("flash").size(), 2u);
    EXPECT_EQ(*(question - 1), "countdown stop");
    EXPECT_LT(std::find(seen.begin(), seen.end(), "restore 1,38,13,37"), question);
    EXPECT_EQ(seen.back(), "end");
    EXPECT_TRUE(effects.ended);
    EXPECT_EQ(state.movesLeft, 0);
}

TEST_F(Board3dRules, YesListsTheRoundAndStartsANewGame) {
    setGame(GameMode::Novaro, false);
    const int expectedStarter[] = {0, 1, 0};
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        allDrawnBut({1});
        state.blueScore = round == 2 ? 16 : 20;
        state.redScore = 14 + (round == 2 ? 4 : 0);
        blueToMove();
        effects.answers.push_back(Answer::Yes);
        ASSERT_EQ(rules.enterCode("fl3ml3"), ClaimResult::Played);
        EXPECT_EQ(state.starterToggle, expectedStarter[round - 1]);
        EXPECT_EQ(state.freeLines(), 54);
        EXPECT_TRUE(state.movesList.empty());
        EXPECT_EQ(state.blueScore + state.redScore, 0);
    }
    EXPECT_EQ(state.roundsList, (Events{
                                    "",
                                    "Round 1 -Blue\t\t22\t\t14",
                                    "  Subtotal -Blue\t\t22\t\t14",
                                    " ",
                                    "Round 2 -Tie\t\t18\t\t18",
                                    "  Subtotal -Blue\t\t40\t\t32",
                                    " ",
                                    "Round 3 -Blue\t\t22\t\t14",
                                    "  Subtotal -Blue\t\t62\t\t46",
                                    " ",
                                }));
    EXPECT_EQ(state.blueTotal, 62);
    EXPECT_EQ(state.redTotal, 46);
    EXPECT_EQ(effects.only("cumulative scores").size(), 3u);
    EXPECT_FALSE(effects.ended);
    // The fourth round is numbered 4.
    allDrawnBut({1});
    state.redScore = 30;
    effects.answers.push_back(Answer::Yes);
    ASSERT_EQ(rules.enterCode("fl3ml3"), ClaimResult::Played);
    EXPECT_EQ(state.roundsList[10].substr(0, 11), "Round 4 -Re");
}

TEST_F(Board3dRules, NewAlternatesTheStarterAndRedStartsWithAPass) {
    setGame(GameMode::Novaro, false);
    drawn({5, 6, 7});
    state.movesList = {"1   x"};
    state.roundsList.push_back("kept");
    rules.newGame(); // the first New after the load: Red starts
    EXPECT_EQ(state.starterToggle, 0);
    EXPECT_EQ(state.turnToggle, 1);
    EXPECT_EQ(state.statusText, "No score    Red's turn.");
    EXPECT_EQ(state.statusColour, kRedStatus);
    EXPECT_EQ(state.freeLines(), 54);
    EXPECT_EQ(state.mainLines[5], (LineLook{1, layoutColour(5)}));
    EXPECT_EQ(state.reverseLines[6], (LineLook{1, layoutColour(6)}));
    EXPECT_TRUE(state.movesList.empty());
    EXPECT_EQ(state.roundsList.back(), "kept");
    EXPECT_EQ(state.movesLeft, 54);

    rules.newGame(); // then Blue
    EXPECT_EQ(state.starterToggle, 1);
    EXPECT_EQ(state.turnToggle, 0);
    EXPECT_EQ(state.statusText, "Click a line to start playing");
    EXPECT_EQ(state.statusColour, kBlueStatus);
    EXPECT_TRUE(state.menusEnabled);
}

TEST_F(Board3dRules, NewWithRedToStartInAOnePlayerGameLetsTheComputerOpen) {
    for (GameMode mode : {GameMode::Novaro, GameMode::Hexaro}) {
        BoardState fresh;
        state = fresh;
        effects.events.clear();
        setGame(mode, true);
        rules.newGame();
        EXPECT_EQ(state.freeLines(), 53);
        ASSERT_EQ(state.movesList.size(), 1u);
        EXPECT_EQ(state.movesList[0].ends_with("  --Red--"), mode == GameMode::Novaro);
        EXPECT_EQ(state.statusText, "No score    Blue's turn.");
        EXPECT_EQ(state.statusColour, kBlueStatus);
        EXPECT_EQ(state.turnToggle, 0);
        EXPECT_TRUE(state.blueTurnShown);
        EXPECT_EQ(state.movesLeft, 53);
        // The countdown runs for Blue; the random move pauses, shows green, pauses again.
        EXPECT_EQ(effects.only("countdown start").size(), 1u);
        EXPECT_EQ(effects.only("pause"), (Events{"pause 1010", "pause 1010"}));
    }
}

// In a two-player game the mark follows the side to move when New lets Red open, whoever moved
// last in the game before.
TEST_F(Board3dRules, NewWithRedToStartInATwoPlayerGameMarksRed) {
    setGame(GameMode::Novaro, false);
    ASSERT_EQ(rules.enterCode("fl3ml3"), ClaimResult::Played);
    ASSERT_EQ(rules.enterCode("ml3bl3"), ClaimResult::Played);
    ASSERT_TRUE(state.blueTurnShown);
    rules.newGame(); // Red's turn to open
    EXPECT_EQ(state.turnToggle, 1);
    EXPECT_EQ(state.statusText, "No score    Red's turn.");
    EXPECT_TRUE(state.redTurnShown);
    EXPECT_FALSE(state.blueTurnShown);
    rules.newGame(); // and Blue's again
    EXPECT_TRUE(state.blueTurnShown);
    EXPECT_FALSE(state.redTurnShown);
}

TEST_F(Board3dRules, CountdownOnlyInOnePlayerGamesWithATimeLimit) {
    struct Case {
        bool onePlayer;
        bool noTimeLimit;
        bool runs;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        BoardState fresh;
        state = fresh;
        effects.events.clear();
        setGame(GameMode::Duaro, c.onePlayer); // Duaro: no computer move to muddle the count
        effects.marks.noTimeLimit = c.noTimeLimit;
        ASSERT_EQ(rules.enterCode("fl3ml3"), ClaimResult::Played);
        EXPECT_EQ(effects.only("countdown start").size(), c.runs ? 1u : 0u);
        EXPECT_EQ(effects.events.front(), "countdown stop");
        if (c.runs) {
            EXPECT_EQ(state.timeLeft, 20000);
        }
    }
}

} // namespace
} // namespace game::board3d::testing
