/*
 * Presses the turning buttons and checks what a turn changes and what it leaves alone. A turn
 * passes the colours of four views round among them in both drawings, steps a counter that wraps
 * at four, and locks other turning controls until the board is home again. Edges keep their
 * owners, while their markers move to the positions where the edges now lie. The press() helper
 * calls the click handlers directly and so gets past disabled buttons; real mouse clicks are used
 * where the lock itself is tested.
 */
#include "board4d_window_test.h"

#include "game/board4d/lookup.h"

namespace game::window4d::testing {
namespace {

using board4d::TurnCounter;

// Red is the lowest byte and blue the highest, so 0xFFFF00, blue and green together, is light
// blue.
constexpr Colour kYellow = 0x00FFFF, kRed = 0x0000FF, kMagenta = 0xFF00FF, kBlue = 0xFF0000,
                 kGreen = 0x00FF00, kWhite = 0xFFFFFF, kLightBlue = 0xFFFF00;

class Turns : public Board4DWindowTest {
protected:
    // The base set-up has to run first. Two players keep the computer from answering, so a click
    // on a free position takes one edge.
    void SetUp() override {
        Board4DWindowTest::SetUp();
        twoPlayers();
    }

    // Command1 takes buttons 0 to 7 and Command2 takes 0 to 5, so external also decides which
    // button numbers are valid.
    void press(bool external, int button, int times = 1) {
        for (int i = 0; i < times; ++i)
            external ? window().Command1_Click(button) : window().Command2_Click(button);
    }

    // The turning controls that can be used: the buttons of both frames and the ten boxes.
    std::vector<std::string> enabledControls() {
        Board4DWindow& w = window();
        std::vector<std::string> names;
        for (int i = 0; i <= 7; ++i)
            if (w.Command1[i].Enabled()) names.push_back("Command1(" + std::to_string(i) + ")");
        for (int i = 0; i <= 5; ++i)
            if (w.Command2[i].Enabled()) names.push_back("Command2(" + std::to_string(i) + ")");
        for (int k = 1; k <= 10; ++k)
            if (w.Check1[k].Enabled()) names.push_back("Check1(" + std::to_string(k) + ")");
        return names;
    }

    // The names come in the same order as in enabledControls(), so the two lists can be compared
    // unsorted. Keep both sets of loops in step.
    std::vector<std::string> everyControl() {
        std::vector<std::string> names;
        for (int i = 0; i <= 7; ++i) names.push_back("Command1(" + std::to_string(i) + ")");
        for (int i = 0; i <= 5; ++i) names.push_back("Command2(" + std::to_string(i) + ")");
        for (int k = 1; k <= 10; ++k) names.push_back("Check1(" + std::to_string(k) + ")");
        return names;
    }

    // Whether all twelve lines of a view carry the colour in both drawings.
    bool viewShows(int view, Colour colour) {
        for (int i = 1; i <= 12; ++i)
            if (line(board4d::mainView(view), i).BorderColor() != colour ||
                line(board4d::secondView(view), i).BorderColor() != colour)
                return false;
        return true;
    }

