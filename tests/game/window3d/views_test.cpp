#include "board3d_window_test.h"

#include <cmath>

namespace game::window3d::testing {
namespace {

TEST_F(HexaroWindowTest, InverseViewPaintsTheMappedSegments) {
    const std::pair<int, std::vector<int>> cases[] = {
        {15, {29, 25, 15, 17}},
        {50, {54, 52, 46, 16}},
        {1, {1}},
        {46, {2}},
        {3, {3}},
        {28, {20}},
        {44, {47}},
        {47, {50}},
        {0, {}},
        {55, {}},
    };
    for (const auto& [line, segments] : cases) {
        ASSERT_TRUE(board3dWindow.unload());
        Board3DWindow& w = window();
        w.Label33.ForeColor(kRedStatus);
        w.anpaint(line);
        for (int i = 1; i <= kSegments; ++i) {
            const bool lit = std::find(segments.begin(), segments.end(), i) != segments.end();
            EXPECT_EQ(w.aN[i].BorderWidth(), lit ? 5 : 1) << "line " << line << " segment " << i;
            if (lit) {
                EXPECT_EQ(w.aN[i].BorderColor(), kRedLine) << "line " << line;
            }
        }
    }
}

TEST_F(HexaroWindowTest, SharedCentrePlaceShowsTheLaterClaim) {
    Board3DWindow& w = window();
    twoPlayers();
    clickLine(9); // Blue
    clickLine(1); // Red: the place of "mc2bc2"
    EXPECT_EQ(w.aN[1].BorderColor(), kRedLine);
    clickLine(5); // Blue claims a line sharing that place
    EXPECT_EQ(w.aN[1].BorderColor(), kBlueLine);
    EXPECT_EQ(w.aN[1].BorderWidth(), 5);
    w.Check1.Value(forms::vbChecked);
    w.Check2.Value(forms::vbChecked);
    w.Move(0, 0, 15600, 11400); // room for both views on the test's small screen
    shot("views");
}

TEST_F(HexaroWindowTest, ExtraViewsFillTheScreenUntilBothAreOff) {
    Board3DWindow& w = window();
    const auto fullScreen = [&] { return fillsScreen(); };
    const auto standard = [&] { return standardCentred(); };

    w.Check1.Value(forms::vbChecked);
    EXPECT_TRUE(fullScreen());
    EXPECT_TRUE(w.aN[90].Visible() && w.Command3.Visible());
    w.Command3.Click();
    w.Check2.Value(forms::vbChecked);
    EXPECT_TRUE(w.bN[1].Visible());
    w.Check1.Value(forms::vbUnchecked);
    EXPECT_TRUE(fullScreen());
    EXPECT_FALSE(w.aN[1].Visible() || w.Command3.Visible());
    EXPECT_TRUE(w.bN[45].Visible());
    w.Check2.Value(forms::vbUnchecked);
    EXPECT_TRUE(standard());
    EXPECT_FALSE(w.bN[1].Visible());

    // With a view on, a click that closes the scores panel leaves the window's size alone.
    w.Check2.Value(forms::vbChecked);
    w.cuscore_Click();
    const int width = w.Width(), height = w.Height();
    clickLine(1);
    EXPECT_EQ(w.Width(), width);
    EXPECT_EQ(w.Height(), height);
    EXPECT_FALSE(w.Picture1.Visible());
    EXPECT_FALSE(w.cuscore.Checked());
}

TEST_F(HexaroWindowTest, PanelsWidenTheStandardWindow) {
    Board3DWindow& w = window();
    twoPlayers();
    for (int line : {1, 20, 33}) clickLine(line);
    w.mvs_Click();
    shot("moves");
    EXPECT_TRUE(w.Picture3.Visible() && w.mvs.Checked());
    EXPECT_EQ(w.Label37.Caption(), "Moves");
    EXPECT_EQ(w.Width(), 14500);
    EXPECT_TRUE(near(w.Left(), (forms::Screen::Width() - 14500) / 2));
    w.cuscore_Click(); // hides the Moves panel first
    EXPECT_FALSE(w.mvs.Checked() || w.Picture3.Visible());
    EXPECT_TRUE(w.cuscore.Checked() && w.Picture1.Visible());
    w.cuscore_Click();
    EXPECT_EQ(w.Width(), 8595);
    EXPECT_FALSE(w.Picture1.Visible());
}

TEST_F(HexaroWindowTest, NewAlternatesTheStartAndRestoresEveryView) {
    Board3DWindow& w = window();
    twoPlayers();
    for (int line : {1, 15, 41, 54}) clickLine(line);
    EXPECT_FALSE(w.xq.Enabled() || w.opt.Enabled() || w.sdz.Enabled());

    w.new_Click(); // Red starts; two players, so nothing is drawn
    EXPECT_EQ(w.Label33.Caption(), "No score    Red's turn.");
    EXPECT_EQ(w.Label33.ForeColor(), kRedStatus);
    EXPECT_TRUE(w.ip[1].Checked());
    EXPECT_FALSE(w.xq.Enabled()); // the pass for Red's start locks the menus again
    for (int n = 1; n <= board3d::kLines; ++n) {
        const Colour layout = board3d::layoutColour(n);
        EXPECT_EQ(w.LN[n].BorderWidth(), 1);
        EXPECT_EQ(w.LN[n].BorderColor(), layout) << n;
        EXPECT_EQ(w.aN[n].BorderWidth(), 1);
        EXPECT_EQ(w.aN[n].BorderColor(), layout) << n;
        EXPECT_EQ(w.bN[n].BorderColor(), layout) << n;
    }
    EXPECT_EQ(w.List1.ListCount(), 0);
    EXPECT_EQ(w.Label34.Caption(), "54");
    EXPECT_EQ(w.Label5.Caption(), "0");

    w.new_Click(); // Blue starts
    EXPECT_EQ(w.Label33.Caption(), "Click a line to start playing");
    EXPECT_EQ(w.Label33.ForeColor(), kBlueStatus);
    EXPECT_TRUE(w.xq.Enabled() && w.opt.Enabled() && w.sdz.Enabled());
}

TEST_F(HexaroWindowTest, ComputerOpensWhenRedStartsAOnePlayerGame) {
    Board3DWindow& w = window();
    w.new_Click();
    EXPECT_EQ(w.state.freeLines(), board3d::kLines - 1);
    EXPECT_EQ(w.List1.ListCount(), 1);
    EXPECT_TRUE(w.Label4.Visible());
    EXPECT_EQ(w.Label33.Caption(), "No score    Blue's turn.");
    EXPECT_TRUE(w.Timer1.Enabled()); // the person's countdown runs from the end of the pass
}

// A taken line is drawn 5 wide in its owner's colour in every view; the strokes beside the inner
// lines lie behind it, so along its whole length it shows that colour and nothing else.
TEST_F(HexaroWindowTest, TakenLinesShowTheirOwnersColourAlongTheirLength) {
    for (const Colour owner : {kBlueLine, kRedLine}) {
        ASSERT_TRUE(board3dWindow.unload());
        Board3DWindow& w = window();
        w.Check1.Value(forms::vbChecked);
        w.Check2.Value(forms::vbChecked);
        w.Move(0, 0, 15600, 11400); // room for both views on the test's small screen
        for (int line = 1; line <= board3d::kLines; ++line) {
            w.state.mainLines[line] = w.state.reverseLines[line] = {5, owner};
            w.paintLine(line);
            w.paintInverse(line, owner);
        }
        forms::testing::settle();
        const forms::Picture picture = forms::testing::grab(w);
        const int menuBar = picture.heightPixels() - w.Height() / 15; // the grab holds the menu bar
        // Along the middle of each drawn segment, its centre and the pixels either side of it.
        const auto offColour = [&](const forms::Line& l) {
            const double x1 = l.X1() / 15.0, y1 = l.Y1() / 15.0, x2 = l.X2() / 15.0, y2 = l.Y2() / 15.0;
            const bool upright = std::abs(x2 - x1) < std::abs(y2 - y1);
            int off = 0;
            for (double t = 0.2; t <= 0.8; t += 0.02)
                for (int across = -1; across <= 1; ++across) {
                    const int x = static_cast<int>(std::lround(x1 + t * (x2 - x1))) + (upright ? across : 0);
                    const int y =
                        static_cast<int>(std::lround(y1 + t * (y2 - y1))) + (upright ? 0 : across) + menuBar;
                    off += forms::testing::pixel(picture, x, y) != static_cast<std::int32_t>(owner);
                }
            return off;
        };
        for (int i = 1; i <= board3d::kLines; ++i) {
            EXPECT_EQ(offColour(w.LN[i]), 0) << "main view, line " << i << ", owner " << owner;
            EXPECT_EQ(offColour(w.aN[i]), 0) << "inverse view, segment " << i << ", owner " << owner;
            EXPECT_EQ(offColour(w.bN[i]), 0) << "reverse view, line " << i << ", owner " << owner;
        }
        if (owner == kBlueLine) shot("taken_lines");
    }
}

} // namespace
} // namespace game::window3d::testing
