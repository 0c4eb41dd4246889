#include "board4d_window_test.h"

namespace game::window4d::testing {
namespace {

class Moves : public Board4DWindowTest {
protected:
    void SetUp() override {
        Board4DWindowTest::SetUp();
        twoPlayers();
    }
};

TEST_F(Moves, HotSpotZeroClaimsEdgeOneAtHome) {
    Board4DWindow& w = window();
    // With Cheat on the pass leaves the cheat line as the click drew it.
    w.cht.Click();
    w.Label2_Click(0);
    for (auto ref : {LineRef{LineArray::L1, 1}, LineRef{LineArray::L2, 3}, LineRef{LineArray::L8, 8}})
        EXPECT_EQ(line(ref).BorderWidth(), 4);
    for (auto ref : {LineRef{LineArray::M1, 1}, LineRef{LineArray::M2, 3}, LineRef{LineArray::M8, 8}})
        EXPECT_EQ(line(ref).BorderWidth(), 3);
    EXPECT_EQ(w.Line1[4].BorderStyle(), forms::vbBSSolid);
    EXPECT_EQ(w.Line1[4].BorderWidth(), 2);
    // The colours read are yellow, red and the raw window-text colour, which name edge 1.
    EXPECT_EQ(line(LineArray::L1, 1).BorderColor(), 0xFFFFu);
    EXPECT_EQ(line(LineArray::L2, 3).BorderColor(), 0xFFu);
    EXPECT_EQ(line(LineArray::L8, 8).BorderColor(), kWindowText);
    EXPECT_EQ(w.state.edgeOwner[1], Owner::Blue);
    EXPECT_EQ(freeEdges(), 31);
    EXPECT_TRUE(w.pow[1].Visible() && w.slam[1].Visible());
    EXPECT_EQ(w.pow[1].BorderColor(), kBlueLine);
    EXPECT_EQ(w.pow[1].BorderWidth(), 7);
    EXPECT_EQ(w.slam[1].BorderColor(), kBlueLine);
    EXPECT_EQ(w.slam[1].BorderWidth(), 6);
    EXPECT_TRUE(w.Label3.Visible());
    EXPECT_FALSE(w.Label4.Visible());
    EXPECT_EQ(w.Label33.Caption(), "No score    Red's turn.");
    EXPECT_EQ(w.Label33.ForeColor(), kRedStatus);
}

TEST_F(Moves, ARealClickGoesToTheTopmostHotSpot) {
    Board4DWindow& w = window();
    // The area hot spots 5 and 6 share belongs to 6, which lies above: position 6, edge 6.
    const SpotPlace five = hotSpotPlace(5), six = hotSpotPlace(6);
    const int x =
        (std::max(five.left, six.left) + std::min(five.left + five.width, six.left + six.width)) / 2;
    const int y = (std::max(five.top, six.top) + std::min(five.top + five.height, six.top + six.height)) / 2;
    forms::testing::mouseDown(w, x, y);
    forms::testing::mouseUp(w, x, y);
    EXPECT_EQ(w.state.edgeOwner[6], Owner::Blue);
    EXPECT_EQ(w.state.edgeOwner[5], Owner::None);
    // A click in the middle of hot spot 22 takes position 19.
    forms::testing::click(w.Label2[22]);
    EXPECT_EQ(w.state.edgeOwner[19], Owner::Red);
}

TEST_F(Moves, RefusedClicksLeaveTheGameAlone) {
    Board4DWindow& w = window();
    // A thick first line over a free edge: the notice once, and the move still goes ahead.
    line(LineArray::L1, 1).BorderWidth(4);
    dialogs.expectMessage(kInvalidMove);
    clickPosition(1);
    EXPECT_EQ(w.state.edgeOwner[1], Owner::Blue);
    // The owned edge: the notice, then nothing more.
    dialogs.expectMessage(kInvalidMove);
    clickPosition(1);
    EXPECT_EQ(w.state.edgeOwner[1], Owner::Blue);
    EXPECT_EQ(w.state.turnToggle, 1);
    EXPECT_EQ(dialogs.seen().size(), 2u);

    // With lines thinned after every move, the owned edge gives no notice and no move.
    w.gdr.Checked(true);
    clickPosition(2);
    EXPECT_EQ(line(LineArray::L2, 1).BorderWidth(), 1);
    clickPosition(2);
    EXPECT_EQ(dialogs.seen().size(), 2u);
    EXPECT_EQ(w.state.edgeOwner[2], Owner::Red);
    EXPECT_EQ(w.state.turnToggle, 0);
    EXPECT_EQ(line(LineArray::L2, 1).BorderWidth(), 4);

    // Plain black in place of the window-text colour names no edge: lines thickened, nothing else.
    line(LineArray::L8, 9).BorderColor(0x000000);
    clickPosition(3);
    EXPECT_EQ(w.state.edgeOwner[3], Owner::None);
    EXPECT_EQ(w.state.turnToggle, 0);
    EXPECT_FALSE(w.pow[3].Visible());
    EXPECT_EQ(line(LineArray::L2, 4).BorderWidth(), 4);
    EXPECT_EQ(dialogs.seen().size(), 2u);
}

TEST_F(Moves, EveryClickHidesTheScoresPanelAndTheCaptionClaimsNothing) {
    Board4DWindow& w = window();
    w.cuscore.Click();
    w.cuscore.Click();
    EXPECT_TRUE(w.Picture1.Visible());
    w.Label2_Click(41);
    EXPECT_FALSE(w.Picture1.Visible());
    EXPECT_EQ(freeEdges(), board4d::kEdges);
    EXPECT_EQ(w.state.turnToggle, 0);
}

TEST_F(Moves, TheHalfLevelRefusesItsEdgesWhereverTheyLie) {
    Board4DWindow& w = window();
    w.opmen[7].Checked(false);
    w.opmen[8].Checked(true);
    for (int spot : {0, 3, 6, 7, 45, 34}) {
        w.Picture1.Visible(true);
        w.Label2_Click(spot);
        EXPECT_FALSE(w.Picture1.Visible()) << spot;
        EXPECT_EQ(freeEdges(), board4d::kEdges) << spot;
        EXPECT_EQ(line(board4d::positionLines(hotSpotPosition(spot))[0]).BorderWidth(), 1) << spot;
    }
    // After External "<", position 3 holds edge 1 and position 26 holds edge 27.
    w.Command1_Click(0);
    w.Label2_Click(2);
    EXPECT_EQ(freeEdges(), board4d::kEdges);
    EXPECT_FALSE(w.pow[3].Visible());
    w.Label2_Click(34);
    EXPECT_EQ(w.state.edgeOwner[27], Owner::Blue);
    EXPECT_TRUE(w.pow[26].Visible());
}

class Goclick : public Board4DWindowTest {};

TEST_F(Goclick, DrawsTheComputersMoveAfterItsHighlight) {
    Board4DWindow& w = window();
    const std::int64_t before = clock.runtimeClock().monotonicMs();
    w.goclick(1);
    EXPECT_GE(clock.runtimeClock().monotonicMs() - before, 1001);
    EXPECT_TRUE(w.pow[1].Visible() && w.slam[1].Visible());
    EXPECT_EQ(w.pow[1].BorderColor(), kRedLine);
    EXPECT_EQ(w.pow[1].BorderWidth(), 7);
    EXPECT_EQ(w.slam[1].BorderWidth(), 6);
    EXPECT_EQ(w.m1[1].BorderWidth(), 3);
    EXPECT_EQ(w.L8[8].BorderWidth(), 4);
    EXPECT_EQ(freeEdges(), board4d::kEdges); // drawing only
    w.goclick(2);
    EXPECT_EQ(w.m2[1].BorderWidth(), 4);

    // A taken place stops after its markers.
    w.L2[4].BorderWidth(4);
    w.goclick(3);
    EXPECT_TRUE(w.pow[3].Visible());
    EXPECT_EQ(w.pow[3].BorderColor(), kRedLine);
    EXPECT_EQ(w.L5[1].BorderWidth(), 1);
    EXPECT_EQ(w.m2[4].BorderWidth(), 1);
    EXPECT_EQ(w.a5[1].BorderWidth(), 1);
}

TEST_F(Goclick, TheAccurateViewHidesTheFarMarkers) {
    Board4DWindow& w = window();
    w.showfour.Checked(true);
    for (int p : {8, 20, 22, 25}) {
        w.goclick(p);
        EXPECT_FALSE(w.pow[p].Visible()) << p;
        EXPECT_TRUE(w.slam[p].Visible()) << p;
    }
    for (int p : {6, 12, 16, 32}) {
        w.goclick(p);
        EXPECT_TRUE(w.pow[p].Visible()) << p;
        EXPECT_FALSE(w.slam[p].Visible()) << p;
    }
    w.goclick(9);
    EXPECT_TRUE(w.pow[9].Visible() && w.slam[9].Visible());
}

TEST_F(Goclick, HiddenCheatLinesTurnSolidWithoutShowing) {
    Board4DWindow& w = window();
    w.cht.Click();
    for (int p : {1, 4, 6, 15, 17, 18, 20, 26}) {
        w.goclick(p);
        forms::Line& cheat = line(board4d::cheatLine(p));
        EXPECT_EQ(cheat.BorderStyle(), forms::vbBSSolid) << p;
        EXPECT_EQ(cheat.BorderWidth(), 2) << p;
        EXPECT_FALSE(cheat.Visible()) << p;
    }
}

} // namespace
} // namespace game::window4d::testing