    // Each taken edge's markers show where its three cubes now meet, and no others.
    void expectTakenEdgesWhereTheyLie(const std::string& when) {
        Board4DWindow& w = window();
        int taken = 0, shownMarkers = 0;
        for (int e = 1; e <= board4d::kEdges; ++e) {
            if (w.state.edgeOwner[e] == Owner::None) continue;
            ++taken;
            // Zeros fill the unused places of the query. With one edge asked for, last is its
            // position: after one Internal "<", edge 1 gives 31, so pow(31) must be visible.
            const board4d::FoundPositions found = board4d::findPositions(w.lines(), {e, 0, 0, 0});
            // A failed ASSERT_EQ leaves this helper but not the calling test, which goes on.
            ASSERT_EQ(found.count, 1) << when << " edge " << e;
            EXPECT_TRUE(w.pow[found.last].Visible() && w.slam[found.last].Visible()) << when << " edge " << e;
            EXPECT_EQ(w.pow[found.last].BorderColor(),
                      w.state.edgeOwner[e] == Owner::Red ? kRedLine : kBlueLine);
            EXPECT_EQ(line(board4d::positionLines(found.last)[0]).BorderWidth(), 4) << when << " edge " << e;
        }
        // The loop above can't notice a marker left behind at an old position. Counting the
        // visible ones does: four taken edges and one stale marker give 5 against 4.
        for (int p = 1; p <= board4d::kPositions; ++p) shownMarkers += w.pow[p].Visible() ? 1 : 0;
        EXPECT_EQ(shownMarkers, taken) << when;
    }
};

TEST_F(Turns, PressesFromHomeTurnBothDrawingsAndLockTheOtherControls) {
    struct Case {
        const char* name;
        bool external;
        int button, times;
        // The views the turn changes, each with the colour it shows afterwards. Views not listed
        // are expected to keep their own.
        std::vector<std::pair<int, Colour>> views;
        TurnCounter counter;
        int count;
    };
    // Opposite buttons share a counter, and a step back counts as three forward: one Internal "<"
    // gives 3, the same count and colours as Internal ">" three times. The colours move in a ring:
    // External "^" gives view 2 the yellow of view 1, view 3 the red of view 2, view 4 the magenta
    // of view 3 and view 1 the blue of view 4.
    const Case cases[] = {
        {"External <",
         true,
         0,
         1,
         {{1, kLightBlue}, {7, kMagenta}, {3, kGreen}, {5, kYellow}},
         TurnCounter::ExternalLeftRightTurns,
         1},
        {"External ^",
         true,
         1,
         1,
         {{1, kBlue}, {2, kYellow}, {3, kRed}, {4, kMagenta}},
         TurnCounter::RotationState,
         3},
        {"External \\/ three times",
         true,
         3,
         3,
         {{1, kBlue}, {2, kYellow}, {3, kRed}, {4, kMagenta}},
         TurnCounter::RotationState,
         3},
        {"External \\-",
         true,
         4,
         1,
         {{2, kLightBlue}, {7, kBlue}, {4, kGreen}, {5, kRed}},
         TurnCounter::ExternalSlantTurns,
         1},
        {"Internal >",
         false,
         2,
         1,
         {{5, kWhite}, {6, kLightBlue}, {7, kWindowText}, {8, kGreen}},
         TurnCounter::InternalLeftRightTurns,
         1},
        {"Internal <",
         false,
         0,
         1,
         {{5, kWindowText}, {6, kGreen}, {7, kWhite}, {8, kLightBlue}},
         TurnCounter::InternalLeftRightTurns,
         3},
        {"Internal > three times",
         false,
         2,
         3,
         {{5, kWindowText}, {6, kGreen}, {7, kWhite}, {8, kLightBlue}},
         TurnCounter::InternalLeftRightTurns,
         3},
    };
    Board4DWindow& w = window();
    // The cases share one window, so each must end at home with its counter at zero before the
    // next begins.
    for (const Case& c : cases) {
        press(c.external, c.button, c.times);
        for (const auto& [view, colour] : c.views)
            EXPECT_TRUE(viewShows(view, colour)) << c.name << " view " << view;
        for (int view = 1; view <= board4d::kViews; ++view) {
            const bool moved =
                std::any_of(c.views.begin(), c.views.end(), [&](const auto& v) { return v.first == view; });
            EXPECT_TRUE(moved || line(board4d::mainView(view), 7).BorderColor() == w.cubeColours[view])
                << c.name << view;
        }
        EXPECT_EQ(w.turnCounters[c.counter], c.count) << c.name;
        // Only the pressed button stays usable, with the two External buttons that turn nothing
        // and the "Mysterious" boxes, which no turn touches.
        std::vector<std::string> expected;
        const std::string pressed =
            std::string(c.external ? "Command1(" : "Command2(") + std::to_string(c.button) + ")";
        if (c.external)
            expected = {pressed, "Command1(6)", "Command1(7)", "Check1(9)", "Check1(10)"};
        else
            expected = {pressed, "Check1(9)", "Check1(10)"};
        // Both lists are sorted because the order differs: as text, "Check1(10)" comes before
        // "Check1(9)", and "Check1" before "Command1".
        std::sort(expected.begin(), expected.end());
        auto enabled = enabledControls();
        std::sort(enabled.begin(), enabled.end());
        EXPECT_EQ(enabled, expected) << c.name;
        // Four presses in all come home and free everything.
        press(c.external, c.button, 4 - c.times);
        for (const auto& [view, colour] : c.views)
            EXPECT_TRUE(viewShows(view, w.cubeColours[view])) << c.name << view;
        // The counter wraps: after External "\/" three times it stands at 3, and the fourth press
        // takes it to 0, not 4.
        EXPECT_EQ(w.turnCounters.value, board4d::TurnCounters{}.value) << c.name;
        EXPECT_EQ(enabledControls(), everyControl()) << c.name;
    }
}

TEST_F(Turns, LinesDesignedOffTheirViewsColourTakeItAfterATurnAndHome) {
    Board4DWindow& w = window();
    ASSERT_EQ(w.m2[9].BorderColor(), 0x0000C0u);
    ASSERT_EQ(w.m8[1].BorderColor(), 0x000000u);
    press(true, 1); // External "^": view 2 shows Yellow
    EXPECT_TRUE(viewShows(2, kYellow));
    // One and three presses make four, so the view is home. Its line m2(9) is now red like the
    // others; the design's 0x0000C0 does not come back.
    press(true, 1, 3);
    EXPECT_TRUE(viewShows(2, kRed));
    press(false, 2); // Internal ">": view 8 shows Green
    EXPECT_TRUE(viewShows(8, kGreen));
    press(false, 2, 3);
    EXPECT_TRUE(viewShows(8, kWindowText));
}

TEST_F(Turns, ButtonsSixAndSevenTurnNothingAndLeaveTheTurnFinishable) {
    Board4DWindow& w = window();
    clickPosition(8);
    // These two calls leave the marker at position 8 hidden, so that the press of button 6 has
    // something to bring back.
    w.losefour();
    w.getfour();
    ASSERT_FALSE(w.pow[8].Visible());
    // At home they redraw the taken edges and leave every control usable.
    press(true, 6);
    EXPECT_TRUE(w.pow[8].Visible());
    EXPECT_EQ(enabledControls(), everyControl());
    // In the middle of a turn they change nothing of what can be used.
    w.Show();
    // Real clicks are needed here, since press() would also reach the handler of a locked button.
    forms::testing::click(w.Command1[0]);
    ASSERT_EQ(w.turnCounters[TurnCounter::ExternalLeftRightTurns], 1);
    forms::testing::click(w.Command2[2]); // locked: a real click does nothing
    EXPECT_EQ(w.turnCounters[TurnCounter::InternalLeftRightTurns], 0);
    const auto turning = enabledControls();
    press(true, 7);
    press(true, 6);
    EXPECT_EQ(enabledControls(), turning);
    EXPECT_TRUE(viewShows(1, kLightBlue));
    // Together with the mouse click above these make four presses, which ends the turn and frees
    // the controls.
    press(true, 0, 3);
    EXPECT_EQ(enabledControls(), everyControl());
}

TEST_F(Turns, ClicksAndTheComputerPlayEdgesWhereTheyNowLie) {
    Board4DWindow& w = window();
    w.ip[0].Click(); // against the computer
    // Internal "<": edge 1 now lies at position 31, edge 6 at 1 and edge 32 at 6.
    press(false, 0);
    clickPosition(31);
    EXPECT_EQ(w.state.edgeOwner[1], Owner::Blue);
    // The computer has already answered and its choice isn't fixed here, so a free edge is looked
    // up and then turned into the position to click.
    const int next = lowestFreeEdge();
    clickPosition(board4d::findPositions(w.lines(), {next, 0, 0, 0}).last);
    EXPECT_EQ(w.state.edgeOwner[next], Owner::Blue);
    ASSERT_EQ(w.state.freeEdges(), board4d::kEdges - 4); // two moves each
    expectTakenEdgesWhereTheyLie("turned");
    const auto owners = w.state.edgeOwner;
    const std::string blue = w.Label5.Caption(), red = w.Label6.Caption(), status = w.Label33.Caption();
    // With the press made at the start, three more make four and bring the board home. The markers
    // are checked after each one.
    for (int i = 1; i <= 3; ++i) {
        press(false, 0);
        expectTakenEdgesWhereTheyLie("press " + std::to_string(i));
    }
    // At home edge e lies at position e again, so the markers can be read by edge number. On a
    // turned board this would compare the wrong ones.
    for (int e = 1; e <= board4d::kEdges; ++e) EXPECT_EQ(w.pow[e].Visible(), owners[e] != Owner::None) << e;
    // A turn is no move.
    EXPECT_EQ(w.state.edgeOwner, owners);
    EXPECT_EQ(w.Label5.Caption(), blue);
    EXPECT_EQ(w.Label6.Caption(), red);
    EXPECT_EQ(w.Label33.Caption(), status);
    EXPECT_EQ(w.state.turnToggle, 0);
}

TEST_F(Turns, TheAccurateViewIsHiddenAgainAfterEachPressWhenOn) {
    Board4DWindow& w = window();
    const auto hiddenSet = [&] {
        int hidden = 0;
        for (const LineRef& ref : board4d::accurateViewLines()) hidden += line(ref).Visible() ? 0 : 1;
        return hidden;
    };
    for (int i = 0; i < 3; ++i) dialogs.expectMessage("");
    w.showfour.Click();
    // The fourth press comes home, so the hiding is checked on turned boards and on the home one,
    // after the redraw each press makes.
    for (int i = 0; i < 4; ++i) {
        press(true, 4);
        EXPECT_EQ(hiddenSet(), 24) << i;
    }
    w.showfour.Click();
    press(false, 5);
    EXPECT_EQ(hiddenSet(), 0);
}

TEST_F(Turns, PressesDuringAPassAreIgnored) {
    Board4DWindow& w = window();
    // Square 5 is edges 1-4: the fourth completes it and its flash lets events in.
    for (int edge : {1, 2, 3}) clickPosition(edge);
    bool acted = false;
    // The callback runs inside clickPosition(4), while the flash lets events in. The busy() test
    // keeps it from acting outside the pass, and acted limits it to one try.
    const int timer = clock.startTimer(100, [&] {
        if (acted || !w.busy()) return;
        acted = true;
        w.Command1_Click(0);
        w.Command2_Click(2);
    });
    clickPosition(4);
    // The callback holds references to locals of this test, so the timer must stop before they go
    // out of scope.
    clock.stopTimer(timer);
    // Without this, the checks below would also pass if no press had been tried during the pass.
    ASSERT_TRUE(acted);
    EXPECT_EQ(w.turnCounters.value, board4d::TurnCounters{}.value);
    EXPECT_TRUE(viewShows(1, kYellow) && viewShows(5, kGreen));
    EXPECT_EQ(enabledControls(), everyControl());
    expectTakenEdgesWhereTheyLie("after the pass");
}

TEST_F(Turns, AReloadedWindowStartsAtHomeWithEveryCounterAtZero) {
    press(false, 4); // Internal "\_"
    press(true, 6);
    ASSERT_EQ(window().turnCounters[TurnCounter::InternalSlantTurns], 1);
    // Later calls of press() ask window() again, so they reach the newly loaded window and not
    // this one.
    ASSERT_TRUE(board4dWindow.unload());
    forms::testing::settle();
    Board4DWindow& w = window();
    EXPECT_EQ(w.turnCounters.value, board4d::TurnCounters{}.value);
    EXPECT_EQ(enabledControls(), everyControl());
    // The first press turns one step from home.
    press(true, 0);
    EXPECT_TRUE(viewShows(1, kLightBlue));
    EXPECT_EQ(w.turnCounters[TurnCounter::ExternalLeftRightTurns], 1);
}

TEST_F(Turns, Screenshot) {
    Board4DWindow& w = window();
    w.Show();
    for (int edge : {1, 26, 29, 9, 12, 20, 5}) clickPosition(edge);
    press(true, 1);
    shot("turned_external_up");
    // Brings the external turn home first, so that the second picture shows the internal turn
    // alone.
    press(true, 1, 3);
    press(false, 2);
    shot("turned_internal_right");
    EXPECT_TRUE(w.Command2[2].Enabled());
}

} // namespace
} // namespace game::window4d::testing
