// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The copy/move window headless: its load, every caller's settings, the first paint, the
// destination chooser and the recent destinations.
#include "hub/copmov/copy_move_window.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/pending_windows.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include "platform/forms/testing/key_rules.h"

#include "platform/runtime/clock.h"
#include "platform/system/current_dir.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
namespace ft = forms::testing;
using hub::copyMoveWindow;
using hub::CopyMoveWindow;
using hub::CopyMoveLayout;
using Paths = std::vector<std::string>;

namespace {

// Reads a list's rows in order so a test can compare them all at once. Rows of a ListControl count
// from 0, while the ListItems read by rows() count from 1.
Paths entries(const forms::ListControl& list) {
    Paths out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
}

// Gives every test the same small C: drive. C:\src holds a.txt (5 bytes), photos\p1.jpg (7) and
// photos\2005\p2.jpg (2), so the whole tree counts as 3 files and 14 bytes; photos\.hidden has to
// stay out of both totals. C:\dest has two subfolders and one file for the chooser to show.
class CopyMoveWindowTest : public hub_test::FreshHub {
protected:
    void SetUp() override {
        FreshHub::SetUp();
        hub::state().homeDir = "C:\\Program Files\\Torvane 2009\\system";
        writeFile(driveC + "/src/a.txt", "12345");
        writeFile(driveC + "/src/photos/p1.jpg", "1234567");
        writeFile(driveC + "/src/photos/.hidden", "never counted");
        writeFile(driveC + "/src/photos/2005/p2.jpg", "12");
        fs::create_directories(driveC + "/dest/inner/deeper");
        fs::create_directories(driveC + "/dest/other");
        writeFile(driveC + "/dest/note.txt", "n");
        // The current folder matters to the tests: a window opened with no destination, or with
        // one that can't be reached, is expected to stand at C:\src. A failed ASSERT here keeps
        // the test body from running on the wrong folder.
        ASSERT_TRUE(sys::ChDrive("C:") && sys::ChDir("C:\\src"));
    }
    // copyMoveWindow is one global object shared by the tests. It is unloaded even after a test
    // that failed with it open, and before the base fixture takes its own state down.
    void TearDown() override {
        (void)copyMoveWindow.unload();
        FreshHub::TearDown();
    }

    // Shows the window as the setup says and runs `check` once its first paint is done, then
    // closes it as Cancel does. Works for modal and modeless windows alike.
    void whilePrepared(const hub::CopyMoveSetup& setup, const std::function<void(CopyMoveWindow&)>& check,
                       const Paths& items = {}) {
        // An empty list means copyMoveSetItems is not called at all. Otherwise the items have to
        // be set before the show, because the first paint turns them into the job.
        if (!items.empty()) {
            EXPECT_TRUE(hub::copyMoveSetItems(items));
        }
        bool checked = false;
        int turns = 0;
        std::function<void()> poll = [&] {
            // isLoaded() has to be asked before any use of the arrow, since using copyMoveWindow
            // while it is unloaded loads it.
            if (!copyMoveWindow.isLoaded()) return;
            // Until the first paint is done the poll posts itself again, which lets the window's
            // own messages run in between. After 100000 turns it stops waiting and goes on to the
            // check and the close anyway, so a modal show still returns.
            if (!copyMoveWindow->prepared && ++turns < 100000) {
                ft::post(poll);
                return;
            }
            check(*copyMoveWindow);
            checked = true;
            copyMoveWindow->Command3_Click();
        };
        // The poll is posted before the show because a modal copyMoveShow returns only after the
        // window closes. The poll then runs inside the modal loop, and its Command3_Click is what
        // ends that loop.
        ft::post(poll);
        hub::copyMoveShow(setup);
        // Turns only for a modeless window, where the show returns at once and the messages still
        // have to be run. After a modal show `checked` is already true.
        while (!checked && copyMoveWindow.isLoaded() && turns < 100000) {
            ft::settle();
        }
        EXPECT_TRUE(checked);
        EXPECT_FALSE(copyMoveWindow.isLoaded());
    }

