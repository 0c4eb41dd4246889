// The 4D window's Sudden Death items, its rules page and About items, and the sudden-death
// countdown of a one-player game on the fake clock.
#include "board4d_window_test.h"

#include "game/about/about_box.h"
#include "game/start/rules_page.h"
#include "game/window3d/board3d_window.h"

#include "platform/forms/testing/key_rules.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/support/recorder.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace game::window4d::testing {
namespace {

class Menus : public Board4DWindowTest {};

TEST_F(Menus, SuddenDeathItemsChangeNothing) {
    Board4DWindow& w = window();
    for (int item = 1; item <= 10; ++item) {
        as::baseDir = "elsewhere";
        w.sd[item].Click();
        EXPECT_EQ(as::baseDir, sys::CurDir()) << item;
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(w.sd[i].Checked(), i == 5) << item << " moved a mark";
        EXPECT_EQ(w.state.suddenDeathLimit, 30000);
        EXPECT_FALSE(w.checkMarks().noTimeLimit);
    }
    EXPECT_TRUE(dialogs.seen().empty());
}

// The page in the base folder goes to the desktop's program for it as one argument, blanks and
// shell characters included, from either board's item.
TEST_F(Menus, RulesItemsOfBothBoardsOpenThePageInTheBaseFolder) {
    const std::string folder = "C:\\Hexaro games; echo x\\it's here";
    fs::create_directories(sys::toHostPath(folder));
    writeFile(sys::toHostPath(folder + "\\" + kHelpPage), "<html></html>");
    const std::string record = scratch + "/opened.txt";
    installRecorder(sys::toHostPath("C:\\viewer.exe"), record);
    ASSERT_TRUE(associateInRegistry(".html", "C:\\viewer.exe"));

    const std::string saved = as::baseDir;
    as::baseDir = folder;
    window().hlp.Click();
    window3d::board3dWindow->rulen.Click();
    as::baseDir = saved;
    const auto opened = awaitRecord(record, 2);
    ASSERT_EQ(opened.size(), 2u);
    for (const std::string& start : opened)
        EXPECT_EQ(start.substr(start.rfind('|') + 1), folder + "\\" + kHelpPage);
    EXPECT_EQ(window().hlp.Shortcut(), "F1");
    EXPECT_EQ(window3d::board3dWindow->rulen.Shortcut(), "F1");
    EXPECT_TRUE(dialogs.seen().empty());
}

// The rules page that is not there is no silent failure: the message names it and says why.
TEST_F(Menus, AMissingRulesPageSaysWhichFileAndWhy) {
    as::baseDir = "C:\\nowhere";
    dialogs.expectMessage("Could not open " + rulesPagePath() + " because it does not exist.");
    window().hlp.Click();
}

// Every shortcut of both boards keeps the key rules: once per press, once while held (F1 opens
// the rules page once, F5 starts one game), never under a box or a modal window.
TEST_F(Menus, EveryShortcutOfBothBoardsActsOncePerPressAndNeverUnderABox) {
    Board4DWindow& board4d = window();
    window3d::Board3DWindow& board3d = *window3d::board3dWindow;
    EXPECT_EQ(forms::testing::windowShortcuts(board4d), (std::vector<std::string>{"F1", "F5"}));
    EXPECT_EQ(forms::testing::windowShortcuts(board3d), (std::vector<std::string>{"F1", "F2", "F5", "F9"}));
    EXPECT_EQ(forms::testing::keyRuleFaults(board4d, dialogs), std::vector<std::string>{});
    EXPECT_EQ(forms::testing::keyRuleFaults(board3d, dialogs), std::vector<std::string>{});
}

// A rules page the desktop's opener has no program for is no silent failure either.
TEST_F(Menus, ARulesPageTheOpenerCannotShowSaysWhichFileAndWhy) {
    fs::create_directories(sys::toHostPath(as::baseDir));
    writeFile(sys::toHostPath(rulesPagePath()), "<html></html>");
    const DesktopOpenerStandIn opener(scratch + "/opener", scratch + "/opened.txt", 3);
    dialogs.expectMessage("Could not open " + rulesPagePath() +
                          " because no program on this desktop opens .html files.");
    window().hlp.Click();
}

// Both About items show the 3D window's about box under this board's caption, modeless.
TEST_F(Menus, AboutItemsShowTheGamesAboutBoxModeless) {
    window3d::board3dWindow->ab.Click();
    about::AboutBox* box = &*about::aboutBox;
    EXPECT_EQ(box->Caption(), "Hexaro 2004 - 2D, 3D, 4D -- Squared");
    Board4DWindow& w = window();
    twoPlayers();
    for (forms::Menu* item : {&w.abb, &w.abt}) {
        about::aboutBox->Caption("");
        item->Click();
        ASSERT_EQ(&*about::aboutBox, box) << "one about box for both boards";
        EXPECT_EQ(box->Caption(), "Hexaro 2004 - 2D, 3D, 4D -- 4D Hexaro Basic");
        EXPECT_TRUE(box->Visible());
        EXPECT_FALSE(box->isModal());
    }
    clickPosition(1);
    EXPECT_EQ(w.state.edgeOwner[1], Owner::Blue);
}

// At the start of every game, on either board and with one or two players, the status line and
// the "Your turn" marks name the same side: Blue's colour with Blue's mark, Red's with Red's.
TEST_F(Menus, TheStatusAndTheTurnMarkAgreeAtEveryNewGame) {
    struct Board {
        const char* name;
        std::function<forms::Form&()> load;
        std::function<void()> unload, twoPlayers, newGame;
        std::function<forms::Label&(int)> label; // 33 the status, 4 Blue's mark, 3 Red's
    };
    const auto label4d = [this](int n) -> forms::Label& {
        return n == 33 ? window().Label33 : n == 4 ? window().Label4 : window().Label3;
    };
    const auto label3d = [](int n) -> forms::Label& {
        auto& w = *window3d::board3dWindow;
        return n == 33 ? w.Label33 : n == 4 ? w.Label4 : w.Label3;
    };
    const Board boards[] = {
        {"4D", [this]() -> forms::Form& { return window(); }, [] { (void)board4dWindow.unload(); },
         [this] { window().ip_Click(1); }, [this] { window().gmen[1].Click(); }, label4d},
        {"3D", []() -> forms::Form& { return *window3d::board3dWindow; },
         [] { (void)window3d::board3dWindow.unload(); }, [] { window3d::board3dWindow->ip_Click(1); },
         [] { window3d::board3dWindow->new_.Click(); }, label3d},
    };
    for (const Board& board : boards)
        for (const bool two : {false, true}) {
            SCOPED_TRACE(std::string(board.name) + (two ? " two players" : " one player"));
            board.load();
            if (two) board.twoPlayers();
            for (int game = 1; game <= 4; ++game) {
                SCOPED_TRACE(game);
                board.newGame();
                const forms::Label& status = board.label(33);
                const bool blue = status.ForeColor() == kBlueStatus;
                EXPECT_TRUE(blue || status.ForeColor() == kRedStatus) << status.ForeColor();
                EXPECT_EQ(board.label(4).Visible(), blue);
                EXPECT_EQ(board.label(3).Visible(), !blue);
                const std::string text = status.Caption();
                if (blue)
                    EXPECT_TRUE(text == "Click a line to start playing" || text == "No score    Blue's turn.")
                        << text;
                else
                    EXPECT_EQ(text, "No score    Red's turn.");
            }
            board.unload();
        }
    EXPECT_TRUE(dialogs.seen().empty());
}

class Countdown : public Board4DWindowTest {
protected:
    // Blue's first move; the computer replies and the person's 30 seconds start.
    void moveAndReply() {
        clickPosition(1);
        ASSERT_TRUE(window().Timer1.Enabled());
        ASSERT_EQ(window().state.timeRemaining, 30000);
    }
};

TEST_F(Countdown, RunsDownInThreeHundredTicksAndLosesOnceAtTheNext) {
    Board4DWindow& w = window();
    EXPECT_EQ(w.Picture5.Width(), 3690) << "the bar takes its picture's size";
    EXPECT_EQ(w.Picture6.Left(), 34800) << "the cover starts outside the bar";
    moveAndReply();
    clock.advance(100);
    EXPECT_EQ(w.state.timeRemaining, 29900);
    EXPECT_EQ(w.Picture6.Left(), 3678); // 3690 x 29900 / 30000 = 3677.7
    clock.advance(299 * 100);
    EXPECT_EQ(w.state.timeRemaining, 0);
    EXPECT_EQ(w.Picture6.Left(), 0) << "the bar is black, the game goes on";
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(dialogs.seen().empty());

    dialogs.expectMessage("You lose.");
    clock.advance(100);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(w.state.timeRemaining, -100);
    EXPECT_EQ(w.Picture6.Left(), -12) << "drawn once more before the message";
    EXPECT_EQ(endCalls, 1);
    clock.advance(5000);
    EXPECT_EQ(dialogs.seen().size(), 1u) << "one message only";
    EXPECT_EQ(endCalls, 1);
}

// A box of the game's own stands the countdown still: "Invalid move." left up longer than the
// time left loses nothing, and once it goes the countdown runs on from where it stood.
TEST_F(Countdown, StandsStillWhileTheGamesOwnBoxIsUp) {
    Board4DWindow& w = window();
    moveAndReply();
    clock.advance(5000);
    ASSERT_EQ(w.state.timeRemaining, 25000);
    dialogs.expectMessage("Invalid move").whileOpen([&] { clock.advance(40000); });
    clickPosition(1); // Blue's own edge
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(endCalls, 0);
    EXPECT_EQ(w.state.timeRemaining, 25000);
    EXPECT_TRUE(w.Timer1.Enabled());
    clock.advance(100);
    EXPECT_EQ(w.state.timeRemaining, 24900);
    EXPECT_EQ(dialogs.seen().size(), 1u);
}

TEST_F(Countdown, NeverStartsInATwoPlayerGame) {
    Board4DWindow& w = window();
    twoPlayers();
    for (int edge : {1, 2, 3}) clickPosition(edge);
    clock.advance(60000);
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_EQ(w.Picture6.Left(), 34800);
    EXPECT_EQ(endCalls, 0);
}

// New ends the last game's countdown: a game Blue opens starts with none running and the bar
// full, one the computer opens with the person's whole time.
TEST_F(Countdown, ANewGameStartsWithoutTheLastGamesTime) {
    Board4DWindow& w = window();
    moveAndReply();
    clock.advance(10000);
    w.gmen[1].Click(); // Red opens: the computer's move starts the person's time afresh
    EXPECT_EQ(w.state.timeRemaining, 30000);
    EXPECT_TRUE(w.Timer1.Enabled());
    clock.advance(3000);
    w.gmen[1].Click(); // Blue opens
    EXPECT_EQ(freeEdges(), board4d::kEdges);
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_EQ(w.Picture6.Left(), w.Picture5.Width()) << "the whole bar shows";
    clock.advance(60000);
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(dialogs.seen().empty());
    // The first move starts the time whole again.
    clickPosition(1);
    EXPECT_TRUE(w.Timer1.Enabled());
    EXPECT_EQ(w.state.timeRemaining, 30000);
}

// A completed square arms the countdown before it flashes; the ticks due during the flash's
// waits are skipped, so the person's time starts whole when the pass is over.
TEST_F(Countdown, TicksDuringAFlashAreSkipped) {
    Board4DWindow& w = window();
    twoPlayers();
    // Square 5 is edges 1-4: Blue 1, Red 2, Blue 3, Red 10; then one player, and Blue's 4 scores.
    for (int edge : {1, 2, 3, 10}) clickPosition(edge);
    w.ip_Click(0);
    int ticksSeenBusy = 0;
    const int watch = clock.startTimer(100, [&] { ticksSeenBusy += w.busy() && w.Timer1.Enabled(); });
    clickPosition(4);
    clock.stopTimer(watch);
    EXPECT_GT(ticksSeenBusy, 0) << "the countdown ran during the flash";
    EXPECT_EQ(w.Label5.Caption(), "1");
    EXPECT_TRUE(w.Timer1.Enabled());
    EXPECT_EQ(w.state.timeRemaining, 30000);
    EXPECT_EQ(w.Picture6.Left(), 34800);
}

} // namespace
} // namespace game::window4d::testing

namespace game::window4d::testing {
namespace {

// A new game leaves the window holding what it held before (the menu bar rebuilt for a changed
// check mark lets go of its old menus).
TEST_F(Board4DWindowTest, NewGamesKeepTheWindowsObjectsFlat) {
    Board4DWindow& w = window();
    forms::testing::settle();
    w.gmen[1].Click();
    const int afterOne = forms::testing::objectsHeldBy(w);
    for (int game = 0; game < 50; ++game) {
        w.gmen[1].Click();
        (void)forms::testing::objectsHeldBy(w); // what the event loop would have let go by now
    }
    EXPECT_EQ(forms::testing::objectsHeldBy(w), afterOne);
}

} // namespace
} // namespace game::window4d::testing
