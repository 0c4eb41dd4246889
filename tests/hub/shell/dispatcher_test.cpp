// The command protocol and the dispatcher's commands that work without another program.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/shell/frmmenus.h"
#include "hub/shell/hub_globals.h"
#include "platform/system/current_dir.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using hub_test::HubWindow;

class Dispatcher : public HubWindow {
protected:
    // Arms the protocol as a menu popup does, then posts the command as an item does.
    void choose(int code, const std::string& argument = {}) {
        *hub::frmMenus;
        if (argument.empty())
            hub::postCommand(code);
        else
            hub::postCommand(code, argument);
    }

    void expectReset() {
        EXPECT_EQ(hub::menusReady, 0);
        EXPECT_EQ(hub::menuCommand, 0);
        EXPECT_EQ(hub::menuArgument, "");
        EXPECT_FALSE(window().Command13.Enabled());
        EXPECT_FALSE(hub::frmMenus.isLoaded());
    }
};

TEST_F(Dispatcher, NothingRunsUnlessTheHolderArmedTheProtocol) {
    hub::menuCommand = 20;
    window().Command13.SetFocus();
    EXPECT_FALSE(window().Picture20.Visible());
    EXPECT_EQ(hub::menuCommand, 20) << "an unarmed focus gain leaves the protocol alone";

    choose(20);
    EXPECT_TRUE(window().Picture20.Visible());
    EXPECT_TRUE(window().Frame1.Visible());
    expectReset();

    // The code left behind cannot run again at a later focus gain.
    window().Picture20.Visible(false);
    window().main.SetFocus();
    window().Command13.SetFocus();
    EXPECT_FALSE(window().Picture20.Visible());
}

TEST_F(Dispatcher, ItemsWithoutACodeOnlyReset) {
    *hub::frmMenus;
    dialogs.expectMessage("To copy and move files, use multi-select");
    hub::frmMenus->emen_Click(2);
    expectReset();
}

TEST_F(Dispatcher, RemoveEmptyDirectory) {
    writeWindowsFile("C:\\work\\full\\a.txt", "a");
    showFolder("C:\\work\\full");
    dialogs.expectMessage("This directory is not empty, only use this on empty directories.");
    choose(23);
    EXPECT_EQ(dialogs.lastMessage().title, "Go File, delete, *.*");
    EXPECT_TRUE(fs::exists(host("C:\\work\\full\\a.txt")));
    expectReset();

    // A hidden file the boxes do not list makes the removal fail: the reason is shown.
    writeWindowsFile("C:\\work\\hidden\\.keep", "");
    showFolder("C:\\work\\hidden");
    dialogs.expectMessage("");
    choose(23);
    EXPECT_TRUE(fs::exists(host("C:\\work\\hidden")));
    EXPECT_EQ(sys::CurDir(), "C:\\work\\hidden");
    expectReset();

    showFolder("C:\\work\\empty");
    choose(23);
    EXPECT_FALSE(fs::exists(host("C:\\work\\empty")));
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    expectReset();
}

TEST_F(Dispatcher, MergeListTakesTheSelectionOrWantsOne) {
    hub::settings.viewMode = 3;
    writeWindowsFile("C:\\parts\\a.001", "1");
    writeWindowsFile("C:\\parts\\a.002", "2");
    writeWindowsFile("C:\\parts\\a.003", "3");
    showFolder("C:\\parts");
    dialogs.expectMessage("You have not selected any files yet.");
    choose(19);
    EXPECT_EQ(window().List4.ListCount(), 0);
    expectReset();

    window().listingSelect(1, true);
    window().listingSelect(3, true);
    choose(19);
    ASSERT_EQ(window().List4.ListCount(), 2);
    EXPECT_EQ(window().List4.List(0), "a.001");
    EXPECT_EQ(window().List4.List(1), "a.003");
}

TEST_F(Dispatcher, SelectAllFromTheLabelListSelectsEveryFileInTheDetailsView) {
    hub::settings.viewMode = 1;
    fs::create_directories(host("C:\\mixed\\sub"));
    writeWindowsFile("C:\\mixed\\a.txt", "a");
    writeWindowsFile("C:\\mixed\\b.txt", "b");
    showFolder("C:\\mixed");
    choose(12);
    EXPECT_EQ(hub::settings.viewMode, 3);
    EXPECT_EQ(window().selectedEntries(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(Dispatcher, AutoSearchSwitchExplainsAndSetsTheTimer) {
    window().Timer1.Enabled(true);
    *hub::frmMenus;
    dialogs.expectMessage("By having this option checked on the menu bar");
    dialogs.expectMessage("is now turned off");
    hub::frmMenus->smen_Click(7);
    EXPECT_EQ(hub::autoSearch, 0);
    EXPECT_FALSE(window().Timer1.Enabled());

    *hub::frmMenus;
    EXPECT_FALSE(hub::frmMenus->items("smen")[7].Checked());
    dialogs.expectMessage("is now turned back on");
    hub::frmMenus->smen_Click(7);
    EXPECT_EQ(hub::autoSearch, 1);
    EXPECT_TRUE(window().Timer1.Enabled());
}

TEST_F(Dispatcher, RecentListsAreClearedAndRecentFoldersShown) {
    writeFile(homeHost + "/lastload.ini", "C:\\a.txt\r\n");
    writeFile(homeHost + "/lastdirs.ini", "C:\\work\r\n");
    choose(5, "Clear last opened file list");
    EXPECT_FALSE(fs::exists(homeHost + "/lastload.ini"));
    choose(50, "Clear last opened directory list");
    EXPECT_FALSE(fs::exists(homeHost + "/lastdirs.ini"));

    fs::create_directories(host("C:\\work\\deep"));
    choose(50, "C:\\work\\deep");
    EXPECT_EQ(sys::CurDir(), "C:\\work\\deep");
    choose(5, "");
    expectReset();
}

TEST_F(Dispatcher, NewHyperlinkIsWrittenInTheShownFolder) {
    showFolder("C:\\work");
    dialogs.expectInput("What file or directory do wish to create a link to", "c:\\windows\\media\\");
    dialogs.expectInput("Screen name for hyperlink to c:\\windows\\media\\", "Media");
    choose(28);
    EXPECT_EQ(readFile(host("C:\\work\\Media.hyp")), "c:\\windows\\media\\^Media\r\n");

    dialogs.expectInput("What file or directory", "");
    choose(28);
    expectReset();
}

TEST_F(Dispatcher, ToolbarFolderIsShownInTheSmallIconView) {
    hub::currentToolbar = 1;
    fs::create_directories(homeHost + "/toolbar2");
    dialogs.expectMessage("There are now 2 ways to delete items from the toolbar.");
    dialogs.expectMessage("You can fit up to 34 items in each toolbar");
    choose(30);
    EXPECT_EQ(sys::CurDir(), "C:\\Program Files\\Torvane 2009\\system\\toolbar2");
    EXPECT_EQ(hub::settings.viewMode, 4);
}

TEST_F(Dispatcher, ShiftRightColumnMovesTheRightStrip) {
    hub::settings.shiftRightColumn = 1;
    choose(31);
    EXPECT_EQ(window().Picture7[2].Left(), 6220);
    hub::settings.shiftRightColumn = 0;
    choose(31);
    EXPECT_EQ(window().Picture7[2].Left(), 6300);
    EXPECT_EQ(window().Picture7[2].Top(), window().main.Top() + 1130);
}

} // namespace
