/*
 * Plays single moves through Rules and checks the three places where a move leaves traces: the
 * shared BoardState, the marker lines and the recorded effects. The fixture supplies all three,
 * and tests that must count flashes build a second Rules over the same state with CountingLines in
 * place of the fixture's lines. A test first sets the mode, then turns views or fills in edges,
 * and only then plays, because the outcome depends on what is already drawn. Edges and positions
 * are separate numberings that agree only until the views are turned.
 */
#include "board_fixture.h"

namespace game::board4d::testing {
namespace {

using Events = std::vector<std::string>;

// Lines that count how often each marker turns green.
class CountingLines : public LineAccess {
public:
    LineTable table;
    // Keyed by array and index. Reading an absent key with [] inserts a zero entry, so tests that
    // count entries must do so before probing lines that may never have been painted.
    std::map<std::pair<LineArray, int>, int> greens;
    LineLook look(LineRef line) const override { return table.look(line); }
    void setVisible(LineRef line, bool visible) override { table.setVisible(line, visible); }
    void setWidth(LineRef line, int width) override { table.setWidth(line, width); }
    void setStyle(LineRef line, LineStyle style) override { table.setStyle(line, style); }
    void setColour(LineRef line, Colour colour) override {
        // Counts writes of the flash colour, not changes of colour: painting a line green twice in
        // a row would add two.
        if (colour == kFlashGreen) ++greens[{line.array, line.index}];
        table.setColour(line, colour);
    }
};

class Board4dRules : public Board4dTest {};

TEST_F(Board4dRules, ClickRecordsTheEdgeInBothTablesAndTheMarkersAtThePosition) {
    setGame(GameMode::Novaro, false);
    turnViews(lines, {5, 6, 7, 8});
    // Position 31 now shows edge 1.
    ASSERT_EQ(rules.playPosition(31), ClickResult::Played);
    EXPECT_EQ(state.edgeOwner[1], Owner::Blue);
    // currentPlayer still names who made the move, while turnToggle already points to who is next:
    // 0 for Blue, 1 for Red.
    EXPECT_EQ(state.currentPlayer, Owner::Blue);
    EXPECT_EQ(state.turnToggle, 1);
    EXPECT_TRUE(state.redTurnShown);
    for (const Slot& slot : squareSlots(1))
        EXPECT_EQ(state.squareSideOwner[slot.unit][slot.index], Owner::Blue);
    for (const Slot& slot : cubeSlots(1)) EXPECT_EQ(state.cubeEdgeOwner[slot.unit][slot.index], Owner::Blue);
    // Ownership is stored under edge 1 but the marker is drawn at position 31, so the marker
    // numbered 1 must stay hidden.
    EXPECT_EQ(lines.look({LineArray::Pow, 31}), (LineLook{true, 7, LineStyle::Dashed, kBlueLine}));
    EXPECT_EQ(lines.look({LineArray::Slam, 31}).width, 6);
    EXPECT_FALSE(lines.look({LineArray::Pow, 1}).visible);
    EXPECT_EQ(state.statusText, "No score    Red's turn.");
    EXPECT_FALSE(state.menusEnabled);

    // The same edge again, and a position whose colours name no edge, change nothing.
    const BoardState before = state;
    EXPECT_EQ(rules.playPosition(31), ClickResult::Taken);
    // RGB black differs from kWindowText, the black cube's colour, so a position with a line in
    // this view no longer has three colours that identify an edge.
    for (int i = 1; i <= 12; ++i) lines.setColour({mainView(2), i}, 0x000000);
    EXPECT_EQ(rules.playPosition(2), ClickResult::NoEdge);
    EXPECT_EQ(state.turnToggle, before.turnToggle);
    EXPECT_EQ(state.edgeOwner, before.edgeOwner);
}

TEST_F(Board4dRules, GridbangWritesTheSixSlotsOnly) {
    // gridbang takes only an edge number and writes currentPlayer as the owner, so the player has
    // to be set beforehand.
    state.currentPlayer = Owner::Red;
    rules.gridbang(1);
    int written = 0;
    for (int s = 1; s <= kSquares; ++s)
        for (int j = 1; j <= kSquareSides; ++j) written += state.squareSideOwner[s][j] == Owner::Red;
    for (int c = 1; c <= kCubes; ++c)
        for (int j = 1; j <= kCubeEdges; ++j) written += state.cubeEdgeOwner[c][j] == Owner::Red;
    // An edge lies in three squares and three cubes, hence 3 + 3 slots. For edge 1 one of them is
    // side 2 of square 16.
    EXPECT_EQ(written, 6);
    EXPECT_EQ(state.squareSideOwner[16][2], Owner::Red);
    // gridbang leaves edgeOwner alone; recording the edge itself is a separate part of playing a
    // move.
    EXPECT_EQ(state.edgeOwner[1], Owner::None);
    const BoardState before = state;
    // 0 and 33 are the numbers just outside the edges 1 to 32 and must leave both tables as they
    // were.
    rules.gridbang(0);
    rules.gridbang(33);
    EXPECT_EQ(state.squareSideOwner, before.squareSideOwner);
    EXPECT_EQ(state.cubeEdgeOwner, before.cubeEdgeOwner);
}

TEST_F(Board4dRules, NovaroDoubleFlashesEachSquareThreeTimes) {
    setGame(GameMode::Novaro, false);
    drawn({26, 29, 28, 2, 3, 4}); // squares 1 and 5 both lack edge 1
    ASSERT_EQ(rules.playPosition(1), ClickResult::Played);
    EXPECT_EQ(state.statusText, "  Double score!      Two cool!");
    EXPECT_EQ(state.blueScore, 2);
    // Scoring keeps the turn in this mode, so the toggle stays at Blue.
    EXPECT_EQ(state.turnToggle, 0);
    EXPECT_TRUE(state.blueTurnShown);
    // Two squares with three waits each: the squares flash one after the other, not together.
    EXPECT_EQ(effects.only("pause").size(), 6u);
    EXPECT_TRUE(state.unitScored[1] && state.unitScored[5]);
    // The markers end in their colours before the flash.
    EXPECT_EQ(lines.look({LineArray::Pow, 1}).colour, kBlueLine);
    EXPECT_EQ(lines.look({LineArray::Slam, 1}).colour, kBlueLine);
}

TEST_F(Board4dRules, DuaroPassesTheTurnAndMixedSquaresNeverScore) {
    setGame(GameMode::Duaro, false);
    drawn({26, 29}, Owner::Blue);
    drawn({28}, Owner::Red);
    ASSERT_EQ(rules.playPosition(1), ClickResult::Played); // Blue completes square 1 with mixed sides
    // Square 1 is now full with edges 1, 26 and 29 Blue and 28 Red. The sum is checked so that
    // neither player can have gained the point.
    EXPECT_EQ(state.blueScore + state.redScore, 0);
    EXPECT_EQ(state.statusText, "No score    Red's turn.");

    drawn({5, 4, 6}, Owner::Red);                           // square 15 lacks edge 12
    ASSERT_EQ(rules.playPosition(12), ClickResult::Played); // Red's move
    // Edges 4, 5, 6 and 12 are all Red, so square 15 counts. Unlike in Novaro, the scorer does not
    // move again, and the toggle returns to 0.
    EXPECT_EQ(state.redScore, 1);
    EXPECT_EQ(state.statusText, " Score!      Blue's turn now.");
    EXPECT_EQ(state.statusColour, kBlueStatus);
    EXPECT_EQ(state.turnToggle, 0);
    EXPECT_TRUE(state.blueTurnShown);
}

TEST_F(Board4dRules, HexaroCubeFlashesTwelveMarkerPairsWhereTheEdgesLie) {
    CountingLines counted;
    // Shares the fixture's state but paints into the counting lines. Views must therefore be
    // turned and positions looked up on `counted`, not on `lines`.
    Rules hexaroRules(state, counted, effects, random);
    setGame(GameMode::Hexaro, false);
    turnViews(counted, {5, 6, 7, 8});
    drawn({1, 2, 3, 4, 8, 26, 27, 28, 22, 25, 29}); // cube 1 lacks edge 30
    // A move is given as a position, so the place where edge 30 shows after the turn has to be
    // found first.
    const int position = findPositions(counted, {30, 0, 0, 0}).last;
    ASSERT_EQ(hexaroRules.playPosition(position), ClickResult::Played);
    EXPECT_EQ(state.blueScore, 1);
    EXPECT_EQ(state.statusText, " Score!      Blue goes again.");
    int pairs = 0;
    for (int j = 1; j <= kCubeEdges; ++j) {
        const int p = findPositions(counted, {cubeEdge(1, j), 0, 0, 0}).last;
        // One flash turns each marker green twice. The extra parentheses stop the macro from
        // splitting its argument at the comma inside the braces.
        EXPECT_EQ((counted.greens[{LineArray::Pow, p}]), 2) << "edge " << cubeEdge(1, j);
        EXPECT_EQ((counted.greens[{LineArray::Slam, p}]), 2);
        ++pairs;
    }
    EXPECT_EQ(pairs, 12);
    int markers = 0;
    // Adds one for each Pow or Slam entry, whatever its count: 12 edges times 2 arrays gives 24.
    // The probe of marker 30 below comes afterwards because it may insert an entry of its own.
    for (const auto& [line, count] : counted.greens)
        markers += line.first == LineArray::Pow || line.first == LineArray::Slam;
    EXPECT_EQ(markers, 24); // no other marker turned green
    EXPECT_EQ((counted.greens[{LineArray::Pow, 30}]),
              0); // the marker numbered like edge 30 lies elsewhere now
}

TEST_F(Board4dRules, CheatFlashPaintsTheUnitsOwnCheatLinesAndRestoresThem) {
    setGame(GameMode::Hexaro, false);
    effects.marks.cheat = true;
    CountingLines counted;
    Rules cheatRules(state, counted, effects, random);
    drawn({1, 2, 3, 4, 8, 26, 27, 28, 22, 25, 29});
    // The views are not turned here, so position 30 still shows edge 30.
    ASSERT_EQ(cheatRules.playPosition(30), ClickResult::Played);
    for (int j = 1; j <= kCubeEdges; ++j) {
        const int e = cubeEdge(1, j);
        // Checks the colour left after the flash: each cheat line must be back in its own colour,
        // not green.
        EXPECT_EQ(counted.look(cheatLine(e)).colour, cheatOwnColour(e));
    }
    // Square 2's edge 27 is in cube 1; edge 12 is not, and its cheat line stays untouched.
    EXPECT_EQ((counted.greens[{cheatLine(12).array, cheatLine(12).index}]), 0);
    EXPECT_EQ((counted.greens[{cheatLine(27).array, cheatLine(27).index}]), 2);
}

TEST_F(Board4dRules, LastEdgeScoresFlashesThenAsks) {
    setGame(GameMode::Novaro, true);
    allDrawnBut({5});
    ASSERT_EQ(rules.playPosition(5), ClickResult::Played);
    const Events seen = effects.events;
    const auto question =
        std::find(seen.begin(), seen.end(), "question Try again?: Game Over. Would you like to play again?");
    ASSERT_NE(question, seen.end());
    EXPECT_EQ(*(question - 1), "countdown stop");
    // Edge 5 completes three squares, so 3 x 3 waits must all come before the question; the player
    // sees the flashes first.
    EXPECT_EQ(std::count(seen.begin(), question, "pause 500"), 9); // three squares, three waits each
    // No answer is scripted, so the question returns No, and that ends the program.
    EXPECT_EQ(seen.back(), "end");
}

TEST_F(Board4dRules, HalfLevelEndsWhenOnlyTheClosedEdgesAreLeft) {
    setGame(GameMode::Novaro, false);
    effects.marks.halfLevel = true;
    allDrawnBut({1, 4, 6, 26, 12});
    ASSERT_EQ(rules.playPosition(12), ClickResult::Played);
    EXPECT_EQ(effects.only("question").size(), 1u);
    // Edges 1, 4, 6 and 26 are still free when the question comes. The unscripted No starts no new
    // game, so the final board can still be inspected.
    EXPECT_EQ(state.freeEdges(), 4);
}

TEST_F(Board4dRules, RoundsLogWithATieAndNewWithRedToStart) {
    setGame(GameMode::Novaro, false);
    allDrawnBut({5});
    state.blueScore = 8;
    state.redScore = 13;
    effects.answers.push_back(Answer::Yes);
    ASSERT_EQ(rules.playPosition(5), ClickResult::Played); // Blue takes 3
    // The columns are Blue then Red: 8 + 3 = 11 against 13. The subtotal equals the round because
    // it is the first.
    EXPECT_EQ(state.roundsList, (Events{"", "Round 1 -Red\t\t11\t\t13", "  Subtotal -Red\t\t11\t\t13", " "}));
    // New with Red to start in a two-player game: the status only.
    EXPECT_EQ(state.starterToggle, 0);
    EXPECT_EQ(state.turnToggle, 1);
    EXPECT_EQ(state.statusText, "No score    Red's turn.");
    EXPECT_EQ(state.statusColour, kRedStatus);
    EXPECT_TRUE(state.redTurnShown); // Blue moved last: the mark still goes to Red
    EXPECT_FALSE(state.blueTurnShown);
    EXPECT_EQ(state.freeEdges(), 32);
    EXPECT_EQ(state.currentPlayer, Owner::None);
    EXPECT_TRUE(effects.only("goclick").empty());
    for (int p = 1; p <= kPositions; ++p) EXPECT_FALSE(lines.look({LineArray::Pow, p}).visible);

    allDrawnBut({5});
    state.blueScore = 10;
    state.redScore = 13;
    // Red was to open this round, so the turn is handed to Blue to let Blue take the last three
    // squares: 10 + 3 = 13, a tie.
    state.turnToggle = 0;
    effects.answers.push_back(Answer::Yes);
    ASSERT_EQ(rules.playPosition(5), ClickResult::Played);
    EXPECT_EQ(state.roundsList[4], "Round 2 -Tie\t\t13\t\t13");
    // Subtotals run across rounds: 11 + 13 = 24 for Blue and 13 + 13 = 26 for Red.
    EXPECT_EQ(state.roundsList[5], "  Subtotal -Red\t\t24\t\t26");
    EXPECT_EQ(state.starterToggle, 1);
    EXPECT_EQ(state.turnToggle, 0);
    EXPECT_TRUE(state.blueTurnShown); // Blue opens, though Blue made the last move
    EXPECT_FALSE(state.redTurnShown);
}

TEST_F(Board4dRules, NewWithRedToStartLetsTheComputerOpenInItsModesTable) {
    for (GameMode mode : {GameMode::Novaro, GameMode::Hexaro}) {
        BoardState fresh;
        // Assigning over the state, instead of using a new object, keeps the one `rules` works on.
        // It also undoes the starter toggle, so that Red opens in the second mode too.
        state = fresh;
        effects.events.clear();
        setGame(mode, true);
        rules.newGame();
        ASSERT_EQ(effects.only("goclick").size(), 1u);
        EXPECT_EQ(state.freeEdges(), 31);
        int edge = 0;
        // With 31 edges free there is just one owned edge, so this finds the computer's opening.
        for (int e = 1; e <= kEdges; ++e)
            if (state.edgeOwner[e] == Owner::Red) edge = e;
        EXPECT_EQ(effects.only("goclick")[0], "goclick " + std::to_string(edge));
        const bool cubes = mode == GameMode::Hexaro;
        // The computer's move goes only into the table its mode scores by, squares for Novaro and
        // cubes for Hexaro, whereas a person's click fills both.
        for (const Slot& slot : squareSlots(edge))
            EXPECT_EQ(state.squareSideOwner[slot.unit][slot.index], cubes ? Owner::None : Owner::Red);
        for (const Slot& slot : cubeSlots(edge))
            EXPECT_EQ(state.cubeEdgeOwner[slot.unit][slot.index], cubes ? Owner::Red : Owner::None);
        EXPECT_EQ(state.statusText, "No score    Blue's turn.");
        EXPECT_EQ(state.statusColour, kBlueStatus);
        EXPECT_EQ(state.turnToggle, 0);
        EXPECT_FALSE(rules.passRunning());
    }
}

} // namespace
} // namespace game::board4d::testing
