/*
 * Exercises the menu items that change how much of the 4D window is on show: the Normal level
 * (opmen[7]), the half level (opmen[8]), the accurate view (showfour) and line thinning (gdr). The
 * tests click an item, then compare visibility, box values and enabled states with what that item
 * calls for. The items affect one another: the half level turns the accurate view off and disables
 * its item until Normal, or a new game that Blue opens, brings it back.
 */
#include "board4d_window_test.h"

namespace game::window4d::testing {
namespace {

const std::vector<std::string> kExplanationTitles = {
    "Explanation of a seeing a truely 4 dimensional point of view (1 of 3)",
    "Explanation of a seeing a truely 4 dimensional point of view (2 of 3)",
    "4D Viewpoint explained (3 of 3)",
};

class Levels : public Board4DWindowTest {
protected:
    // Everything the level switches touch, as one comparable picture.
    std::vector<int> levelState() {
        Board4DWindow& w = window();
        std::vector<int> s;
        // The arrays differ in length, so exists(i) skips missing lines; the visiting order is
        // fixed, so two snapshots can be compared element by element.
        for (int array = 0; array < board4d::kLineArrays; ++array)
            for (int i = 1; i <= 12; ++i)
                if (w.lineArray(static_cast<LineArray>(array)).exists(i))
                    s.push_back(w.lineArray(static_cast<LineArray>(array))[i].Visible());
        for (int k = 1; k <= 10; ++k) {
            s.push_back(w.Check1[k].Value());
            s.push_back(w.Check1[k].Enabled());
        }
        for (int i = 0; i <= 7; ++i) s.push_back(w.Command1[i].Visible());
        for (int i = 0; i <= 5; ++i) s.push_back(w.Command2[i].Visible());
        for (forms::Menu* m : {&w.showfour, &w.opmen[7], &w.opmen[8]}) {
            s.push_back(m->Checked());
            s.push_back(m->Enabled());
        }
        return s;
    }

    // With shown false this demands that all the checked lines be hidden, so a half-hidden view
    // fails for either value. The a triangles are left out because the half level keeps some of
    // them up in views it hides.
    bool viewShown(int view, bool shown) {
        for (int i = 1; i <= 12; ++i)
            if (line(board4d::mainView(view), i).Visible() != shown ||
                line(board4d::secondView(view), i).Visible() != shown)
                return false;
        for (int i = 1; i <= 3; ++i)
            if (line(board4d::bTriangle(view), i).Visible() != shown) return false;
        return true;
    }

