// The command protocol and the dispatcher's commands that work without another program.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/shell/hub_state.h"
#include "hub/shell/menu_holder.h"
#include "platform/system/current_dir.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using hub_test::HubWindow;

// Checks the path of a command from menu to effect. choose() loads the menu holder, which arms the
// mailbox in the hub's state, and posts a code with an optional argument; when Command13 gains the
// focus, the dispatcher runs what was posted. Afterwards the mailbox must be empty and disarmed,
// which expectReset() confirms. The dialogs a command will raise are queued before it is chosen,
// in the order they appear.
class Dispatcher : public HubWindow {
protected:
    // Arms the protocol as a menu popup does, then posts the command as an item does.
    void choose(hub::Command code, const std::string& argument = {}) {
        *hub::menuHolder;
        // An empty argument takes the overload without one, so choose(code, "") posts the same as
        // choose(code).
        if (argument.empty())
            hub::postCommand(code);
        else
            hub::postCommand(code, argument);
    }

    // A finished command leaves nothing behind: the mailbox is blank and disarmed, the button that
    // runs commands is disabled and the menu holder is unloaded. A leftover in the mailbox could
    // run at a later focus gain.
    void expectReset() {
        EXPECT_FALSE(hub::state().commandMailbox.armed);
        EXPECT_EQ(hub::state().commandMailbox.posted, hub::PostedCommand{});
        EXPECT_FALSE(window().Command13.Enabled());
        EXPECT_FALSE(hub::menuHolder.isLoaded());
    }
};

TEST_F(Dispatcher, NothingRunsUnlessTheHolderArmedTheProtocol) {
    // Writing the code straight into the mailbox skips the menu holder, so nothing has armed it
    // when the button gains the focus.
    hub::state().commandMailbox.posted.code = hub::Command::ShowMerge;
    window().Command13.SetFocus();
    EXPECT_FALSE(window().Picture20.Visible());
    EXPECT_EQ(hub::state().commandMailbox.posted.code, hub::Command::ShowMerge)
        << "an unarmed focus gain leaves the protocol alone";

    choose(hub::Command::ShowMerge);
    EXPECT_TRUE(window().Picture20.Visible());
    EXPECT_TRUE(window().Frame1.Visible());
    expectReset();

    // The code left behind cannot run again at a later focus gain.
    window().Picture20.Visible(false);
    // The focus has to go elsewhere first, or setting it on Command13 would be no gain.
    window().main.SetFocus();
    window().Command13.SetFocus();
    EXPECT_FALSE(window().Picture20.Visible());
}

TEST_F(Dispatcher, ItemsWithoutACodeOnlyReset) {
    *hub::menuHolder;
    dialogs.expectMessage("To copy and move files, use multi-select");
    // This item only shows its message and posts no code, yet the protocol must still be disarmed.
    hub::menuHolder->emen_Click(2);
    expectReset();
}

TEST_F(Dispatcher, RemoveEmptyDirectory) {
    writeWindowsFile("C:\\work\\full\\a.txt", "a");
    showFolder("C:\\work\\full");
    dialogs.expectMessage("This directory is not empty, only use this on empty directories.");
    choose(hub::Command::RemoveEmptyFolder);
    EXPECT_EQ(dialogs.lastMessage().title, "Go File, delete, *.*");
    EXPECT_TRUE(fs::exists(host("C:\\work\\full\\a.txt")));
    expectReset();

    // A hidden file the boxes do not list makes the removal fail: the reason is shown.
    writeWindowsFile("C:\\work\\hidden\\.keep", "");
    showFolder("C:\\work\\hidden");
    dialogs.expectMessage("");
    choose(hub::Command::RemoveEmptyFolder);
    EXPECT_TRUE(fs::exists(host("C:\\work\\hidden")));
    // A failed removal leaves the hub in the folder, while the successful one below moves it up to
    // the parent.
    EXPECT_EQ(sys::CurDir(), "C:\\work\\hidden");
    expectReset();

    showFolder("C:\\work\\empty");
    choose(hub::Command::RemoveEmptyFolder);
    EXPECT_FALSE(fs::exists(host("C:\\work\\empty")));
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    expectReset();
}

TEST_F(Dispatcher, MergeListTakesTheSelectionOrWantsOne) {
    // Selecting by row needs the details view. The folder has no subfolders, so rows 1 to 3 are
    // the three files.
    hub::state().settings.viewMode = 3;
    writeWindowsFile("C:\\parts\\a.001", "1");
    writeWindowsFile("C:\\parts\\a.002", "2");
    writeWindowsFile("C:\\parts\\a.003", "3");
    showFolder("C:\\parts");
    dialogs.expectMessage("You have not selected any files yet.");
    choose(hub::Command::AddToMergeList);
    EXPECT_EQ(window().List4.ListCount(), 0);
    expectReset();

    window().listingSelect(1, true);
    window().listingSelect(3, true);
    choose(hub::Command::AddToMergeList);
    ASSERT_EQ(window().List4.ListCount(), 2);
    // Rows 1 and 3 were selected, and the merge list takes just those, in listing order.
    EXPECT_EQ(window().List4.List(0), "a.001");
    EXPECT_EQ(window().List4.List(1), "a.003");
}

