// The sudden-death countdown on the fake clock: the time bar, the "Front" label and the loss.
#include "board3d_window_test.h"

#include "game/window3d/countdown.h"
#include "game/window3d/pictures.h"

namespace game::window3d::testing {
namespace {

TEST(TimeBar, RunsFromPureRedThroughTheSpectrumToViolet) {
    for (int pixel = 0; pixel < 20; ++pixel) EXPECT_EQ(timeBarColour(pixel), forms::RGB(255, 0, 0)) << pixel;
    EXPECT_EQ(timeBarColour(kTimeBarPixels - 1), forms::RGB(80, 0, 255));
    // Full saturation and brightness: one channel at 255, one at 0, everywhere.
    for (int pixel = 0; pixel < kTimeBarPixels; ++pixel) {
        const forms::Colour c = timeBarColour(pixel);
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        EXPECT_EQ(std::max({r, g, b}), 255) << pixel;
        EXPECT_EQ(std::min({r, g, b}), 0) << pixel;
    }
    EXPECT_EQ(timeBarColour(20) & 0xFF, 255) << "red first, turning towards yellow";
    EXPECT_DOUBLE_EQ(coverLeft(19900, 20000, 3690), 3671.55);
}

class Countdown : public HexaroWindowTest {
protected:
    // Blue's first move; the computer replies and the person's 20 seconds start.
    void moveAndReply() {
        clickLine(1);
        ASSERT_TRUE(window().Timer1.Enabled());
        ASSERT_EQ(window().state.timeLeft, 20000);
    }
};

TEST_F(Countdown, RunsDownInTwoHundredTicksAndLosesOnceAtTheNext) {
    Board3DWindow& w = window();
    EXPECT_EQ(w.Picture5.Width(), 3690) << "the bar takes its picture's size";
    EXPECT_EQ(w.Picture6.Left(), 34800);
    moveAndReply();
    clock.advance(100);
    EXPECT_EQ(w.state.timeLeft, 19900);
    EXPECT_EQ(w.axisLabels[11].Caption(), "19900");
    EXPECT_EQ(w.Picture6.Left(), 3672); // 3671.55 on the whole-twip grid
    clock.advance(199 * 100);
    EXPECT_EQ(w.state.timeLeft, 0);
    EXPECT_EQ(w.Picture6.Left(), 0) << "the bar is black, the game goes on";
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(dialogs.seen().empty());

    dialogs.expectMessage("You lose.");
    clock.advance(100);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(w.axisLabels[11].Caption(), "-100");
    EXPECT_EQ(endCalls, 1);
    clock.advance(5000);
    EXPECT_EQ(dialogs.seen().size(), 1u) << "one message only";
    EXPECT_EQ(endCalls, 1);
}

TEST_F(Countdown, AMoveInTimeStartsItAgainFromFull) {
    Board3DWindow& w = window();
    moveAndReply();
    clock.advance(15000);
    int line = 2;
    while (w.state.lineOwner[line] != Owner::None) ++line;
    clickLine(line);
    EXPECT_EQ(w.state.timeLeft, 20000);
    clock.advance(15000);
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(dialogs.seen().empty());
}

// New ends the last game's countdown: a game Blue opens starts with none running and the bar
// full, one the computer opens with the person's whole time.
TEST_F(Countdown, ANewGameStartsWithoutTheLastGamesTime) {
    Board3DWindow& w = window();
    moveAndReply();
    clock.advance(10000);
    w.new_.Click(); // Red opens: the computer's line starts the person's time afresh
    EXPECT_EQ(w.state.freeLines(), board3d::kLines - 1);
    EXPECT_TRUE(w.Timer1.Enabled());
    EXPECT_EQ(w.state.timeLeft, 20000);
    clock.advance(3000);
    w.new_.Click(); // Blue opens
    EXPECT_EQ(w.Label33.Caption(), "Click a line to start playing");
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_EQ(w.Picture6.Left(), w.Picture5.Width()) << "the whole bar shows";
    clock.advance(60000);
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(dialogs.seen().empty());
    moveAndReply();
}

TEST_F(Countdown, NeverStartsInATwoPlayerGame) {
    Board3DWindow& w = window();
    twoPlayers();
    for (int line : {1, 2, 3}) clickLine(line);
    clock.advance(60000);
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_EQ(w.Picture6.Left(), 34800);
    EXPECT_EQ(w.axisLabels[11].Caption(), "Front");
    EXPECT_EQ(endCalls, 0);
}

TEST_F(Countdown, TheGridsFrontLabelShowsTheTimeAndKeepsTheLastNumber) {
    Board3DWindow& w = window();
    w.grid.Click();
    moveAndReply();
    clock.advance(700);
    EXPECT_EQ(w.axisLabels[11].Caption(), "19300");
    EXPECT_TRUE(w.axisLabels[11].Visible());
    // The next move stops it during the pass; the label keeps what the last tick wrote.
    w.stopCountdown();
    clock.advance(1000);
    EXPECT_EQ(w.axisLabels[11].Caption(), "19300");
    shot("countdown_grid");
}

} // namespace
} // namespace game::window3d::testing