    // Shows the window modeless and waits for its first paint.
    CopyMoveWindow& openPrepared(const Paths& items, const std::string& caption = "..to the c: drive",
                             const std::string& destination = "C:\\dest") {
        if (!items.empty()) {
            EXPECT_TRUE(hub::copyMoveSetItems(items));
        }
        hub::copyMoveShow({.caption = caption, .sourceFolder = "C:\\src", .destination = destination, .modal = false});
        for (int i = 0; i < 10000 && !copyMoveWindow->prepared; ++i) ft::settle();
        // This is an EXPECT because the ASSERT macros need a function that returns void, and this
        // one returns the window.
        EXPECT_TRUE(copyMoveWindow->prepared);
        return *copyMoveWindow;
    }

    static Paths rows(CopyMoveWindow& f) {
        Paths out;
        for (int i = 1; i <= f.ListView1.ListItems().Count(); ++i) out.push_back(f.ListView1.ListItems().Item(i).Text());
        return out;
    }
    // Writes a picture only when COPMOV_SCREENSHOTS names a folder; an ordinary run does nothing
    // here. The messages are settled first so that pending painting is in the picture.
    void screenshot(CopyMoveWindow& f, const std::string& name) {
        if (const char* dir = std::getenv("COPMOV_SCREENSHOTS")) {
            ft::settle();
            ft::grabPng(f, std::string(dir) + "/" + name + ".png");
        }
    }
    std::string recentFile() { return homeHost + "/lastcdir.ini"; }
};

TEST_F(CopyMoveWindowTest, LoadPlacesThePanelsAndReadsTheRecentDestinations) {
    // Written before the next line, because the first use of copyMoveWindow loads the window and
    // the load reads this file.
    writeFile(recentFile(), "c:\\dest\r\nc:\\a,b\r\n");
    CopyMoveWindow& f = *copyMoveWindow;
    EXPECT_EQ(f.Caption(), "Info");
    EXPECT_EQ(f.Height(), forms::Screen::Height() >= 9000 ? 8400 : 6490);
    // The window is centred by a width of 9215: on a screen 15215 wide its left edge is at (15215
    // - 9215) / 2 = 3000. The resize further down then sets the width to 9700.
    EXPECT_EQ(f.Left(), (forms::Screen::Width() - 9215) / 2);
    EXPECT_EQ((std::pair{f.Command8.Left(), f.Command8.Top()}), (std::pair{120, 4840}));
    EXPECT_EQ((std::pair{f.Frame3.Left(), f.Frame3.Top()}), (std::pair{120, 4000}));
    EXPECT_EQ((std::pair{f.Frame4.Left(), f.Frame4.Top()}), (std::pair{120, 0})); // over the whole backup panel
    EXPECT_EQ((std::pair{f.frame1.Left(), f.frame1.Top()}), (std::pair{30, -40}));
    EXPECT_EQ((std::pair{f.Frame2.Left(), f.Frame2.Top()}), (std::pair{100, 240}));
    EXPECT_EQ(f.Picture3.Left(), 0);
    EXPECT_FALSE(f.ImageList4.Picture("zeb").empty());
    EXPECT_EQ(entries(f.List11), (Paths{"c:\\dest", "c:\\a", "b"})); // a comma ends an item
    EXPECT_EQ(f.firstPaintDone, 0);
    f.Form_Resize();
    EXPECT_EQ(f.Width(), 9700);
}

// Alt and a letter picks one button: Copy, Move and the hyperlinks button each have their own.
TEST_F(CopyMoveWindowTest, EachAltLetterBelongsToOneButton) {
    CopyMoveWindow& f = openPrepared({"C:\\src\\a.txt"});
    EXPECT_EQ(ft::sharedMnemonics(f), Paths{});
    // The first 16 characters are exactly "Make &hyperlinks", which puts the button's Alt letter
    // on h; whatever follows in the caption is left open.
    EXPECT_EQ(f.Command4.Caption().substr(0, 16), "Make &hyperlinks");
}

// Every key held acts once, nothing acts under a box, and Escape from any list presses the
// "<<<  Cancel  >>>" button.
TEST_F(CopyMoveWindowTest, EveryKeyActsOncePerPressAndEscapeCancelsFromTheLists) {
    CopyMoveWindow& f = openPrepared({"C:\\src\\a.txt"});
    EXPECT_EQ(ft::keyRuleFaults(f, dialogs), Paths{});
}

// Loading alone creates the file: the arrow on the next line loads the window, and nothing is
// shown or saved.
TEST_F(CopyMoveWindowTest, AMissingRecentFileIsCreatedEmpty) {
    EXPECT_EQ(copyMoveWindow->List11.ListCount(), 0);
    EXPECT_TRUE(fs::exists(recentFile()));
}

// One row of the table below: the setup a caller passes, then what the window must show for it.
// killPanels expects Command8 and List2 in place of ListView1 and File1. shortWindow expects the
// height 6490 even on a screen where the other rows get 8400.
struct Caller {
    const char* what;
    hub::CopyMoveSetup setup;
    std::string caption, label1, dir2;
    bool killPanels, colourPanel;
    bool shortWindow;
};

TEST_F(CopyMoveWindowTest, EveryCallerOpensTheWindowWithItsSettings) {
    const int tall = forms::Screen::Height() >= 9000 ? 8400 : 6490;
    // The rows also pin how texts and paths are changed. A caption beginning with ".." gets "Copy
    // or move files " in front, an empty one leaves "Info", and others stand as given. "c:\"
    // becomes "C:\", "C:\dest\" loses its last backslash, and "\" becomes the root of the current
    // drive. No destination, or the missing Q: drive, leaves Dir2 at the current folder C:\src.
    const std::vector<Caller> callers = {
        {"drive label drop", {.caption = "..to the c: drive", .sourceFolder = "C:\\src", .destination = "c:\\"},
         "Copy or move files ..to the c: drive", "C:\\src", "C:\\", false, false, false},
        {"recent-directory box drop", {.caption = "..to C:\\dest", .sourceFolder = "C:\\src", .destination = "C:\\dest\\"},
         "Copy or move files ..to C:\\dest", "C:\\src", "C:\\dest", false, false, false},
        {"toolbar folder drop", {.caption = "..to Pictures", .sourceFolder = "C:\\src", .destination = "C:\\dest\\other"},
         "Copy or move files ..to Pictures", "C:\\src", "C:\\dest\\other", false, false, false},
        {"toolbar home item", {.caption = "", .sourceFolder = "C:\\src", .destination = "C:\\dest"},
         "Info", "C:\\src", "C:\\dest", false, false, false},
        {"trash drop", {.caption = "Kill all these files", .sourceFolder = "C:\\src", .destination = "\\", .layout = CopyMoveLayout::Kill},
         "Kill all these files", "C:\\src", "C:\\", true, false, true},
        {"colour panel", {.caption = "Change program's color", .layout = CopyMoveLayout::Colours},
         "Change program's color", "", "C:\\src", false, true, true},
        {"unreachable destination", {.caption = "..to the q: drive", .sourceFolder = "C:\\src", .destination = "Q:\\"},
         "Copy or move files ..to the q: drive", "C:\\src", "C:\\src", false, false, false},
    };
    for (const Caller& c : callers) {
        SCOPED_TRACE(c.what);
        whilePrepared(c.setup, [&](CopyMoveWindow& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            EXPECT_EQ(f.Label1.Caption(), c.label1);
            EXPECT_EQ(f.Dir2.Path(), c.dir2);
            // No row sets .modal, so this also pins that a setup is modal unless it says
            // otherwise.
            EXPECT_TRUE(f.isModal());
            EXPECT_EQ(f.Command8.Visible(), c.killPanels);
            EXPECT_EQ(f.List2.Visible(), c.killPanels);
            EXPECT_EQ(f.ListView1.Visible(), !c.killPanels);
            EXPECT_EQ(f.File1.Visible(), !c.killPanels);
            EXPECT_EQ(f.frame1.Visible(), c.colourPanel);
            EXPECT_NEAR(f.Height(), c.shortWindow ? 6490 : tall, 15); // shown, it keeps whole pixels
            if (c.killPanels) screenshot(f, "kill");
        });
    }
}

TEST_F(CopyMoveWindowTest, TheFirstPaintPreparesTheJobAndShowsTheDestination) {
    writeFile(driveC + "/far/letters/l.txt", "1234");
    // A leading backslash marks a folder item. The third one carries a full path outside the
    // source folder: its files are found under C:\far\letters, but the item itself is kept as
    // "\letters".
    CopyMoveWindow& f = openPrepared({"a.txt", "\\photos", "\\C:\\far\\letters"});
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.firstPaintDone, 1);
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_EQ(f.items, (Paths{"a.txt", "\\photos", "\\letters"}));
    // List2 holds only the files found inside folder items. List3 holds those and then the loose
    // a.txt, and its 4 entries are the copy total.
    EXPECT_EQ(entries(f.List2), (Paths{"C:\\far\\letters\\l.txt", "C:\\src\\photos\\p1.jpg", "C:\\src\\photos\\2005\\p2.jpg"}));
    EXPECT_EQ(entries(f.List3), (Paths{"C:\\far\\letters\\l.txt", "C:\\src\\photos\\p1.jpg", "C:\\src\\photos\\2005\\p2.jpg", "a.txt"}));
    EXPECT_EQ(f.copyTotal, 4);
    for (int i : {0, 1}) {
        EXPECT_EQ(f.Label6[i].Caption(), "4  files total");
        // 4 + 7 + 2 + 5 = 18 bytes for l.txt, p1.jpg, p2.jpg and a.txt. The 13 bytes of .hidden
        // would show here if it were counted.
        EXPECT_EQ(f.Label7[i].Caption(), "18  bytes total");
    }
    EXPECT_EQ(f.Command8.Caption(), "Kill all of these files");
    // The destination's subfolders, twice, its files and its path.
    EXPECT_EQ(rows(f), (Paths{" \\inner", " \\other"}));
    EXPECT_EQ(f.ListView1.ListItems().Item(1).SubItems(6), " \\inner");
    EXPECT_EQ(f.ListView1.ListItems().Item(1).SmallIcon(), "zeb");
    EXPECT_EQ(entries(f.List5), (Paths{"       \\inner", "       \\other"}));
    EXPECT_EQ(entries(f.File1), Paths{"note.txt"});
    EXPECT_EQ(f.Label3.Caption(), "C:\\dest");
    screenshot(f, "folders");
}

