#include "board4d_window_test.h"

namespace game::window4d::testing {
namespace {

constexpr const char* kTryAgain = "Game Over. Would you like to play again?";

class WholeGame : public Board4DWindowTest {
protected:
    // Clicks the position of the lowest free edge (the board stays at home) until the
    // play-again question has been answered.
    int playToTheEnd() {
        int clicks = 0;
        while (!dialogs.allAnswered() && clicks < board4d::kEdges) {
            const int edge = lowestFreeEdge();
            if (edge == 0) break;
            // Every other click goes through the mouse, the rest straight to the handler.
            if (clicks % 2 == 0)
                forms::testing::click(window().Label2[spotOf(edge)]);
            else
                clickPosition(edge);
            ++clicks;
        }
        return clicks;
    }
};

TEST_F(WholeGame, AgainstTheComputerYesLogsTheRoundAndRedOpensTheNext) {
    Board4DWindow& w = window();
    dialogs.expectMessage(kTryAgain, forms::vbYes);
    const int clicks = playToTheEnd();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_GE(clicks, 5);
    EXPECT_LT(clicks, board4d::kEdges);

    const auto rounds = listLines(w.List4);
    ASSERT_EQ(rounds.size(), 4u);
    EXPECT_EQ(rounds[0], "");
    EXPECT_EQ(rounds[1].rfind("Round 1 -", 0), 0u) << rounds[1];
    EXPECT_EQ(rounds[2].rfind("  Subtotal -", 0), 0u) << rounds[2];
    EXPECT_EQ(rounds[3], " ");
    const int blue = std::stoi(w.Label7[5].Caption()), red = std::stoi(w.Label7[6].Caption());
    EXPECT_EQ(blue + red, 24); // every square scored once
    EXPECT_TRUE(w.Picture1.Visible());
    // The next game is Red's: the computer has drawn its first edge and Blue is to move.
    EXPECT_EQ(freeEdges(), board4d::kEdges - 1);
    EXPECT_EQ(w.state.turnToggle, 0);
    EXPECT_EQ(w.Label5.Caption(), "0");
    EXPECT_EQ(w.Label6.Caption(), "0");
    EXPECT_EQ(w.state.starterToggle, 0);
    EXPECT_FALSE(w.gamz.Enabled());
    EXPECT_EQ(endCalls, 0);
    shot("after_game");
}

TEST_F(WholeGame, NoEndsTheProgramWithoutLoggingTheRound) {
    dialogs.expectMessage(kTryAgain, forms::vbNo);
    playToTheEnd();
    EXPECT_EQ(endCalls, 1);
}

TEST_F(WholeGame, TwoPeopleCanPlayAHexaroGameToTheEnd) {
    Board4DWindow& w = window();
    twoPlayers();
    w.game[2].Click();
    dialogs.expectMessage(kTryAgain, forms::vbNo);
    EXPECT_EQ(playToTheEnd(), board4d::kEdges);
    EXPECT_EQ(std::stoi(w.Label5.Caption()) + std::stoi(w.Label6.Caption()), board4d::kCubes);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(WholeGame, ClicksDuringAFlashAreIgnoredAndNewWaitsForThePass) {
    Board4DWindow& w = window();
    twoPlayers();
    // Square 5 is edges 1-4: Blue 1, Red 2, Blue 3, and Red's 4 completes it.
    for (int edge : {1, 2, 3}) clickPosition(edge);
    bool acted = false;
    const int timer = clock.startTimer(100, [&] {
        if (acted || !w.busy()) return;
        acted = true;
        EXPECT_EQ(w.pow[1].BorderColor(), kFlashGreen);
        clickPosition(10);
        EXPECT_EQ(w.state.edgeOwner[10], Owner::None);
        EXPECT_FALSE(w.pow[10].Visible());
        EXPECT_EQ(w.L5[9].BorderWidth(), 1);
        w.gmen[1].Click();
        EXPECT_EQ(w.state.edgeOwner[4], Owner::Red); // not yet
    });
    clickPosition(4);
    clock.stopTimer(timer);
    ASSERT_TRUE(acted);
    // The pass scored the square, then New ran: Red opens the new game.
    EXPECT_EQ(freeEdges(), board4d::kEdges);
    EXPECT_EQ(w.state.starterToggle, 0);
    EXPECT_EQ(w.state.turnToggle, 1);
    EXPECT_EQ(w.Label6.Caption(), "0");
    EXPECT_EQ(w.Label33.Caption(), "No score    Red's turn.");
    for (int p = 1; p <= board4d::kPositions; ++p) EXPECT_FALSE(w.pow[p].Visible()) << p;
}

class Screenshots : public Board4DWindowTest {};

TEST_F(Screenshots, StartMidGameAndTheAccurateView) {
    Board4DWindow& w = window();
    const std::string size = std::to_string(forms::Screen::Width() / 15);
    w.Show();
    shot("start_" + size);
    for (int edge : {1, 26, 29, 9, 12}) clickPosition(edge);
    shot("midgame_" + size);
    w.showfour.Checked(true);
    w.losefour();
    shot("accurate_" + size);
    EXPECT_GT(board4d::kEdges - freeEdges(), 5);
}

} // namespace
} // namespace game::window4d::testing
