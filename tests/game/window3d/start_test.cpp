/*
 * Follows the program argument to the window it opens, then checks what a newly loaded 3D board
 * holds. The argument is first mapped to a choice on its own, then passed through the real startup
 * form, which must be gone again afterwards. The base folder and the half level setting are
 * globals that outlive a window, so the tests clear them before they rely on them.
 */
#include "board3d_window_test.h"
#include "game/start/as_module.h"
#include "game/start/dispatcher.h"

namespace game::window3d::testing {
namespace {

using start::StartChoice;

// The match is on the full text, not on a number read from it: "04" and "4 " open the 3D board
// just as an empty argument does.
TEST(StartChoice, OnlyTheWholeArgumentNamesALevel) {
    const std::pair<const char*, StartChoice> cases[] = {
        {"1", StartChoice::Notice},   {"2", StartChoice::Notice},      {"3", StartChoice::Notice},
        {"4", StartChoice::Board4D},  {"5", StartChoice::Board4DHalf}, {"", StartChoice::Board3D},
        {"z", StartChoice::Board3D},  {"4 ", StartChoice::Board3D},    {"04", StartChoice::Board3D},
        {"40", StartChoice::Board3D}, {"4x", StartChoice::Board3D},    {" 1", StartChoice::Board3D},
    };
    for (const auto& [argument, choice] : cases)
        EXPECT_EQ(start::chooseStart(argument), choice) << '"' << argument << '"';
}

class StartUp : public HexaroWindowTest {
protected:
    // The folder is emptied first so that finding it filled later proves this start set it. The
    // argument must be in place before the form is fetched, since fetching it is what runs the
    // startup.
    void run(const std::string& argument) {
        as::baseDir.clear();
        start::setProgramArgument(argument);
        start::startUpForm.get();
        forms::testing::settle();
    }
};

TEST_F(StartUp, AnyOtherArgumentOpensTheBoardOnce) {
    for (const char* argument : {"", "z", "4 ", "04", "40", "4x"}) {
        run(argument);
        // This has to be asked before window() is called, because window() loads a board if there
        // is none.
        EXPECT_TRUE(board3dWindow.isLoaded()) << '"' << argument << '"';
        EXPECT_TRUE(window().Visible());
        EXPECT_FALSE(start::startUpForm.isLoaded());
        EXPECT_FALSE(as::baseDir.empty());
        // Without this the next argument would find the board already loaded and prove nothing.
        ASSERT_TRUE(board3dWindow.unload());
    }
}

TEST_F(StartUp, MissingLevelsShowTheNoticeAndOpenNothing) {
    for (const char* argument : {"1", "2", "3"}) {
        dialogs.expectMessage(
            "Could not fit this level in, only the 3D and 4D levels fit in this mini version.");
        run(argument);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_FALSE(board3dWindow.isLoaded()) << argument;
        EXPECT_FALSE(start::startUpForm.isLoaded());
        EXPECT_FALSE(as::baseDir.empty());
    }
    // One notice for each of the three arguments and no other box.
    EXPECT_EQ(dialogs.seen().size(), 3u);
}

TEST_F(StartUp, HalfLevelIsRememberedForTheRun) {
    as::halfLevelStart.reset();
    // Argument 4 goes first because the setting, once made by 5, stays for the rest of the run.
    run("4");
    EXPECT_FALSE(as::halfLevelStart);
    run("5");
    EXPECT_EQ(as::halfLevelStart, 1);
    EXPECT_EQ(as::arraycount(), 0);
}

TEST_F(HexaroWindowTest, LoadGivesTheStandardWindowCentredWithTheViewsHidden) {
    Board3DWindow& w = window();
    EXPECT_TRUE(standardCentred()) << w.Left() << ',' << w.Top() << ' ' << w.Width() << 'x' << w.Height();
    for (int i = 1; i <= kSegments; ++i) {
        EXPECT_FALSE(w.aN[i].Visible()) << i;
        EXPECT_FALSE(w.bN[i].Visible()) << i;
    }
    EXPECT_EQ(w.Check1.Value(), forms::vbUnchecked);
    EXPECT_EQ(w.Check2.Value(), forms::vbUnchecked);
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_EQ(w.Label8.Caption(), "      ");
    EXPECT_EQ(listLines(w.List4), std::vector<std::string>{""});
    // The defaults are one player, Novaro, the entry of this board and the sixth time item.
    EXPECT_TRUE(w.ip[0].Checked() && w.game[0].Checked() && w.cbm[2].Checked() && w.sd[6].Checked());
    EXPECT_TRUE(w.snd.Checked() && !w.snd.Visible() && !w.add.Visible() && !w.high.Visible());
    EXPECT_EQ(w.new_.Shortcut(), "F5");
    EXPECT_EQ(w.quit.Shortcut(), "F9");
    EXPECT_EQ(w.ab.Shortcut(), "F2");
    EXPECT_EQ(w.rulen.Shortcut(), "F1");
    shot("start");
}

TEST_F(HexaroWindowTest, ReloadStartsAFreshGame) {
    twoPlayers();
    // A mode other than the default is chosen so that its return to Novaro can be seen after the
    // reload.
    choose(window().game[2]);
    clickLine(1);
    clickLine(2);
    ASSERT_EQ(window().state.lineOwner[1], Owner::Blue);
    ASSERT_TRUE(board3dWindow.unload());
    forms::testing::settle();

    // The window is fetched anew, as no reference is kept across the unload.
    Board3DWindow& w = window();
    EXPECT_EQ(w.state.lineOwner[1], Owner::None);
    EXPECT_EQ(w.state.cubeEdgeOwner[1][1], Owner::None);
    EXPECT_EQ(w.state.gameMode, GameMode::Novaro);
    EXPECT_TRUE(w.game[0].Checked());
    EXPECT_TRUE(w.ip[0].Checked());
    EXPECT_EQ(w.LN[1].BorderWidth(), 1);
    // A free line is 1 wide in its own layout colour, not in one colour common to all.
    EXPECT_EQ(w.LN[1].BorderColor(), board3d::layoutColour(1));
    EXPECT_EQ(w.List1.ListCount(), 0);
    EXPECT_TRUE(w.Label4.Visible());
    EXPECT_FALSE(w.Label3.Visible());
}

} // namespace
} // namespace game::window3d::testing