TEST_F(CopyMoveWindowTest, AnEmptyListGivesEmptyTotalsAndTheEmptyStructureButton) {
    CopyMoveWindow& f = openPrepared({});
    EXPECT_EQ(f.Label6[0].Caption(), "0  files total");
    // A byte sum of zero shows no digit at all, while the file count above does show its 0.
    EXPECT_EQ(f.Label7[0].Caption(), "  bytes total");
    EXPECT_EQ(f.Command8.Caption(), "Remove this empty directory structure");
}

TEST_F(CopyMoveWindowTest, ListModeStartsInTheDriveListAndReportsLeftOutLines) {
    // Expected before the window opens, because the message comes while the first paint prepares
    // the job.
    dialogs.expectMessage("1 line of this list was left out");
    // In list mode each line is "folder?name", so every item brings its own source folder. The
    // third line, "..\x", is the one left out, which leaves two bases and two names; a.txt and the
    // two photos make the total of 3.
    CopyMoveWindow& f = openPrepared({"C:\\src?a.txt", "C:\\src?\\photos", "C:\\src?..\\x"},
                                 "Copying, moving, or backing up files on the C:\\lists\\x.cbl list", "");
    EXPECT_EQ(f.Caption(), "Copy or move files ..to which drive?");
    EXPECT_FALSE(f.ListView1.Visible());
    EXPECT_EQ(f.Label3.Caption(), "");
    ASSERT_GT(f.List5.ListCount(), 0);
    EXPECT_EQ(f.List5.List(0).substr(0, 6), "    c:");
    // With no destination chosen, Command1 and Command2 are off but Command4 stays on. That
    // differs from reaching the drive list by going up from a root, where all three are off.
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_FALSE(f.Command2.Enabled());
    EXPECT_TRUE(f.Command4.Enabled());
    EXPECT_EQ(f.job.bases, (Paths{"C:\\src", "C:\\src"}));
    EXPECT_EQ(f.job.names, (Paths{"a.txt", "\\photos"}));
    EXPECT_EQ(f.copyTotal, 3);
    screenshot(f, "drives");
}

