// The 3D window's menu commands: panels and widths, the grid, High Scores, the two Play boxes,
// Exit, Cheat, Sound, Sudden Death and the Programs entries the game lacks. (The rules page of
// both boards is tested with the 4D window.)
#include "board3d_window_test.h"

#include "game/about/about_box.h"
#include "game/board3d/tables.h"
#include "game/start/as_module.h"
#include "game/start/board_switch.h"
#include "game/window3d/menu_texts.h"

#include "platform/system/current_dir.h"

namespace game::window3d::testing {
namespace {

enum class Step { Moves, Scores, Click, ReverseView, Widen };

// Each case replays its steps on a freshly loaded window and then compares marks, panels and size.
// The marks and the panels are checked separately because they can differ: a click on the board
// hides the Moves panel but leaves its mark set.
TEST_F(HexaroWindowTest, PanelsAndWidthsFollowTheDisplayItems) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool moves, scores;           // the check marks
        bool movesShown, scoresShown; // the panels
        int width;                    // 0: the screen's
    };
    using S = Step;
    // The two items are not symmetrical. Cumulative takes the Moves mark and panel away, while
    // Moves leaves Cumulative as it is, so the order of the two steps decides the result. Turning
    // Moves off keeps the 14500 width, but turning Cumulative off goes back to 8595 unless an
    // extra view is on. In the case "hidden by a click, then Moves", the first step sets the mark,
    // the click hides only the panel, and the last step clears the mark, so the panel stays away
    // until Moves is chosen once more.
    const Case cases[] = {
        {"Moves twice", {S::Moves, S::Moves}, false, false, false, false, 14500},
        {"Cumulative over Moves", {S::Moves, S::Scores}, false, true, false, true, 14500},
        {"Moves over Cumulative", {S::Scores, S::Moves}, true, true, true, true, 14500},
        {"hidden by a click, then Moves", {S::Moves, S::Click, S::Moves}, false, false, false, false, 14500},
        {"hidden by a click, Moves twice",
         {S::Moves, S::Click, S::Moves, S::Moves},
         true,
         false,
         true,
         false,
         14500},
        {"already wider", {S::Widen, S::Moves}, true, false, true, false, 15000},
        {"Cumulative off, no extra view", {S::Scores, S::Scores}, false, false, false, false, 8595},
        {"Cumulative off, an extra view on",
         {S::ReverseView, S::Scores, S::Scores},
         false,
         false,
         false,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board3DWindow& w = window();
        int left = 0;
        for (Step step : c.steps) {
            switch (step) {
            case S::Moves: w.mvs.Click(); break;
            case S::Scores: w.cuscore.Click(); break;
            case S::Click: clickLine(1); break;
            case S::ReverseView: w.Check2.Value(forms::vbChecked); break;
            // Only the width changes; 15000 is already more than the 14500 the panels need, so
            // showing one must not shrink the window.
            case S::Widen: w.Move(forms::kKeep, forms::kKeep, 15000); break;
            }
            left = w.Left();
        }
        EXPECT_EQ(w.mvs.Checked(), c.moves);
        EXPECT_EQ(w.cuscore.Checked(), c.scores);
        EXPECT_EQ(w.Picture3.Visible(), c.movesShown);
        EXPECT_EQ(w.Picture1.Visible(), c.scoresShown);
        if (c.width == 0) {
            // The view filled the screen; a screen narrower than the panels was widened to them.
            EXPECT_EQ(w.Width(), std::max(forms::Screen::Width(), 14500));
        } else {
            EXPECT_EQ(w.Width(), c.width);
            // 8595 is the standard width, and a window that returns to it must also be centred
            // again.
            if (c.width == 8595) {
                EXPECT_TRUE(standardCentred());
            } else if (c.width == 14500) {
                // Widening for a panel centres the window across the screen: half of what 14500
                // leaves over lies to its left.
                EXPECT_TRUE(near(w.Left(), (forms::Screen::Width() - 14500) / 2));
            } else {
                EXPECT_EQ(w.Left(), left) << "a wide window is not moved";
            }
        }
        // The High Scores list uses the same panel and heading, so a visible Picture3 alone would
        // not prove that the moves are shown.
        if (c.movesShown) {
            EXPECT_EQ(w.Label37.Caption(), "Moves");
        }
        forms::Unload(w); // the next case starts from a fresh load
        forms::testing::settle();
    }
    EXPECT_TRUE(dialogs.seen().empty());
}

// The item starts unchecked, so the first click shows the grid and the second hides it.
TEST_F(HexaroWindowTest, GridShowsAndHidesItsLabelsAndPointers) {
    Board3DWindow& w = window();
    for (bool shown : {true, false}) {
        w.grid.Click();
        EXPECT_EQ(w.grid.Checked(), shown);
        for (int i = 11; i <= 19; ++i) {
            EXPECT_EQ(w.axisLabels[i].Visible(), shown) << "Label" << i;
            EXPECT_EQ(w.axisLines[i + 35].Visible(), shown) << "Line" << i + 35;
        }
    }
}

TEST_F(HexaroWindowTest, HighScoresListNamesAndTabbedScores) {
    Board3DWindow& w = window();
    // This row must be gone afterwards; a handler that only appended would fail the comparison of
    // the whole list.
    w.List2.AddItem("left over");
    // The handler is called directly because the menu item is hidden.
    w.high_Click();
    EXPECT_EQ(w.Label37.Caption(), "High Scores");
    EXPECT_TRUE(w.Picture3.Visible() && w.List2.Visible());
    std::vector<std::string> expected;
    // Each entry takes two rows, the name and then the score behind four tabs, in the order of the
    // table.
    for (const board3d::HighScore& entry : board3d::highScores()) {
        expected.push_back(entry.name);
        expected.push_back("\t\t\t\t" + entry.score);
    }
    EXPECT_EQ(listLines(w.List2), expected);
    EXPECT_EQ(w.Width(), 8595) << "the window keeps its size";
    // The list borrows the Moves panel without setting the Moves mark.
    EXPECT_FALSE(w.mvs.Checked());
    EXPECT_FALSE(w.high.Visible()) << "the item itself stays hidden";
}

TEST_F(HexaroWindowTest, PlayAnywhereExplainsInTwoBoxesAndExitEndsAtOnce) {
    Board3DWindow& w = window();
    dialogs.expectMessage("   Though this is not the network version, you can play against anyone anywhere")
        .expectMessage("   When in two player mode, the program automatically copies your last move");
    w.play.Click();
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.seen().size(), 2u);
    // The expected messages above hold only the opening words, so the texts are looked up in what
    // was really shown.
    EXPECT_NE(dialogs.seen()[0].find(kPlayAnywhere), std::string::npos);
    EXPECT_NE(dialogs.seen()[1].find(kPlayByClipboard), std::string::npos);