TEST_F(Dispatcher, SelectAllFromTheLabelListSelectsEveryFileInTheDetailsView) {
    hub::state().settings.viewMode = 1;
    fs::create_directories(host("C:\\mixed\\sub"));
    writeWindowsFile("C:\\mixed\\a.txt", "a");
    writeWindowsFile("C:\\mixed\\b.txt", "b");
    showFolder("C:\\mixed");
    choose(hub::Command::SelectAll);
    // The command switches from view 1 to the details view, the one that can hold a multiple
    // selection.
    EXPECT_EQ(hub::state().settings.viewMode, 3);
    // The subfolder is listed as well but stays out of the selection.
    EXPECT_EQ(window().selectedEntries(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(Dispatcher, AutoSearchSwitchExplainsAndSetsTheTimer) {
    // The timer is started by hand so that switching the option off has something to stop.
    window().Timer1.Enabled(true);
    *hub::menuHolder;
    dialogs.expectMessage("By having this option checked on the menu bar");
    dialogs.expectMessage("is now turned off");
    hub::menuHolder->smen_Click(7);
    EXPECT_EQ(hub::state().autoSearch, 0);
    EXPECT_FALSE(window().Timer1.Enabled());

    *hub::menuHolder;
    // The holder was loaded afresh, so its check mark comes from the hub's state and not from the
    // earlier click.
    EXPECT_FALSE(hub::menuHolder->items("smen")[7].Checked());
    dialogs.expectMessage("is now turned back on");
    hub::menuHolder->smen_Click(7);
    EXPECT_EQ(hub::state().autoSearch, 1);
    EXPECT_TRUE(window().Timer1.Enabled());
}

TEST_F(Dispatcher, RecentListsAreClearedAndRecentFoldersShown) {
    writeFile(homeHost + "/lastload.ini", "C:\\a.txt\r\n");
    writeFile(homeHost + "/lastdirs.ini", "C:\\work\r\n");
    // The clear entry arrives under the same code as the list's entries and is recognised by its
    // text; it deletes the list's file.
    choose(hub::Command::RecentFile, "Clear last opened file list");
    EXPECT_FALSE(fs::exists(homeHost + "/lastload.ini"));
    choose(hub::Command::RecentFolder, "Clear last opened directory list");
    EXPECT_FALSE(fs::exists(homeHost + "/lastdirs.ini"));

    fs::create_directories(host("C:\\work\\deep"));
    // With a path as its argument, the same code shows that folder instead of clearing the list.
    choose(hub::Command::RecentFolder, "C:\\work\\deep");
    EXPECT_EQ(sys::CurDir(), "C:\\work\\deep");
    choose(hub::Command::RecentFile, "");
    expectReset();
}

TEST_F(Dispatcher, NewHyperlinkIsWrittenInTheShownFolder) {
    showFolder("C:\\work");
    dialogs.expectInput("What file or directory do wish to create a link to", "c:\\windows\\media\\");
    dialogs.expectInput("Screen name for hyperlink to c:\\windows\\media\\", "Media");
    choose(hub::Command::NewHyperlink);
    // The screen name becomes the file name, and the line holds the target, a caret and the screen
    // name.
    EXPECT_EQ(readFile(host("C:\\work\\Media.hyp")), "c:\\windows\\media\\^Media\r\n");

    // Only the first question is queued: without a target the command must stop before asking for
    // a screen name.
    dialogs.expectInput("What file or directory", "");
    choose(hub::Command::NewHyperlink);
    expectReset();
}

TEST_F(Dispatcher, ToolbarFolderIsShownInTheSmallIconView) {
    // Toolbars count from 0 in the state but from 1 in the folder names, so 1 leads to toolbar2.
    hub::state().currentToolbar = 1;
    fs::create_directories(homeHost + "/toolbar2");
    dialogs.expectMessage("There are now 2 ways to delete items from the toolbar.");
    dialogs.expectMessage("You can fit up to 34 items in each toolbar");
    choose(hub::Command::ShowToolbarFolder);
    EXPECT_EQ(sys::CurDir(), "C:\\Program Files\\Torvane 2009\\system\\toolbar2");
    EXPECT_EQ(hub::state().settings.viewMode, 4);
}

TEST_F(Dispatcher, ShiftRightColumnMovesTheRightStrip) {
    // The test sets the flag itself and the command places the strip by it: 5770 when it is 1, and
    // 5850, 80 further right, when it is 0.
    hub::state().settings.shiftRightColumn = 1;
    choose(hub::Command::ShiftRightColumn);
    EXPECT_EQ(window().Picture7[2].Left(), 5770);
    hub::state().settings.shiftRightColumn = 0;
    choose(hub::Command::ShiftRightColumn);
    EXPECT_EQ(window().Picture7[2].Left(), 5850);
    // The top is measured from the main list, so the strip keeps its distance of 1130 wherever
    // that list sits.
    EXPECT_EQ(window().Picture7[2].Top(), window().main.Top() + 1130);
}

} // namespace