TEST_F(CopyMoveWindowTest, TheChooserWalksTheDestination) {
    CopyMoveWindow& f = openPrepared({"a.txt"});
    // Into a subfolder by a double-click.
    f.ListView1.ListItems().Item(1).Selected(true);
    // The double-click handler is called directly, so the row it acts on has to be selected first.
    f.ListView1.SelectedItem(f.ListView1.ListItems().Item(1));
    f.ListView1_DblClick();
    EXPECT_EQ(f.Dir2.Path(), "C:\\dest\\inner");
    EXPECT_EQ(rows(f), Paths{" \\deeper"});
    // A folder entry of List5.
    f.List5.ListIndex(0);
    f.List5_MouseDown(1, 0, 0, 0);
    ft::settle();
    EXPECT_EQ(f.Dir2.Path(), "C:\\dest\\inner\\deeper");
    // Up twice to the root, then up into the drive list.
    for (const char* expected : {"C:\\dest\\inner", "C:\\dest", "C:\\"}) {
        f.image4_MouseDown(1, 0, 0, 0);
        EXPECT_TRUE(f.Image5.Visible());
        f.image4_MouseUp(1, 0, 0, 0);
        EXPECT_FALSE(f.Image5.Visible());
        EXPECT_EQ(f.Dir2.Path(), expected);
    }
    // A root has no parent, so this fourth step changes to the drive list. The path label still
    // reads C:\, the last destination.
    f.image4_MouseDown(1, 0, 0, 0);
    f.image4_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(f.Caption(), "Copy or move files ..to which drive?");
    EXPECT_FALSE(f.ListView1.Visible());
    EXPECT_FALSE(f.Command1.Enabled() || f.Command2.Enabled() || f.Command4.Enabled());
    EXPECT_EQ(f.Label3.Caption(), "C:\\");
    // The entry of the destination's own drive shows its root again.
    f.List5.ListIndex(0);
    f.List5_MouseDown(2, 0, 0, 0);
    ft::settle();
    EXPECT_EQ(f.Caption(), "Copy or move files ..to C:\\ drive");
    EXPECT_TRUE(f.ListView1.Visible());
    EXPECT_TRUE(f.Command1.Enabled() && f.Command2.Enabled() && f.Command4.Enabled());
    EXPECT_EQ(f.Dir2.Path(), "C:\\");
    // At the root a folder entry goes below it.
    const Paths atRoot = entries(f.List5);
    // The row is looked up by its text because the root lists other folders too, C:\src among
    // them. Joining "C:\" and "\dest" has to give C:\dest with a single backslash.
    f.List5.ListIndex(int(std::find(atRoot.begin(), atRoot.end(), "       \\dest") - atRoot.begin()));
    f.List5_MouseDown(1, 0, 0, 0);
    ft::settle();
    EXPECT_EQ(f.Dir2.Path(), "C:\\dest");
    // The hint.
    dialogs.expectMessage("Enter the directory you wish to copy or move the files to.");
    f.image6_MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(f.Image7.Visible());
    f.image6_MouseUp(1, 0, 0, 0);
    EXPECT_FALSE(f.Image7.Visible());
}

