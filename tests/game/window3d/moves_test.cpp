/*
 * Plays lines by clicking a hot spot, typing a code and pasting one, and checks that an accepted
 * move reaches the drawing, the owner table, the move list and the turn display together. Refused
 * moves must leave the game as it was. Most tests choose two players first, so that no computer
 * move mixes with theirs and the code entry controls are shown. The clipboard is state shared
 * between the ways to play: a clicked move writes its code there, while typed and pasted moves
 * leave it alone.
 */
#include "board3d_window_test.h"

namespace game::window3d::testing {
namespace {

TEST_F(HexaroWindowTest, ClickedLineIsDrawnListedAndPassesTheTurn) {
    Board3DWindow& w = window();
    twoPlayers();
    forms::testing::click(w.Label22[0]); // a real click on hot spot 0: line 1, Blue to move

    EXPECT_EQ(w.LN[1].BorderWidth(), 5);
    // Colours keep blue in the high byte and red in the low one, so this value is pure blue.
    EXPECT_EQ(w.LN[1].BorderColor(), 0xFF0000u);
    EXPECT_EQ(w.bN[1].BorderWidth(), 5);
    EXPECT_EQ(w.bN[1].BorderColor(), 0xFF0000u);
    // The two labels swap with the turn: Label4 shows at the start, Label3 once Blue has moved.
    EXPECT_TRUE(w.Label3.Visible());
    EXPECT_FALSE(w.Label4.Visible());
    EXPECT_EQ(listLines(w.List1), std::vector<std::string>{"1   F-L-3 to M-L-3  --Blue--"});
    EXPECT_EQ(w.state.lineOwner[1], Owner::Blue);
    EXPECT_EQ(w.Label10.Caption(), "M-L-3");
    EXPECT_EQ(w.Label33.Caption(), "No score    Red's turn.");
    // One of the 54 lines is gone; the count is kept even while Cheat is off.
    EXPECT_EQ(w.Label34.Caption(), "53");
    // In a two-player game the clicked move's code, and only it, goes to the clipboard.
    EXPECT_EQ(forms::Clipboard::GetText(), "fl3ml3");
    EXPECT_EQ(w.Text2.Text(), "fl3ml3");
}

TEST_F(HexaroWindowTest, TakenLineOnlyClosesThePanels) {
    Board3DWindow& w = window();
    twoPlayers();
    clickLine(11);
    // Scores must come before Moves: the other way round, opening the scores would hide the Moves
    // panel and only one panel would be left to close.
    w.cuscore_Click();
    w.mvs_Click();
    ASSERT_TRUE(w.Picture3.Visible());
    const auto listBefore = listLines(w.List1);

    dialogs.expectMessage("   Invalid move!");
    w.Label22_Click(5); // hot spot 5 claims line 11 as hot spot 4 does
    EXPECT_TRUE(dialogs.allAnswered());
    // Still 1, as after the single accepted move, so the refused click did not pass the turn.
    EXPECT_EQ(w.state.turnToggle, 1);
    EXPECT_EQ(w.state.currentPlayer, Owner::Blue);
    EXPECT_EQ(listLines(w.List1), listBefore);
    EXPECT_FALSE(w.Picture1.Visible());
    EXPECT_FALSE(w.Picture3.Visible());
    EXPECT_FALSE(w.cuscore.Checked());
    EXPECT_TRUE(w.mvs.Checked()); // a click hides the Moves panel but leaves its mark
}

TEST_F(HexaroWindowTest, HotSpotsWithoutALineChangeNothing) {
    Board3DWindow& w = window();
    // Unlike a taken line, these spots do not even bring up a message.
    for (int spot : {51, 72}) w.Label22_Click(spot);
    EXPECT_EQ(w.state.freeLines(), board3d::kLines);
    EXPECT_TRUE(w.Label4.Visible());
    EXPECT_TRUE(dialogs.seen().empty());
}

// Duaro needs two players, and the rule holds from both sides: it cannot be chosen with one
// player, nor can one player be chosen while it runs. In the third case two players and Duaro are
// accepted, then the step back to one is refused, which leaves mode 1 and two players.
TEST_F(HexaroWindowTest, ModesAndPlayersFollowTheMenus) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> steps; // ("game" or "ip", index)
        int refusals;
        int mode;
        bool onePlayer;
    };
    const Case cases[] = {
        {"Duaro with one player is refused", {{"game", 1}}, 1, 0, true},
        {"Hexaro then Duaro with one player", {{"game", 2}, {"game", 1}}, 1, 2, true},
        {"one player while Duaro is refused", {{"ip", 1}, {"game", 1}, {"ip", 0}}, 1, 1, false},
        {"two, Duaro, Novaro, one", {{"ip", 1}, {"game", 1}, {"game", 0}, {"ip", 0}}, 0, 0, true},
        {"Hexaro with two players", {{"ip", 1}, {"game", 2}}, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board3dWindow.unload());
        Board3DWindow& w = window();
        // The answers are queued before the first step because a refusal opens its box during the
        // click.
        for (int i = 0; i < c.refusals; ++i) dialogs.expectMessage("   Duaro is a two player game only.");
        for (const auto& [menu, index] : c.steps)
            choose(std::string(menu) == "game" ? w.game[index] : w.ip[index]);
        EXPECT_TRUE(dialogs.allAnswered());
        static const char* const captions[] = {"Game = Novaro", "Game = Duaro", "Game = Hexaro"};
        EXPECT_EQ(static_cast<int>(w.state.gameMode), c.mode);
        EXPECT_EQ(w.Label36.Caption(), captions[c.mode]);
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(w.game[i].Checked(), i == c.mode);
        EXPECT_EQ(w.ip[0].Checked(), c.onePlayer);
        EXPECT_EQ(w.ip[1].Checked(), !c.onePlayer);
        // The controls for entering a code are there only with two players.
        for (forms::Control* entry :
             {static_cast<forms::Control*>(&w.Text1), static_cast<forms::Control*>(&w.Command6),
              static_cast<forms::Control*>(&w.Command2), static_cast<forms::Control*>(&w.Label39)})
            EXPECT_EQ(entry->Visible(), !c.onePlayer);
    }
}

