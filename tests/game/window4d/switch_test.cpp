// The Programs menus of both board windows: each window closes itself and opens the other board,
// or itself again, and every window opened so starts as designed with a fresh game.
#include "board4d_window_test.h"

#include "game/start/board_switch.h"
#include "game/start/board_windows.h"
#include "game/start/dispatcher.h"
#include "game/window3d/board3d_window.h"

namespace game::window4d::testing {
namespace {

using window3d::board3dWindow;

class Switching : public Board4DWindowTest {
protected:
    void SetUp() override {
        Board4DWindowTest::SetUp();
        start::registerBoardWindows();
    }

    // The only board window loaded now, shown; the old one is collected.
    void expectOnly(bool fourD) {
        forms::testing::settle();
        EXPECT_EQ(board4dWindow.isLoaded(), fourD);
        EXPECT_EQ(board3dWindow.isLoaded(), !fourD);
        EXPECT_TRUE(fourD ? board4dWindow.isLoaded() && board4dWindow->Visible()
                          : board3dWindow.isLoaded() && board3dWindow->Visible());
        EXPECT_EQ(endCalls, 0);
    }

    // Changes what a fresh 4D window must not show: Hexaro, two players, Cheat, a turn, a move.
    void use4D() {
        Board4DWindow& w = window();
        twoPlayers();
        w.game[2].Click();
        w.cht.Click();
        forms::testing::click(w.Command1[0]);
        clickPosition(1);
        EXPECT_FALSE(w.op.Enabled()) << "boards switch only between games";
        w.gmen[1].Click(); // Red begins and moves at once
        w.gmen[1].Click(); // Blue begins: the menus are open until the first move
        ASSERT_TRUE(w.op.Enabled());
    }

    void expectFresh4D() {
        Board4DWindow& w = window();
        EXPECT_EQ(w.state.freeEdges(), board4d::kEdges);
        EXPECT_TRUE(w.game[0].Checked() && w.ip[0].Checked() && w.opme[5].Checked());
        EXPECT_FALSE(w.cht.Checked() || w.game[2].Checked());
        EXPECT_EQ(w.Label36.Caption(), "Game = Novaro");
        EXPECT_EQ(w.turnCounters.value, (board4d::TurnCounters{}.value));
        for (int view = 1; view <= board4d::kViews; ++view)
            EXPECT_EQ(line(board4d::mainView(view), 1).BorderColor(), board4d::designColour(view)) << view;
        EXPECT_TRUE(w.Command1[0].Enabled() && w.Check1[1].Enabled());
        EXPECT_EQ(listLines(w.List4), std::vector<std::string>{""});
    }
};

TEST_F(Switching, ThreeDToFourDAndBackKeepsTheProgramRunningWithFreshWindows) {
    window3d::Board3DWindow& three = *board3dWindow;
    three.ip_Click(1);
    three.game[2].Click();
    three.cbm[5].Click();
    expectOnly(true);
    expectFresh4D();
    use4D();
    window().opme[2].Click();
    expectOnly(false);

    window3d::Board3DWindow& again = *board3dWindow;
    EXPECT_EQ(again.state.freeLines(), board3d::kLines);
    EXPECT_TRUE(again.game[0].Checked() && again.ip[0].Checked() && again.cbm[2].Checked());
    EXPECT_FALSE(again.game[2].Checked() || again.ch.Checked());
    EXPECT_FALSE(again.Text1.Visible()) << "one player, as designed";
    // "3D Hexaro- Squared" loads the 3D board afresh.
    again.ch.Click();
    again.cbm[2].Click();
    expectOnly(false);
    EXPECT_FALSE(board3dWindow->ch.Checked() || board3dWindow->Label34.Visible());
    board3dWindow->cbm[5].Click();
    expectOnly(true);
    expectFresh4D();
}

TEST_F(Switching, FourDHexaroBasicReloadsTheFourDWindow) {
    Board4DWindow& old = window();
    old.Show();
    use4D();
    old.opme[5].Click();
    ASSERT_TRUE(board4dWindow.isLoaded());
    EXPECT_NE(&window(), &old) << "a new window";
    expectOnly(true);
    expectFresh4D();
    EXPECT_FALSE(window().opmen[8].Checked());
}

// After a start with "5" the half level stays the start of every 4D window of the run.
TEST_F(Switching, AfterAHalfLevelStartEveryFourDLoadOpensAtHalfLevel) {
    start::setProgramArgument("5");
    start::startUpForm.get();
    expectOnly(true);
    EXPECT_TRUE(window().opmen[8].Checked());
    window().opme[2].Click();
    expectOnly(false);
    board3dWindow->cbm[5].Click();
    expectOnly(true);
    EXPECT_TRUE(window().opmen[8].Checked());
    EXPECT_FALSE(window().Command1[0].Visible());
    window().opme[5].Click();
    expectOnly(true);
    EXPECT_TRUE(window().opmen[8].Checked() && !window().opmen[7].Checked());
    EXPECT_EQ(as::halfLevelStart, 1);
}

TEST_F(Switching, EntriesForOtherLevelsSayTheyAreNotPartOfTheGame) {
    Board4DWindow& w = window();
    w.Show();
    for (int entry : {0, 1, 3, 4}) {
        dialogs.expectMessage(boards::kLevelMissing);
        w.opme_Click(entry);
    }
    expectOnly(true);
    EXPECT_EQ(&window(), &w);
}

class SwitchScreens : public Switching {};

TEST_F(SwitchScreens, FourDWithScoresAndTheRunningBarThenThreeDReachedFromIt) {
    Board4DWindow& w = window();
    w.Show();
    clickPosition(1); // a click on the board closes the scores panel; the menu opens it again
    w.cuscore.Click();
    clock.advance(12000);
    shot("scores_and_bar");
    EXPECT_TRUE(w.Picture1.Visible());
    EXPECT_LT(w.Picture6.Left(), w.Picture5.Width());
    // Between games the Programs menu leads to the 3D board.
    w.gmen[1].Click();
    w.gmen[1].Click();
    w.opme[2].Click();
    expectOnly(false);
    if (const char* dir = std::getenv("HEXARO_SCREENSHOTS")) {
        forms::testing::settle();
        forms::testing::grabPng(*board3dWindow, std::string(dir) + "/3d_from_4d.png");
    }
}

} // namespace
} // namespace game::window4d::testing