TEST_F(CopyMoveWindowTest, RecentDestinationsPresentAndMissing) {
    writeFile(recentFile(), "c:\\dest\\other\r\nc:\\gone\r\n");
    // Taken before the window opens, to show at the end that neither a found nor a missing recent
    // folder leaves the current folder changed.
    const std::string before = sys::CurDir();
    CopyMoveWindow& f = openPrepared({"a.txt"});
    f.List11.ListIndex(0);
    EXPECT_EQ(f.Dir2.Path(), "C:\\dest\\other");
    EXPECT_EQ(f.Label3.Caption(), "C:\\dest\\other");
    dialogs.expectMessage("  The directory c:\\gone cannot be found.");
    // Setting ListIndex acts as a click does. The missing folder gives the message, the
    // destination stays at the one picked before, and no row remains selected, not even the
    // earlier one.
    f.List11.ListIndex(1);
    EXPECT_EQ(f.Dir2.Path(), "C:\\dest\\other");
    EXPECT_FALSE(f.List11.Selected(0) || f.List11.Selected(1));
    EXPECT_EQ(sys::CurDir(), before);
    // The caption and the buttons stay as they were.
    EXPECT_EQ(f.Caption(), "Copy or move files ..to the c: drive");
}

TEST_F(CopyMoveWindowTest, SavddirPutsTheDestinationFirstInLowerCase) {
    writeFile(recentFile(), "C:\\Old\r\nc:\\dest\\inner\r\n");
    CopyMoveWindow& f = openPrepared({"a.txt"}, "..to the c: drive", "C:\\dest\\inner");
    // The destination's old line is removed and it is written first in lower case, so it appears
    // once. The other line, C:\Old, moves down with its capitals kept.
    f.savddir();
    EXPECT_EQ(readFile(recentFile()), "c:\\dest\\inner\r\nC:\\Old\r\n");
    // A home folder that is gone does not stop the caller.
    fs::remove_all(homeHost);
    f.savddir();
    EXPECT_FALSE(fs::exists(recentFile()));
}

