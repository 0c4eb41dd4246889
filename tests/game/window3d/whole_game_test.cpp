#include "board3d_window_test.h"

namespace game::window3d::testing {
namespace {

class WholeGame : public HexaroWindowTest {
protected:
    // Clicks the lowest free line until the game-over question has been answered.
    int playToTheEnd() {
        int clicks = 0;
        while (!dialogs.allAnswered() && clicks < board3d::kLines) {
            int line = 1;
            while (window().state.lineOwner[line] != Owner::None) ++line;
            clickLine(line);
            ++clicks;
        }
        return clicks;
    }
};

TEST_F(WholeGame, PlayAgainLogsTheRoundAndTheComputerOpens) {
    Board3DWindow& w = window();
    dialogs.expectMessage("Game Over. Would you like to play again?", forms::vbYes);
    const int clicks = playToTheEnd();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_GT(clicks, 10);
    shot("after_game");

    const auto rounds = listLines(w.List4);
    ASSERT_EQ(rounds.size(), 4u);
    const int blue = std::stoi(w.Label7[5].Caption()), red = std::stoi(w.Label7[6].Caption());
    EXPECT_EQ(blue + red > 0, true);
    EXPECT_TRUE(w.cuscore.Checked() && w.Picture1.Visible());
    // The next game is Red's to start: the computer has drawn its first line.
    EXPECT_EQ(w.state.freeLines(), board3d::kLines - 1);
    EXPECT_EQ(w.List1.ListCount(), 1);
    EXPECT_EQ(w.Label5.Caption(), "0");
    // The person's time for the first move is whole; the game after it, Blue's, runs none.
    EXPECT_TRUE(w.Timer1.Enabled());
    EXPECT_EQ(w.state.timeLeft, 20000);
    w.new_.Click();
    EXPECT_FALSE(w.Timer1.Enabled());
    clock.advance(30000);
    EXPECT_EQ(endCalls, 0);
}

TEST_F(WholeGame, NoEndsTheProgram) {
    dialogs.expectMessage("Game Over. Would you like to play again?", forms::vbNo);
    playToTheEnd();
    EXPECT_EQ(endCalls, 1);
    // A question box: Yes and No, the question icon, No the default.
    EXPECT_EQ(dialogs.lastMessage().title, "Try again?");
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2);
}

TEST_F(WholeGame, HexaroCubesFlashAndScore) {
    Board3DWindow& w = window();
    twoPlayers();
    choose(w.game[2]);
    // Cube 1's twelve edges, Blue and Red alternating; the twelfth completes it.
    const int cube1[] = {1, 11, 3, 12, 37, 38, 40, 41, 13, 23, 15, 24};
    for (int line : cube1) clickLine(line);
    EXPECT_EQ(w.Label5.Caption().empty(), false);
    EXPECT_EQ(std::stoi(w.Label5.Caption()) + std::stoi(w.Label6.Caption()), 1);
    // The flash gave every edge back its owner's colour.
    for (int line : cube1) EXPECT_NE(w.LN[line].BorderColor(), kFlashGreen) << line;
    EXPECT_NE(w.Label33.Caption().find("Score"), std::string::npos);
}

} // namespace
} // namespace game::window3d::testing