    twoPlayers();
    clickLine(1); // mid-game
    w.quit.Click();
    EXPECT_EQ(endCalls, 1) << "no question comes first";
}

TEST_F(HexaroWindowTest, CheatCountsTheFreeLines) {
    Board3DWindow& w = window();
    // With two players the computer draws nothing, so the count falls only by the lines clicked
    // here.
    twoPlayers();
    w.ch.Click();
    EXPECT_TRUE(w.ch.Checked());
    EXPECT_TRUE(w.Label34.Visible() && w.Label35.Visible());
    EXPECT_EQ(w.Label34.Caption(), "54");
    EXPECT_EQ(w.Label35.Caption(), "Moves left:");
    EXPECT_TRUE(w.checkMarks().cheat);
    // Three lines from 54 leave 51.
    for (int line : {1, 20, 33}) clickLine(line);
    EXPECT_EQ(w.Label34.Caption(), "51") << "the engine's count after each move";
    w.ch_Click();
    EXPECT_FALSE(w.ch.Checked());
    EXPECT_FALSE(w.Label34.Visible() || w.Label35.Visible());
    EXPECT_FALSE(w.checkMarks().cheat) << "the computer's no-safe-line notice follows the mark";
}

TEST_F(HexaroWindowTest, SoundTogglesAndSuddenDeathOnlyRecordsTheBaseFolder) {
    Board3DWindow& w = window();
    EXPECT_TRUE(w.snd.Checked());
    // The item is hidden on the menu, so its handler is called directly; two calls bring the mark
    // back.
    w.snd_Click();
    EXPECT_FALSE(w.snd.Checked() || w.checkMarks().sound);
    w.snd_Click();
    EXPECT_TRUE(w.snd.Checked());

    for (int item = 1; item <= 10; ++item) {
        // A false folder is put in before each click, so every one of the ten items has to write
        // the current one itself.
        as::baseDir = "elsewhere";
        w.sd[item].Click();
        EXPECT_EQ(as::baseDir, sys::CurDir());
        // The mark stays on item 6 and the limit at 20000 whichever item is clicked.
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(w.sd[i].Checked(), i == 6) << item << " moved a mark";
        EXPECT_EQ(w.state.timeLimit, 20000);
    }
}