// A lister that closes the window as the walk reaches its third folder, as a user's Cancel would.
struct ClosingLister : hub::DiskFolderLister {
    int calls = 0;
    std::optional<hub::FolderListing> list(const std::string& folder) override {
        // The window closes inside the third call, yet a real listing is still returned. The walk
        // therefore has to notice the close itself; it is not simply starved of folders.
        if (++calls == 3) copyMoveWindow->Command3_Click();
        return DiskFolderLister::list(folder);
    }
};

TEST_F(CopyMoveWindowTest, ClosingDuringALongWalkStopsItAtTheNextFolder) {
    // big, its 50 subfolders and an x in each make 101 folders, far more than the 4 listings
    // allowed below, so a walk that ignored the close would be plain to see.
    for (int i = 0; i < 50; ++i) fs::create_directories(driveC + "/src/big/f" + std::to_string(i) + "/x");
    ClosingLister lister;
    CopyMoveWindow& f = *copyMoveWindow;
    // The window keeps a pointer to this local object, so it has to be closed before the test
    // returns; the check after the loop makes sure of that.
    f.lister = &lister;
    EXPECT_TRUE(hub::copyMoveSetItems({"\\big"}));
    hub::copyMoveShow({.caption = "..to the c: drive", .sourceFolder = "C:\\src", .destination = "C:\\dest", .modal = false});
    for (int i = 0; i < 200 && copyMoveWindow.isLoaded(); ++i) ft::settle();
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    EXPECT_LE(lister.calls, 4);
}

TEST_F(CopyMoveWindowTest, AFullListIsReportedOnce) {
    dialogs.expectMessage("You've filled the listbox. Search being abandoned...");
    // Set before the show, since the list is filled during the first paint. The same folder given
    // twice offers 4 files to a list of 2, so the limit is met without a huge tree.
    copyMoveWindow->listCapacity = 2;
    CopyMoveWindow& f = openPrepared({"\\photos", "\\photos"});
    EXPECT_TRUE(f.job.listFull);
}

// The callers that live in the main window: the dispatcher's copy to a drive (modeless) and
// Backup, and opening a list file.
class CopyMoveCallers : public hub_test::HubWindow {
protected:
    void TearDown() override {
        (void)copyMoveWindow.unload();
        HubWindow::TearDown();
    }
};