TEST_F(HexaroWindowTest, TypedCodesPlayOnlyWhenExact) {
    Board3DWindow& w = window();
    twoPlayers();
    EXPECT_TRUE(w.Command6.Default());
    // Case, the order of the two ends and surrounding blanks all count. A code that matches no
    // line is passed over without a message and stays in the box.
    for (const char* wrong : {"FL3ML3", "ml3fl3", " fl3ml3", "fl3ml3 ", "fl3ml3\r\n", ""}) {
        w.Text1.Text(wrong);
        w.command6_Click();
        EXPECT_EQ(w.Text1.Text(), wrong);
        EXPECT_EQ(w.state.freeLines(), board3d::kLines) << wrong;
    }
    // A marker that a copied move would overwrite.
    forms::Clipboard::SetText("keep");
    forms::testing::typeText(w.Text1, "fl3ml3");
    forms::testing::pressKey(w.Text1, 13); // Enter presses the default button
    EXPECT_EQ(w.state.lineOwner[1], Owner::Blue);
    EXPECT_EQ(w.LN[1].BorderColor(), 0xFF0000u);
    EXPECT_EQ(listLines(w.List1), std::vector<std::string>{"1   F-L-3 to M-L-3  --Blue--"});
    EXPECT_EQ(w.Text1.Text(), "");
    EXPECT_EQ(forms::Clipboard::GetText(), "keep"); // typed moves are never copied

    // This code is exact but its line is taken, so it is refused with a message and the box is
    // emptied, unlike the unknown codes above.
    dialogs.expectMessage("   Invalid move!");
    w.Text1.Text("fl3ml3");
    w.command6_Click();
    EXPECT_EQ(w.Text1.Text(), "");
    EXPECT_EQ(w.state.turnToggle, 1);
}

TEST_F(HexaroWindowTest, PasteEntersTheClipboardsCode) {
    Board3DWindow& w = window();
    twoPlayers();
    // With nothing on the clipboard, pasting must play no line.
    forms::Clipboard::Clear();
    w.Command2_Click();
    EXPECT_EQ(w.state.freeLines(), board3d::kLines);

    forms::Clipboard::SetText("mc3mc2");
    w.Command2_Click();
    EXPECT_EQ(w.state.lineOwner[41], Owner::Blue);
    for (auto [square, side] : {std::pair{17, 2}, {18, 4}, {29, 2}, {30, 4}})
        EXPECT_EQ(w.state.squareSideOwner[square][side], Owner::Blue);
    EXPECT_EQ(forms::Clipboard::GetText(), "mc3mc2");

    // A clicked line leaves exactly its code there.
    clickLine(50);
    EXPECT_EQ(forms::Clipboard::GetText(), "mc2mc1");
}

} // namespace
} // namespace game::window3d::testing