TEST_F(HexaroWindowTest, LevelsTheGameLacksAnswerAndChangeNothing) {
    Board3DWindow& w = window();
    // Entry 2 is this board and keeps its mark throughout. Entry 5 is not clicked here; only its
    // missing mark is checked.
    for (int entry : {0, 1, 3, 4}) {
        dialogs.expectMessage(boards::kLevelMissing);
        w.cbm[entry].Click();
    }
    EXPECT_TRUE(dialogs.allAnswered());
    for (int entry = 0; entry <= 5; ++entry) EXPECT_EQ(w.cbm[entry].Checked(), entry == 2);
    EXPECT_EQ(w.state.freeLines(), board3d::kLines);
    EXPECT_TRUE(w.Label4.Visible());
    // These menus are locked once play has begun, so finding them enabled shows that no move was
    // made.
    EXPECT_TRUE(w.opt.Enabled() && w.xq.Enabled() && w.sdz.Enabled());
}

TEST_F(HexaroWindowTest, HiddenAddAsksAndNothingComesOfIt) {
    Board3DWindow& w = window();
    EXPECT_FALSE(w.add.Visible());
    // The question is answered with a name, not cancelled, so the count of 0 below shows that even
    // a given name adds nothing.
    dialogs.expectInput("Name of additional opponent", "Someone");
    w.add_Click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(as::arraycount(), 0);
}

// Both About items show the one about box, modeless: the board stays playable behind it.
TEST_F(HexaroWindowTest, AboutItemsShowTheAboutBoxModeless) {
    Board3DWindow& w = window();
    twoPlayers();
    for (forms::Menu* item : {&w.ab, &w.abb}) {
        item->Click();
        ASSERT_TRUE(about::aboutBox.isLoaded());
        EXPECT_EQ(about::aboutBox->Caption(), kAboutCaption);
        EXPECT_TRUE(about::aboutBox->Visible());
    }
    // The about box is still open here; the line can be taken only if the box does not block the
    // board.
    clickLine(1);
    EXPECT_EQ(w.state.lineOwner[1], Owner::Blue);
    EXPECT_EQ(w.ab.Shortcut(), "F2");
}

TEST_F(HexaroWindowTest, BoardWithGridCheatAndScoresLooksRight) {
    Board3DWindow& w = window();
    w.grid.Click();
    w.ch.Click();
    clickLine(1);
    // The scores panel comes last because a click on a line would close it again.
    w.cuscore.Click();
    shot("grid_cheat_scores");
    EXPECT_TRUE(w.Picture1.Visible());
}

} // namespace
} // namespace game::window3d::testing