TEST_F(CopyMoveCallers, CopyToADriveFromThePopupMenuIsModeless) {
    // As a user: files and a folder selected, copied to a drive from the popup menu, the
    // destination walked, a recent destination picked, then Cancel.
    hub::state().settings.viewMode = 3;
    writeWindowsFile("C:\\work\\a.txt", "abc");
    writeWindowsFile("C:\\work\\pics\\p.jpg", "12345");
    writeWindowsFile("C:\\work\\z.txt", "z");
    fs::create_directories(host("C:\\backups\\2026"));
    writeFile(homeHost + "/lastcdir.ini", "c:\\backups\\2026\r\n");
    showFolder("C:\\work");
    // The three rows are pics, a.txt and z.txt; with the 5 bytes of p.jpg they come to 3 files and
    // 5 + 3 + 1 = 9 bytes.
    for (int row = 1; row <= 3; ++row) window().listingSelect(row, true);
    *hub::menuHolder;
    hub::postCommand(hub::Command::CopyToDrive, "   c:");
    // The command is only posted, so the window appears some turns later. isLoaded() comes first
    // in the condition because the arrow would load the window by itself and hide a command that
    // never opened it.
    for (int i = 0; i < 1000 && !(copyMoveWindow.isLoaded() && copyMoveWindow->prepared); ++i) ft::settle();
    ASSERT_TRUE(copyMoveWindow.isLoaded());
    CopyMoveWindow& f = *copyMoveWindow;
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.Caption(), "Copy or move files ..to the c: drive");
    EXPECT_EQ(f.Label1.Caption(), "C:\\work");
    EXPECT_EQ(f.Dir2.Path(), "C:\\");
    EXPECT_EQ(f.items, (Paths{"\\pics", "a.txt", "z.txt"}));
    EXPECT_EQ(f.Label6[0].Caption(), "3  files total");
    EXPECT_EQ(f.Label7[0].Caption(), "9  bytes total");
    // Into C:\backups by a double-click, then the recent destination.
    const Paths folders = entries(f.List5);
    const auto at = std::find(folders.begin(), folders.end(), "       \\backups");
    ASSERT_NE(at, folders.end());
    // List5 and ListView1 show the same folders in the same order, but one counts from 0 and the
    // other from 1: index 2 in List5 is Item(3) here.
    forms::ListItem row = f.ListView1.ListItems().Item(int(at - folders.begin()) + 1);
    f.ListView1.SelectedItem(row);
    f.ListView1_DblClick();
    EXPECT_EQ(f.Dir2.Path(), "C:\\backups");
    f.List11.ListIndex(0);
    EXPECT_EQ(f.Dir2.Path(), "C:\\backups\\2026");
    if (const char* dir = std::getenv("COPMOV_SCREENSHOTS")) {
        ft::settle();
        ft::grabPng(f, std::string(dir) + "/user.png");
    }
    // A click on the button itself, not a call of its handler, so the path a user's Cancel takes
    // is covered too.
    ft::click(f.Command3);
    ft::settle();
    EXPECT_FALSE(copyMoveWindow.isLoaded());
}

TEST_F(CopyMoveCallers, BackupOpensThePanelWithTodaysDate) {
    // With no backup folder in the settings, Text5 has to come up empty.
    hub::state().settings.backupDir = "";
    showFolder("C:\\work");
    bool checked = false;
    std::function<void()> poll = [&] {
        // The same order of questions as in whilePrepared: asking `prepared` of an unloaded window
        // would load it before the command does.
        if (!copyMoveWindow.isLoaded() || !copyMoveWindow->prepared) return ft::post(poll);
        CopyMoveWindow& f = *copyMoveWindow;
        EXPECT_TRUE(f.isModal());
        EXPECT_EQ(f.Caption(), "Backup these files to backup directory / drive");
        EXPECT_TRUE(f.List3.Visible() && f.Frame3.Visible() && f.Frame4.Visible());
        EXPECT_EQ(f.Text4.Text(), rt::dateText());
        EXPECT_EQ(f.Text5.Text(), "");
        EXPECT_NEAR(f.Height(), 6490, 15);
        EXPECT_EQ(f.Label1.Caption(), "C:\\work");
        checked = true;
        // Backup opens the window modal, so the settle call that runs the command does not return
        // until this closes it. That is why the poll is posted before the command.
        f.Command3_Click();
    };
    ft::post(poll);
    *hub::menuHolder;
    hub::postCommand(hub::Command::Backup);
    for (int i = 0; i < 1000 && !checked; ++i) ft::settle();
    EXPECT_TRUE(checked);
}

} // namespace