    void expectHalfLevel() {
        Board4DWindow& w = window();
        for (int view = 1; view <= board4d::kViews; ++view) {
            // Views 3 to 6 stay, yet the a triangles below disappear only for view 8: view 2, for
            // example, loses its lines but keeps its a triangle.
            const bool shown = view >= 3 && view <= 6;
            EXPECT_TRUE(viewShown(view, shown)) << view;
            EXPECT_EQ(w.Check1[view].Value(), shown ? forms::vbChecked : forms::vbUnchecked) << view;
            for (int i = 1; i <= 3; ++i)
                EXPECT_EQ(line(board4d::aTriangle(view), i).Visible(), view != 8) << view;
        }
        for (int k = 1; k <= 10; ++k) EXPECT_FALSE(w.Check1[k].Enabled()) << k;
        EXPECT_EQ(w.Check1[9].Value(), forms::vbUnchecked);
        EXPECT_EQ(w.Check1[10].Value(), forms::vbChecked);
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(!w.Line1[i].Visible() && w.Line2[i].Visible()) << i;
        for (int i = 0; i <= 5; ++i) EXPECT_FALSE(w.Command1[i].Visible() || w.Command2[i].Visible()) << i;
        EXPECT_TRUE(w.Command1[6].Visible() && w.Command1[7].Visible());
        EXPECT_FALSE(w.showfour.Checked() || w.showfour.Enabled());
        EXPECT_TRUE(w.opmen[8].Checked() && !w.opmen[7].Checked());
    }
};

TEST_F(Levels, NormalFromStartShowsEveryViewAndBothMysteriousFigures) {
    Board4DWindow& w = window();
    w.opmen[7].Click();
    // The range takes in boxes 9 and 10, so Normal has to turn on the two figures as well as the
    // views.
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(w.Check1[k].Value() == forms::vbChecked && w.Check1[k].Enabled()) << k;
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(w.Line1[i].Visible() && w.Line2[i].Visible()) << i;
    for (int view = 1; view <= board4d::kViews; ++view) EXPECT_TRUE(viewShown(view, true)) << view;
    EXPECT_TRUE(w.opmen[7].Checked() && !w.opmen[8].Checked());
}

TEST_F(Levels, HalfLevelHidesFourCubesAndTheTurnsAndTwiceEndsTheSame) {
    Board4DWindow& w = window();
    w.opmen[8].Click();
    expectHalfLevel();
    const auto once = levelState();
    // A second click on the marked item must not toggle anything back.
    w.opmen[8].Click();
    EXPECT_EQ(levelState(), once);
    w.Show();
    shot("half_level");
    // Back to Normal: everything shown and usable, both figures on.
    w.opmen[7].Click();
    for (int view = 1; view <= board4d::kViews; ++view) EXPECT_TRUE(viewShown(view, true)) << view;
    for (int i = 0; i <= 5; ++i) EXPECT_TRUE(w.Command1[i].Visible() && w.Command2[i].Visible()) << i;
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(w.Check1[k].Enabled()) << k;
    EXPECT_TRUE(w.showfour.Enabled() && w.Line1[1].Visible() && w.a8[1].Visible());
}

TEST_F(Levels, HalfLevelSwitchesTheAccurateViewOffSilentlyAndNewOffersItAgain) {
    Board4DWindow& w = window();
    // Switching the accurate view on puts up three boxes, so three are queued before the click.
    for (int i = 0; i < 3; ++i) dialogs.expectMessage("");
    w.showfour.Click();
    ASSERT_TRUE(w.showfour.Checked());
    w.opmen[8].Click(); // an unexpected message box would fail here
    expectHalfLevel();
    EXPECT_TRUE(w.L5[3].Visible() && w.m6[1].Visible()); // getfour showed the set again
    // The first New is Red's, whose opening move disables the item again; the second is Blue's.
    w.gmen[1].Click();
    w.gmen[1].Click();
    EXPECT_TRUE(w.showfour.Enabled());
    EXPECT_TRUE(w.opmen[8].Checked());
}

TEST_F(Levels, StartedForTheHalfLevelOpensThere) {
    // No item is clicked: the flag, set before this test first calls window() inside
    // expectHalfLevel, must be enough to bring up the half level.
    as::halfLevelStart = 1;
    expectHalfLevel();
}

TEST_F(Levels, TheAccurateViewShowsItsThreeBoxesEachTimeItIsSwitchedOn) {
    Board4DWindow& w = window();
    std::vector<std::string> expected;
    // The second round shows that the boxes are not a one-time notice: six titles are expected in
    // all, three a round.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& title : kExplanationTitles) {
            dialogs.expectMessage("   This");
            expected.push_back(title);
        }
        w.showfour.Click();
        EXPECT_TRUE(w.showfour.Checked());
        EXPECT_FALSE(w.L3[2].Visible() || w.m7[1].Visible());
        w.showfour.Click(); // off: no box
        EXPECT_FALSE(w.showfour.Checked());
        EXPECT_TRUE(w.L3[2].Visible() && w.m7[1].Visible());
    }
    std::vector<std::string> titles;
    // Cuts out the title between the first ": " and the first " | ": in "x: T | y" these lie at 1
    // and 4, so substr(3, 1) gives "T".
    for (const std::string& seen : dialogs.seen())
        titles.push_back(seen.substr(seen.find(": ") + 2, seen.find(" | ") - seen.find(": ") - 2));
    // A box shown on switching off would add a title and break the match.
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbOKOnly);
    EXPECT_NE(dialogs.lastMessage().prompt.find("cube \"sides\" of a tesseract"), std::string::npos);
    EXPECT_NE(dialogs.lastMessage().prompt.find("which is \"see-through\" enough"), std::string::npos);
}

TEST_F(Levels, MinimizeFatnessFlipsAndThinsAtOnce) {
    Board4DWindow& w = window();
    twoPlayers();
    clickPosition(5);
    ASSERT_EQ(w.L2[6].BorderWidth(), 4);
    // No move follows, so the click itself has to thin the line that position 5 made 4 wide.
    w.gdr.Click();
    EXPECT_TRUE(w.gdr.Checked());
    EXPECT_EQ(w.L2[6].BorderWidth(), 1);
    EXPECT_EQ(w.pow[5].BorderWidth(), 7);
    w.gdr.Click();
    EXPECT_FALSE(w.gdr.Checked());
    EXPECT_EQ(w.L2[6].BorderWidth(), 1); // restores nothing
}

} // namespace
} // namespace game::window4d::testing
