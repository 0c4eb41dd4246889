/*
 * Tests the rotation buttons, which move cubes between views and so change the position at which
 * an edge lies. The tests press buttons through rules.turnPress, which turns the view lines,
 * updates the counters and redraws taken edges; one test calls turn() directly. Results are
 * compared as whole arrangements, as line visibility or as marker looks. Four presses of one
 * button lead home, and several tests lean on that to undo their turns or to reach one arrangement
 * by two routes.
 */
#include "board_fixture.h"

#include "game/board4d/rotation.h"

namespace game::board4d::testing {
namespace {

using enum RotationFrame;

// The same index can mean a different direction in each frame, so a button constant is only valid
// with its own frame.
constexpr int kExtLeft = 0, kExtUp = 1, kExtDown = 3;
constexpr int kIntLeft = 0, kIntDown = 3, kIntRight = 2, kIntSlant = 4;

class Board4dRotation : public Board4dTest {
protected:
    TurnCounters counters;
    // Views count from 1, so slot 0 keeps its zero value and the constructor fills the rest with
    // the design colours.
    CubeColours home{};
    Board4dRotation() {
        for (int k = 1; k <= kViews; ++k) home[static_cast<std::size_t>(k)] = designColour(k);
    }

    // Returns what the last press reported; the results of earlier presses are dropped. Lines and
    // counters carry over from one call to the next.
    TurnAvailability press(RotationFrame frame, int button, int times = 1) {
        TurnAvailability last = TurnAvailability::Unchanged;
        for (int i = 0; i < times; ++i) last = rules.turnPress(counters, home, frame, button);
        return last;
    }

    // Hides or shows both drawings of a view, 24 lines, whatever state they were in.
    void setView(int view, bool visible) {
        for (int i = 1; i <= 12; ++i) {
            lines.setVisible({mainView(view), i}, visible);
            lines.setVisible({secondView(view), i}, visible);
        }
    }

    // The lines of a view in one drawing that are shown, by index.
    std::vector<int> shown(LineArray array) const {
        std::vector<int> result;
        for (int i = 1; i <= 12; ++i)
            if (lines.look({array, i}).visible) result.push_back(i);
        return result;
    }

    std::vector<LineLook> everyViewLine() const { return viewLines(lines); }
    static std::vector<LineLook> homeViewLines() { return viewLines(LineTable()); }

