/*
 * Checks how the 4D window draws its lines after moves, check boxes and menu items have acted on
 * them: width, visibility, dotted or solid style. Each test starts in two-player mode, drives the
 * window through its controls or drawing methods, then reads the line properties back.
 */
#include "board4d_window_test.h"

namespace game::window4d::testing {
namespace {

class Display : public Board4DWindowTest {
protected:
    void SetUp() override {
        Board4DWindowTest::SetUp();
        twoPlayers();
    }

    // Stops at the first main or second line of a view that fails the test; the triangles and the
    // pow and slam markers are not looked at.
    bool everyViewLine(const std::function<bool(forms::Line&)>& test) {
        for (int view = 1; view <= board4d::kViews; ++view)
            for (int i = 1; i <= 12; ++i)
                if (!test(line(board4d::mainView(view), i)) || !test(line(board4d::secondView(view), i)))
                    return false;
        return true;
    }
};

TEST_F(Display, BackoffThinsOnlyWhenMinimizeFatnessIsChecked) {
    Board4DWindow& w = window();
    clickPosition(1);
    w.backoff();
    EXPECT_EQ(w.L1[1].BorderWidth(), 4);
    // With the mark set, the move at position 2 must leave its own lines and position 1's, 4 wide
    // until now, at width 1.
    w.gdr.Checked(true);
    clickPosition(2);
    EXPECT_TRUE(everyViewLine([](forms::Line& l) { return l.BorderWidth() == 1; }));
    EXPECT_EQ(w.pow[1].BorderWidth(), 7);
    EXPECT_EQ(w.slam[2].BorderWidth(), 6);
}

TEST_F(Display, TheAccurateViewHidesByPlaceAndBoxesShowWholeViews) {
    Board4DWindow& w = window();
    clickPosition(8);
    // The marker has to be up first, or its absence after losefour would prove nothing.
    ASSERT_TRUE(w.pow[8].Visible());
    w.losefour();
    EXPECT_FALSE(w.pow[8].Visible());
    EXPECT_FALSE(w.L4[2].Visible() || w.L4[3].Visible() || w.L4[6].Visible() || w.m1[10].Visible());
    EXPECT_TRUE(w.L4[1].Visible());
    // The Blue box off and on again shows all twelve of its lines.
    w.Check1[4].Value(forms::vbUnchecked);
    EXPECT_FALSE(w.L4[1].Visible() || w.m4[12].Visible() || w.a4[1].Visible() || w.b4[3].Visible());
    w.Check1[4].Value(forms::vbChecked);
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(w.L4[i].Visible()) << i;
    // getfour shows the lines again but not the markers.
    w.getfour();
    EXPECT_TRUE(w.m1[10].Visible() && w.L3[2].Visible());
    EXPECT_FALSE(w.pow[8].Visible());
}

TEST_F(Display, BoxesHideViewsAndShowTheMysteriousFigures) {
    Board4DWindow& w = window();
    w.Check1[3].Value(forms::vbUnchecked);
    for (int i = 1; i <= 12; ++i) EXPECT_FALSE(w.L3[i].Visible() || w.m3[i].Visible()) << i;
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w.a3[i].Visible() || w.b3[i].Visible()) << i;
    EXPECT_TRUE(w.L2[1].Visible());
    w.Check1[9].Value(forms::vbChecked);
    // Each box drives its own figure: 9 turns on Line1 and leaves Line2 hidden until 10 is
    // checked.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(w.Line1[i].Visible() && !w.Line2[i].Visible());
    w.Check1[10].Value(forms::vbChecked);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(w.Line2[i].Visible());
    w.Check1[9].Value(forms::vbUnchecked);
    EXPECT_FALSE(w.Line1[1].Visible());
}

TEST_F(Display, CheatDotsTheGuideLinesButNotTheSecondFigure) {
    Board4DWindow& w = window();
    w.cht.Click();
    EXPECT_TRUE(w.cht.Checked());
    for (int p = 1; p <= board4d::kPositions; ++p) {
        EXPECT_EQ(line(board4d::cheatLine(p)).BorderStyle(), forms::vbBSDot) << p;
        EXPECT_EQ(line(board4d::cheatLine(p)).BorderWidth(), 1) << p;
    }
    // Cheat is still on here, so a solid b5[2] shows that the dots do not reach every line.
    EXPECT_EQ(w.b5[2].BorderStyle(), forms::vbBSSolid);
    w.cht.Click();
    EXPECT_EQ(w.a1[1].BorderStyle(), forms::vbBSSolid);
}

TEST_F(Display, ShowAsDashesDotsOnlyPlainLines) {
    Board4DWindow& w = window();
    clickPosition(1);
    w.Check3.Value(forms::vbChecked);
    // The click at position 1 made L1[1] a taken line, so it stays solid while the untouched L1[2]
    // is dotted.
    EXPECT_EQ(w.L1[1].BorderStyle(), forms::vbBSSolid);
    EXPECT_EQ(w.L1[2].BorderStyle(), forms::vbBSDot);
    EXPECT_EQ(w.m6[7].BorderStyle(), forms::vbBSDot);
    // Thinned later, a taken line keeps its solid style beside dotted plain ones.
    w.gdr.Checked(true);
    w.backoff();
    EXPECT_EQ(w.L1[1].BorderWidth(), 1);
    EXPECT_EQ(w.L1[1].BorderStyle(), forms::vbBSSolid);
    w.Check3.Value(forms::vbUnchecked);
    EXPECT_TRUE(everyViewLine([](forms::Line& l) { return l.BorderStyle() == forms::vbBSSolid; }));
}

} // namespace
} // namespace game::window4d::testing
