/*
 * Checks the state of the 4D window right after it loads. The window comes up through the
 * dispatcher, with the program argument set first, the start form fetched next and pending events
 * run last, or directly through window(). The tests then read controls and game state, load the
 * window again, or click menu entries whose message boxes were queued beforehand. Sizes are in
 * twips, 15 to a pixel at 96 dpi.
 */
#include "board4d_window_test.h"

#include "game/start/dispatcher.h"
#include "platform/forms/window_placement.h"

namespace game::window4d::testing {
namespace {

class StartUp : public Board4DWindowTest {};

// The window system places a window to its nearest pixels.
bool near(int twips, int expected) { return std::abs(twips - expected) <= 2 * 15; }

TEST_F(StartUp, TheWindowFillsTheScreenWidthWithTheBoardAtRest) {
    // Started as the program's dispatcher starts it for "4".
    start::setProgramArgument("4");
    // Fetching the start form sets the dispatch going, and settle() runs the events it leaves
    // behind. The argument must be set before this.
    start::startUpForm.get();
    forms::testing::settle();
    ASSERT_TRUE(board4dWindow.isLoaded());
    Board4DWindow& w = window();
    EXPECT_TRUE(w.Visible());
    // 1280 pixels are 19200 twips, so this test fails on a narrower screen named in
    // HEXARO_TEST_SCREEN.
    EXPECT_GE(forms::Screen::Width(), 1280 * 15);
    EXPECT_EQ(w.Width(), forms::Screen::Width());
    // With 1024 pixels this is 15360 - 500 = 14860 twips, or 990.67 pixels, so an exact comparison
    // could not hold.
    EXPECT_TRUE(near(w.Height(), forms::Screen::Height() - 500)) << w.Height();
    EXPECT_TRUE(near(w.Left(), 0)) << w.Left();
    EXPECT_TRUE(near(w.Top(), -50)) << w.Top();

    for (int p = 1; p <= board4d::kPositions; ++p) {
        EXPECT_FALSE(w.pow[p].Visible() || w.slam[p].Visible()) << p;
        EXPECT_EQ(w.slam[p].BorderStyle(), forms::vbBSSolid) << p;
    }
    for (int view = 1; view <= board4d::kViews; ++view)
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(line(board4d::mainView(view), i).BorderWidth(), 1);
    // In the order of views 1 to 8, with red in the lowest byte, so 0xFFFF is yellow. The high bit
    // of the last entry marks a system colour number instead of an RGB value.
    const Colour colours[] = {0xFFFF, 0xFF, 0xFF00FF, 0xFF0000, 0xFF00, 0xFFFFFF, 0xFFFF00, 0x80000008};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(w.cubeColours[static_cast<std::size_t>(k)], colours[k - 1]) << k;
    EXPECT_EQ(line(LineArray::L8, 8).BorderColor(), kWindowText);
    EXPECT_EQ(listLines(w.List4), std::vector<std::string>{""});
    EXPECT_FALSE(w.Picture1.Visible());

    // Counts the spots said to move at load whose top really differs from the design, so the loop
    // can't pass on an unchanged layout. A purely sideways move isn't counted.
    int moved = 0;
    for (int spot = 0; spot < kHotSpots; ++spot) {
        const SpotPlace at = hotSpotPlace(spot);
        EXPECT_EQ(w.Label2[spot].Left(), at.left) << spot;
        EXPECT_EQ(w.Label2[spot].Top(), at.top) << spot;
        EXPECT_EQ(w.Label2[spot].BackStyle(), forms::vbTransparent) << spot;
        moved += movedAtLoad(spot) && hotSpotDesignPlace(spot).top != at.top;
    }
    EXPECT_EQ(moved, 37);
    EXPECT_EQ(w.Label2[41].Caption(), " Player 2:");

    EXPECT_TRUE(w.opme[5].Checked() && w.opmen[7].Checked() && w.game[0].Checked() && w.ip[0].Checked() &&
                w.sd[5].Checked());
    EXPECT_FALSE(w.cht.Checked() || w.gdr.Checked() || w.showfour.Checked() || w.opmen[8].Checked());
    EXPECT_EQ(w.Check2.Value(), forms::vbUnchecked);
    EXPECT_EQ(w.Label33.Caption(), "Click a line to start playing");
    EXPECT_TRUE(w.Label4.Visible());
    EXPECT_FALSE(w.Label3.Visible());
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_EQ(w.state.suddenDeathLimit, 30000);
    EXPECT_EQ(w.state.starterToggle, 1);
    EXPECT_EQ(w.gmen[1].Shortcut(), "F5");
    EXPECT_EQ(w.hlp.Shortcut(), "F1");
    // The cheat diagram is solid while Cheat is off; a7(2) draws pen OR NOT screen.
    EXPECT_EQ(w.a3[3].BorderStyle(), forms::vbBSSolid);
    EXPECT_EQ(w.Line1[1].BorderStyle(), forms::vbBSSolid);
    EXPECT_EQ(w.a7[2].DrawMode(), 14);
    // The design's own line looks stay.
    EXPECT_EQ(w.m2[9].BorderColor(), 0xC0u);
    EXPECT_EQ(w.m8[1].BorderColor(), 0u);
    EXPECT_EQ(w.m8[10].BorderColor(), kWindowText);
}

TEST_F(StartUp, EveryLoadStartsAFreshGame) {
    Board4DWindow& first = window();
    // With two players the computer doesn't answer the click that follows.
    first.ip[1].Click();
    first.Label2_Click(0);
    ASSERT_EQ(first.state.edgeOwner[1], Owner::Blue);
    // The reference first belongs to the window unloaded here and must not be used afterwards.
    ASSERT_TRUE(board4dWindow.unload());
    forms::testing::settle();
    Board4DWindow& second = window();
    EXPECT_EQ(second.state.freeEdges(), board4d::kEdges);
    EXPECT_EQ(second.state.turnToggle, 0);
    EXPECT_EQ(second.state.currentPlayer, Owner::None);
    EXPECT_TRUE(second.ip[0].Checked());
}

TEST_F(StartUp, DuaroIsForTwoPlayersOnly) {
    Board4DWindow& w = window();
    // Queued before the click, because the box comes up while the click handler is still running.
    // The refused click leaves Novaro checked.
    dialogs.expectMessage(
        "   Duaro is a two player game only. Set number of players to two, then set to Duaro.");
    w.game[1].Click();
    EXPECT_TRUE(w.game[0].Checked());
    EXPECT_EQ(w.Label36.Caption(), "Game = Novaro");

    w.ip[1].Click();
    w.game[1].Click();
    EXPECT_TRUE(w.game[1].Checked() && !w.game[0].Checked());
    EXPECT_EQ(w.Label36.Caption(), "Game = Duaro");

    dialogs.expectMessage("   Duaro is a two player game only.");
    w.ip[0].Click();
    EXPECT_TRUE(w.ip[1].Checked() && !w.ip[0].Checked());

    // Hexaro has no such limit, so the click on one player now goes through without a message.
    w.game[2].Click();
    EXPECT_EQ(w.Label36.Caption(), "Game = Hexaro");
    w.ip[0].Click();
    EXPECT_TRUE(w.ip[0].Checked() && !w.ip[1].Checked());
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
} // namespace game::window4d::testing

namespace game::window4d::testing {
namespace {

// On any screen, a small one too (game_window4d_800x600 runs this on 800 x 600), the turn
// buttons, the scores and the status line can be brought into view and the frame fits the screen.
class SmallScreen : public Board4DWindowTest {
protected:
    // The work area outlives the test object, so it is reset here, which also happens when an
    // ASSERT has ended the test body early.
    void TearDown() override {
        forms::detail::setWorkAreaForTests({});
        Board4DWindowTest::TearDown();
    }
};

TEST_F(SmallScreen, TurnButtonsAndScoresCanBeReached) {
    // Twips over 15 give pixels: a width of 12000 is 800. It is set before the start because the
    // window sizes itself to the screen.
    forms::detail::setWorkAreaForTests({0, 0, forms::Screen::Width() / 15, forms::Screen::Height() / 15});
    start::setProgramArgument("4");
    start::startUpForm.get();
    forms::testing::settle();
    ASSERT_TRUE(board4dWindow.isLoaded());
    Board4DWindow& w = window();
    EXPECT_LE(w.Width(), forms::Screen::Width());
    EXPECT_LE(w.Height(), forms::Screen::Height());
    std::vector<forms::Control*> needed{&w.Label5, &w.Label6, &w.Label33};
    for (int i = 0; i <= 5; ++i) needed.push_back(&w.Command1[i]); // 6 and 7 lie past the frame's edge
    if (w.Frame1[1].Visible())
        for (int i = 0; i <= 5; ++i) needed.push_back(&w.Command2[i]);
    for (forms::Control* c : needed)
        EXPECT_TRUE(forms::testing::scrollToShow(*c)) << c->Left() << "," << c->Top();
    shot("small screen, scrolled");
}

} // namespace
} // namespace game::window4d::testing