    // Every line of every view, for comparing whole arrangements.
    static std::vector<LineLook> viewLines(const LineAccess& l) {
        // Goes by view, then line, then drawing, so that comparing two results compares each place
        // with itself. Taken-edge markers are not included. Being static and taking any line
        // source, it serves both the fixture's lines and a fresh table at home.
        std::vector<LineLook> result;
        for (int view = 1; view <= kViews; ++view)
            for (int i = 1; i <= 12; ++i) {
                result.push_back(l.look({mainView(view), i}));
                result.push_back(l.look({secondView(view), i}));
            }
        return result;
    }
};

const std::vector<int> kAll{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::vector<int> kNone{};

// Each press from home against the same arrangement reached the other way round.
TEST_F(Board4dRotation, AMinusPressEqualsThreePlusPresses) {
    struct Case {
        RotationFrame frame;
        int minus, plus;
    };
    for (const Case& c : {Case{External, 1, 3}, Case{External, 2, 0}, Case{External, 5, 4},
                          Case{Internal, 0, 2}, Case{Internal, 1, 3}, Case{Internal, 5, 4}}) {
        // One minus press is recorded, three more complete the circle and must zero the counters,
        // and three plus presses must then give the recorded state: a counter going down from 0
        // lands on 3, just as three steps up do.
        press(c.frame, c.minus);
        const auto once = everyViewLine();
        const TurnCounters onceCounters = counters;
        press(c.frame, c.minus, 3);
        EXPECT_EQ(counters.value, TurnCounters{}.value);
        press(c.frame, c.plus, 3);
        EXPECT_EQ(everyViewLine(), once) << c.minus;
        EXPECT_EQ(counters.value, onceCounters.value) << c.minus;
        // The fourth plus press brings lines and counters home, which the next case relies on as
        // its start.
        press(c.frame, c.plus);
    }
}

TEST_F(Board4dRotation, CountersRunThroughTheQuarterTurnsAndComeHome) {
    const auto& ext = counters;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Only the fourth press, which brings the cubes home, enables all buttons again; until
        // then just the pressed ones stay available.
        EXPECT_EQ(press(External, kExtDown),
                  i < 3 ? TurnAvailability::OnlyPressed : TurnAvailability::AllEnabled);
        seen.push_back(ext[TurnCounter::RotationState]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        press(External, kExtUp);
        seen.push_back(ext[TurnCounter::RotationState]);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(everyViewLine(), homeViewLines());
}

TEST_F(Board4dRotation, ButtonsOutsideThePairsTurnNothing) {
    for (const auto& [frame, button] :
         {std::pair{External, 6}, std::pair{External, 7}, std::pair{Internal, 6}, std::pair{External, -1}}) {
        // Calls turn() itself, without the redraw of a press, so any difference from home would
        // come from the turn alone.
        EXPECT_EQ(turn(lines, counters, home, frame, button), TurnAvailability::Unchanged);
        EXPECT_EQ(everyViewLine(), homeViewLines());
        EXPECT_EQ(counters.value, TurnCounters{}.value);
    }
}

// Visibility goes on with the cube, line by line, after the accurate view's lines were shown;
// the view at the cycle's far end takes line 1 of the saved view's Normal drawing on all lines.
TEST_F(Board4dRotation, VisibilityPassesOnWithTheCubes) {
    struct Case {
        const char* name;
        RotationFrame frame;
        int button;
        std::function<void(LineAccess&)> before;
        LineArray array;
        std::vector<int> expectShown;
    };
    // The inner function runs after this one has returned, so it has to hold the view number by
    // value.
    const auto hide = [this](int view) { return [this, view](LineAccess&) { setView(view, false); }; };
    // View 8's lines shown, except line 1 of the Normal drawing, or that line alone shown.
    const auto onlyFirst = [this](bool first) {
        return [this, first](LineAccess& l) {
            setView(8, !first);
            l.setVisible({LineArray::L8, 1}, first);
        };
    };
    // Short lists such as {6, 9, 10} are accurate-view lines: they were shown before the cubes
    // moved, so they pass on as visible although their view had been hidden.
    const Case cases[] = {
        {"External ^, view 1 hidden: view 2 Normal", External, kExtUp, hide(1), LineArray::L2, kNone},
        {"External ^, view 1 hidden: view 2 Inverse", External, kExtUp, hide(1), LineArray::M2, {6, 9, 10}},
        {"External ^, view 1 hidden: view 1 from L4(1)", External, kExtUp, hide(1), LineArray::M1, kAll},
        {"Internal \\/, view 4 hidden: view 8 Normal", Internal, kIntDown, hide(4), LineArray::L8, {2, 3, 6}},
        {"Internal \\/, view 4 hidden: view 8 Inverse", Internal, kIntDown, hide(4), LineArray::M8, kNone},
        {"Internal >, view 5 hidden: view 8 Normal", Internal, kIntRight, hide(5), LineArray::L8, kNone},
        {"Internal >, view 5 hidden: view 8 Inverse", Internal, kIntRight, hide(5), LineArray::M8, kNone},
        {"Internal >, view 5 hidden: view 5 from view 6", Internal, kIntRight, hide(5), LineArray::M5, kAll},
        {"Internal <, L8(1) shown: view 5 Normal", Internal, kIntLeft, onlyFirst(true), LineArray::L5, kAll},
        {"Internal <, L8(1) shown: view 5 Inverse", Internal, kIntLeft, onlyFirst(true), LineArray::M5, kAll},
        {"Internal <, L8(1) hidden: view 5 Inverse", Internal, kIntLeft, onlyFirst(false), LineArray::M5,
         kNone},
        {"Internal <, L8(1) shown: view 8 from view 7", Internal, kIntLeft, onlyFirst(true), LineArray::L8,
         kAll},
        {"Internal \\_, L1(1) hidden: view 8 Inverse", Internal, kIntSlant, hide(1), LineArray::M8, kNone},
    };
    for (const Case& c : cases) {
        // Each case describes a single press from home, so both lines and counters have to start
        // afresh.
        lines = LineTable();
        counters = {};
        c.before(lines);
        press(c.frame, c.button);
        EXPECT_EQ(shown(c.array), c.expectShown) << c.name;
    }
}

TEST_F(Board4dRotation, APressRedrawsTakenEdgesAndLeavesTheGameAlone) {
    drawn({1, 6}, Owner::Red);
    drawn({32}, Owner::Blue);
    // Values other than zero, so that a press which reset the turn or the score would be noticed.
    state.turnToggle = 1;
    state.blueScore = 3;
    afterturner(lines, state.edgeOwner);
    const BoardState before = state;
    // One Internal "<": views 5 to 8 show Black, Green, White and Light Blue.
    press(Internal, kIntLeft);
    // A press in the minus direction takes the counter from 0 round to 3.
    EXPECT_EQ(counters[TurnCounter::InternalLeftRightTurns], 3);
    for (int p = 1; p <= kPositions; ++p) {
        // Edge 1 now lies at position 31, edge 6 at 1 and edge 32 at 6. That is why the marker at
        // 6 turns blue although edge 6 itself is red.
        const bool taken = p == 31 || p == 1 || p == 6;
        EXPECT_EQ(lines.look({LineArray::Pow, p}).visible, taken) << p;
        EXPECT_EQ(lines.look(positionLines(p)[0]).width, taken ? 4 : 1) << p;
    }
    EXPECT_EQ(lines.colour({LineArray::Pow, 31}), kRedLine);
    EXPECT_EQ(lines.colour({LineArray::Slam, 6}), kBlueLine);
    EXPECT_EQ(lines.look({LineArray::M1, 1}).width, 3); // edge 6 at position 1
    EXPECT_EQ(state.edgeOwner, before.edgeOwner);
    EXPECT_EQ(state.turnToggle, before.turnToggle);
    EXPECT_EQ(state.blueScore, before.blueScore);
    // Home again, every edge at its own position.
    press(Internal, kIntLeft, 3);
    // Three more presses make four, so position and edge number agree again.
    for (int p = 1; p <= kPositions; ++p)
        EXPECT_EQ(lines.look({LineArray::Pow, p}).visible, p == 1 || p == 6 || p == 32) << p;
}

TEST_F(Board4dRotation, TheAccurateViewIsShownDuringThePressAndHiddenAfterItWhenOn) {
    // Counts the hidden lines afresh at each call, from 0 when the whole accurate view is shown to
    // 24 when none of it is.
    const auto hiddenSet = [this] {
        int hidden = 0;
        for (const LineRef& line : accurateViewLines()) hidden += lines.look(line).visible ? 0 : 1;
        return hidden;
    };
    rules.losefour();
    press(External, kExtLeft);
    EXPECT_EQ(hiddenSet(), 0); // off: getfour showed them and they stay
    effects.marks.accurateView = true;
    // A taken edge gives the redraw something to show, so the accurate view has to be hidden after
    // the redraw and not before it.
    drawn({20});
    press(External, kExtLeft);
    EXPECT_EQ(hiddenSet(), 24);
    // Whatever cubes now lie there, the places stay hidden; the lines passed on show elsewhere.
    EXPECT_EQ(shown(LineArray::L3), (std::vector<int>{3, 4, 6, 7, 8, 9, 10, 11, 12}));
    for (const LineRef& marker : accurateViewMarkers()) EXPECT_FALSE(lines.look(marker).visible);
    // Minimize fatness thins what the redraw made wide.
    effects.marks.minimizeFatness = true;
    // The redraw widens the lines of taken edges to 4, and edges 9 and 20 are both taken by now.
    // Width 1 at every position therefore means that the thinning came last.
    drawn({9});
    press(External, kExtLeft);
    for (int p = 1; p <= kPositions; ++p) EXPECT_EQ(lines.look(positionLines(p)[0]).width, 1) << p;
}

} // namespace
} // namespace game::board4d::testing
