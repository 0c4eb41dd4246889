// The menu holder after a load: every menu's items with their captions, visibility and check
// marks, the dynamic items built from the drives and the list files in home, and the items
// that act by themselves.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/shell/hub_state.h"
#include "hub/shell/menu_design.h"
#include "hub/shell/menu_holder.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using hub_test::HubWindow;

// One line an item: its name, caption, and what is not plain about it; submenus indented.
void dumpItems(hub::MenuHolder& menus, const forms::Menu& menu, int depth, std::string& out) {
    // Visibility and check marks are written only where they differ from a plain item, so a line
    // without a mark also states that the item is visible and unchecked. Submenu items follow
    // their parent at once, by the recursive call with depth + 1.
    for (const forms::Menu* item : menu.Items()) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + menus.keyOf(item) + " \"" +
               item->Caption() + "\"";
        if (!item->Visible()) out += " hidden";
        if (item->Checked()) out += " checked";
        if (!item->Shortcut().empty()) out += " " + item->Shortcut();
        out += "\n";
        dumpItems(menus, *item, depth + 1, out);
    }
}

// Gives the whole menu at a position as text. The top line stands at the margin and its items
// start at depth 1, thus two spaces in. A position without a menu gives "(none)", which lets the
// test check where the row of menus ends.
std::string dump(hub::MenuHolder& menus, int position) {
    forms::Menu* top = menus.menuAt(position);
    if (!top) return "(none)";
    std::string out = menus.keyOf(top) + " \"" + top->Caption() + "\"\n";
    dumpItems(menus, *top, 1, out);
    return out;
}

// The expected drive items are built from the drives found at run time, so the test doesn't depend
// on which ones there are. With C: and D: it gives ddrv(0) "on drive c:" and ddrv(1) "onto drive
// d:". The four spaces match depth 2, under mnuCopyMove.
std::string driveItems() {
    std::string out;
    int i = 0;
    for (const sys::Drive& d : sys::drives()) {
        // The cast to unsigned char is needed because tolower() is undefined for negative values.
        const std::string drive{static_cast<char>(std::tolower(static_cast<unsigned char>(d.letter))), ':'};
        out += "    ddrv(" + std::to_string(i) + ") \"" + (i == 0 ? "on drive " : "onto drive ") + drive +
               "\"\n";
        ++i;
    }
    return out;
}

// Prepares lists and settings before a test first uses hub::menuHolder. The holder is loaded by
// that first use and takes its dynamic items and check marks from what it finds then, so a test
// that wants other contents must change them before it dereferences the holder.
class MenuHolder : public HubWindow {
protected:
    void SetUp() override {
        // The base set-up comes first: it makes the home folder that the list files go into.
        HubWindow::SetUp();
        writeFile(homeHost + "/newmenu.ini", "c:\\templates\\letter.doc^Word letter\r\n");
        writeFile(homeHost + "/load2.ini", "C:\\tools\\viewer.exe\r\n");
        // The second line has text ahead of its path; the menu is expected to show just
        // C:\b\c.txt.
        writeFile(homeHost + "/lastload.ini", "C:\\docs\\a.txt\r\nsee C:\\b\\c.txt\r\n");
        // The values are mixed so that the dump shows both states: this one checks smen(5), while
        // xpThemeAdjust at 0 leaves smen(6) plain.
        hub::state().settings.shiftRightColumn = 1;
        hub::state().settings.xpThemeAdjust = 0;
        // Sort items count from 0 and view items from 1: a sort method of 2 marks sor(2), the
        // third of its group, and a view mode of 3 marks fmt(3), also the third.
        hub::state().settings.sortMethod = 2;
        hub::state().settings.viewMode = 3;
        hub::state().settings.showExtensions = 1;
        hub::state().settings.previewPics = 0;
        hub::state().autoSearch = 1;
    }
};

// The recent files submenu has twenty slots, 0 to 19, then a separator and the clear item at 21
// and 22; index 20 isn't used. The two lines of lastload.ini fill slots 0 and 1.
std::string recentFileItems() {
    std::string out = "    lastfl(0) \"C:\\docs\\a.txt\"\n    lastfl(1) \"C:\\b\\c.txt\"\n";
    // Slots without an entry keep an empty caption and stay visible; a hidden one would be dumped
    // with its mark.
    for (int k = 2; k <= 19; ++k) out += "    lastfl(" + std::to_string(k) + ") \"\"\n";
    return out + "    lastfl(21) \"-\"\n    lastfl(22) \"Clear last opened file list\"\n";
}

// Compares the twelve menus as whole texts, so a changed caption, order, index, mark or nesting
// shows up in the failing menu's dump.
TEST_F(MenuHolder, EveryMenuAfterALoad) {
    hub::MenuHolder& menus = *hub::menuHolder;
    // Load2 shows a program by its file name without folder or extension: C:\tools\viewer.exe
    // becomes "viewer" at ltwo(0), and the fixed items follow at the next two indices.
    const std::string file = "mnuBar(1) \"File\"\n"
                             "  ope \"&Open\"\n"
                             "  mnuOpenText \"Open text file into...\"\n"
                             "    omen(1) \"Open &text into Lexvane window\" hidden\n"
                             "    omen(2) \"Open file into &Notepad\"\n"
                             "    omen(3) \"Open file into &Write/Wordpad\"\n"
                             "  opall \"Open &all\"\n"
                             "  mnuRecentFiles \"Recent opened files\"\n" +
                             recentFileItems() +
                             "  mnuFileSep1 \"-\"\n"
                             "  mnuLoad2 \"Load2 (load file into...)\"\n"
                             "    ltwo(0) \"viewer\"\n"
                             "    ltwo(1) \"-\"\n"
                             "    ltwo(2) \"Add to Load2\"\n"
                             "  mnuFileSep2 \"-\"\n"
                             "  mnuEncode \"Encode file\"\n"
                             "    encmen(1) \"UUE\"\n"
                             "    encmen(2) \"MIME\"\n"
                             "    encmen(3) \"BIN-HEX\"\n"
                             "    encmen(4) \"XX-Code\"\n"
                             "  mnuDecode \"Decode file\"\n"
                             "    decmen(1) \"Decode MIME, UUE, yEnc, Base 64, Bin-Hex or XXE file\" F6\n"
                             "    decmen(2) \"Decode Quoted-printable file\"\n"
                             "    decmen(3) \"Decode yEnc encoded file type 2\"\n"
                             "  fmen(0) \"-\"\n"
                             "  fmen(1) \"Find\"\n"
                             "  fmen(2) \"-\"\n"
                             "  fmen(3) \"Check file with your anti-virus program\"\n"
                             "  fmen(4) \"-\"\n"
                             "  fmen(5) \"Exit   (End program)\"\n";
    // The indices skip 9, so items are to be found by index and not by their place in the menu.
    const std::string edit =
        "mnuBar(2) \"Edit\"\n"
        "  emen(1) \"Select all files\"\n"
        "  emen(2) \"Copy or move files or directories\"\n"
        "  emen(3) \"-\"\n"
        "  emen(4) \"Backup select file(s) or folder(s) to another directory / drive\" hidden\n"
        "  emen(5) \"-\" hidden\n"
        "  emen(6) \"&Rename selected file or folder\"\n"
        "  emen(7) \"Clone selected file\"\n"
        "  emen(8) \"Copy selected file(s) to Inbox\"\n"
        "  emen(10) \"-\"\n"
        "  emen(11) \"Lists- (Copy/move/backup)- Add selected file(s) or folder(s)\"\n"
        "  emen(12) \"Lists- (Copy/move/backup)- Create, delete, or manage a list\" hidden\n"
        "  emen(13) \"-\" hidden\n"
        "  emen(14) \"Merge- Add selected file(s) to merge list\"\n"
        "  emen(15) \"Merge- View merge list\"\n"
        "  emen(16) \"Breakup binary (ZIP, AVI, etc) file\"\n"
        "  emen(17) \"-\"\n"
        "  emen(18) \"Delete file(s)\"\n"
        "  emen(19) \"Remove empty directory\"\n";
    // The marks on sor(2) and fmt(3) come from the sort method and view mode set in SetUp. pview
    // has no mark as previewPics is 0, and it is hidden besides.
    const std::string view = "mnuBar(3) \"View\"\n"
                             "  pview \"Preview Jpegs, Gifs, (unchecked only BMPs)\" hidden\n"
                             "  showex \"Show extensions\" checked\n"
                             "  mnuViewSep1 \"-\"\n"
                             "  sor(0) \"Sort by name\"\n"
                             "  sor(1) \"Sort by type\"\n"
                             "  sor(2) \"Sort by date\" checked\n"
                             "  sor(3) \"Sort by file size\"\n"
                             "  mnuViewSep2 \"-\"\n"
                             "  fmt(1) \"Small icon view (clear with file sizes)\"\n"
                             "  fmt(2) \"Large icon view (clear with all details and picture previews)\"\n"
                             "  fmt(3) \"Details view\" checked\n"
                             "  fmt(4) \"Typical small icon view\"\n"
                             "  fmt(5) \"Typical large icon view\" hidden\n";
    // The one line of newmenu.ini gives nw(0), with the text after the caret as its caption. The
    // separator and the edit item then come at 1 and 2; with more lines they move down.
    const std::string newMenu = "mnuBar(4) \"New\"\n"
                                "  numen(1) \"&Create new directory / folder\"\n"
                                "  numen(2) \"Add selected file, program or directory to toolbar\"\n"
                                "  numen(3) \"-\"\n"
                                "  numen(4) \"Create a hyperlink in this directory\"\n"
                                "  numen(5) \"-\"\n"
                                "  nw(0) \"Word letter\"\n"
                                "  nw(1) \"-\"\n"
                                "  nw(2) \"&Edit New menu items\"\n";
    // smen(5) and smen(7) are checked from shiftRightColumn and autoSearch, the first a setting
    // and the second a plain field of the hub's state.
    const std::string setup = "mnuBar(5) \"Setup\"\n"
                              "  smen(1) \"Run setup wizard\"\n"
                              "  smen(2) \"Toolbar- Add selected file or directory to current toolbar\"\n"
                              "  smen(3) \"Toolbar- Remove an icon from the current toolbar\"\n"
                              "  smen(4) \"-\"\n"
                              "  smen(5) \"Shift Right column\" checked\n"
                              "  smen(6) \"Adjust height for WinXP theme\"\n"
                              "  smen(7) \"Always search for new files or directories\" checked\n"
                              "  smen(8) \"-\"\n"
                              "  smen(9) \"Auto-add hyperlinks to current directory\"\n";
    const std::string zip = "mnuBar(6) \"ZIP/HTX\"\n"
                            "  zmen(1) \"&Make new .ZIP or .HTX file\"\n"
                            "  zmen(2) \"-\"\n"
                            "  zmen(3) \"&Decompress ZIP or HTX file\"\n";
    // The deepest nesting of the twelve: the wal items sit at depth 3, hence six spaces.
    const std::string games = "mnuBar(7) \"Games\"\n"
                              "  mnuHexaro2D \"Hexaro 2D\"\n"
                              "    twod(1) \"Ruvazaze\"\n"
                              "    twod(2) \"Rozoveredo\"\n"
                              "    twod(3) \"Secret level 1- Our House\"\n"
                              "    twod(4) \"Secret level 2- Beyond Rozoveredo\"\n"
                              "  mnuHexaro3D \"Hexaro 3D\"\n"
                              "    sqard \"Squared\"\n"
                              "    mnuWall \"The Wall (6 levels!)\"\n"
                              "      wal(1) \"The Wall\"\n"
                              "      wal(2) \"Snowflake\"\n"
                              "      wal(3) \"Plus\"\n"
                              "      wal(4) \"Shelfed\"\n"
                              "      wal(5) \"Ladder\"\n"
                              "      wal(6) \"Tic Toe\"\n"
                              "    tetr \"Zazove\"\n"
                              "  mnuHexaro4D \"Hexaro 4D Basic\"\n"
                              "    fourd(1) \"Normal\"\n"
                              "    fourd(2) \"1/2 Level\"\n"
                              "  mnuGamesSep \"-\"\n"
                              "  abgames \"About the games\"\n";
    const std::string av =
        "mnuBar(8) \"A/V\"\n"
        "  avmen(1) \"Capture screen to Jpeg, Gif, Bmp, etc.\" hidden\n"
        "  avmen(2) \"-\" hidden\n"
        "  avmen(5) \"Play music CDs or files (MP3,WMA,WAV,etc.) on Playlists with the 2005 Strov1 Media "
        "Player\"\n"
        "  avmen(6) \"-\" hidden\n"
        "  avmen(7) \"Viewing pictures, playing movies\" hidden\n"
        "  avmen(8) \"-\" hidden\n"
        "  avmen(9) \"Open the Vistarel Pro main window (Picture / Movie view section window)\" hidden\n";
    const std::string help = "mnuBar(9) \"Help\"\n"
                             "  hmen(1) \"Help for Torvane 2009\"\n"
                             "  hmen(2) \"-\"\n"
                             "  hmen(3) \"Help for Quellion Pro (included with this program)\" hidden\n"
                             "  hmen(4) \"Help for the Melvox Media Player (included with this program)\"\n"
                             "  hmen(5) \"Help for the Hexaro games under the Games menu\"\n"
                             "  hmen(6) \"-\"\n"
                             "  hmen(7) \"Online help / download new version\"\n"
                             "  hmen(8) \"-\"\n"
                             "  hmen(11) \"&About Torvane 2009\"\n";
    // The popup repeats groups of the menu bar under names of its own: lttwo for ltwo, sorbo for
    // sor and iv for fmt. Captions and marks must agree with the originals, so a change to one
    // group needs the same in its twin.
    const std::string popup = "mnuBar(10) \"Popup\"\n"
                              "  popn \"Open\"\n"
                              "  mnuPopSep1 \"-\"\n"
                              "  mnuCopyMove \"Copy / Move selected file(s)\"\n" +
                              driveItems() +
                              "  mnuLoadInto \"Load selected file(s) into...\"\n"
                              "    lttwo(0) \"viewer\"\n"
                              "    lttwo(1) \"-\"\n"
                              "    lttwo(2) \"Add to Load2\"\n"
                              "  dellsel \"Delete selected file(s)\"\n"
                              "  mnuPopSep2 \"-\"\n"
                              "  sorbo(0) \"Sort by name\"\n"
                              "  sorbo(1) \"Sort by type\"\n"
                              "  sorbo(2) \"Sort by date\" checked\n"
                              "  sorbo(3) \"Sort by file size\"\n"
                              "  mnuPopSep3 \"-\"\n"
                              "  iv(1) \"Small icon view (clear with file sizes)\"\n"
                              "  iv(2) \"Large icon view (clear with all details and picture previews)\"\n"
                              "  iv(3) \"Details view\" checked\n"
                              "  iv(4) \"Typical small icon view\"\n"
                              "  iv(5) \"Typical large icon view\" hidden\n"
                              "  pmen(0) \"-\"\n"
                              "  pmen(1) \"Show files...\"\n"
                              "  pmen(2) \"-\"\n"
                              "  pmen(3) \"Rename selected file or folder\"\n"
                              "  pmen(4) \"-\"\n"
                              "  pmen(5) \"Refresh file list\"\n";
    const std::string poprem = "poprem \"poprem\"\n"
                               "  remtool \"Remove this icon from the toolbar\"\n"
                               "  mnuRemSep1 \"-\"\n"
                               "  chzp \"Change this icon's picture to selected picture\"\n"
                               "  mnuRemSep2 \"-\"\n"
                               "  lsla \"Cancel\"\n";
    // The twenty slots here are for folders, so they stay blank although lastload.ini holds two
    // files. The index gap at 20 is the same as in the recent files.
    std::string harvey = "harvey \"harvey\"\n";
    for (int k = 0; k <= 19; ++k) harvey += "  lastfilm(" + std::to_string(k) + ") \"\"\n";
    harvey += "  lastfilm(21) \"-\"\n  lastfilm(22) \"Clear last opened directory list\"\n";

    // The order is that of menuAt(): the array index is the menu's position.
    const std::string expected[] = {file,  edit, view, newMenu, setup,  zip,
                                    games, av,   help, popup,   poprem, harvey};
    for (int position = 0; position < 12; ++position)
        EXPECT_EQ(dump(menus, position), expected[position]) << "menu at position " << position;
    // Position 12 is one past the last menu.
    EXPECT_EQ(dump(menus, 12), "(none)");
    // After a load the mailbox is armed, ready for an item's command. Command13 is disabled in the
    // window's design table, so finding it enabled shows that this changed on the way.
    EXPECT_TRUE(hub::state().commandMailbox.armed);
    EXPECT_TRUE(window().Command13.Enabled());
}

TEST_F(MenuHolder, MissingListsGiveFixedItemsOnlyAndAreCreatedEmpty) {
    // The files go before the holder is first used, since the load reads them.
    fs::remove(homeHost + "/newmenu.ini");
    fs::remove(homeHost + "/load2.ini");
    fs::remove(homeHost + "/lastload.ini");
    hub::MenuHolder& menus = *hub::menuHolder;
    // The comparison runs from numen(5) to the end of the menu. Should that item be missing,
    // find() gives npos and substr() throws, which fails the test too.
    EXPECT_EQ(dump(menus, hub::kNewMenu).substr(dump(menus, hub::kNewMenu).find("  numen(5)")),
              "  numen(5) \"-\"\n  nw(0) \"-\"\n  nw(1) \"&Edit New menu items\"\n");
    // Without list entries the fixed items move up to 0 and 1.
    EXPECT_EQ(menus.items("ltwo").indices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(menus.items("ltwo")[0].Caption(), "-");
    EXPECT_EQ(menus.items("ltwo")[1].Caption(), "Add to Load2");
    EXPECT_EQ(menus.items("lastfl")[0].Caption(), "");
    // Twenty slots, the separator and the clear item make 22, although the highest index is also
    // 22: counting starts at 0 and 20 is skipped.
    EXPECT_EQ(menus.items("lastfl").Count(), 22);
    EXPECT_TRUE(fs::exists(homeHost + "/newmenu.ini"));
    EXPECT_TRUE(fs::exists(homeHost + "/load2.ini"));
    // Unlike the other two lists, a missing lastload.ini isn't created by the load.
    EXPECT_FALSE(fs::exists(homeHost + "/lastload.ini"));
}

// Of the 30 lines the first 19 become items 0 to 18. The separator goes to 19 and the edit item to
// 20, so the highest index is 20 and the edit item isn't lost to a long list.
TEST_F(MenuHolder, ALongNewListIsCutAndLoadsStillWork) {
    std::string lines;
    for (int i = 0; i < 30; ++i) lines += "t" + std::to_string(i) + ".txt^Item " + std::to_string(i) + "\r\n";
    writeFile(homeHost + "/newmenu.ini", lines);
    hub::MenuHolder& menus = *hub::menuHolder;
    EXPECT_EQ(menus.items("nw").UBound(), 20);
    EXPECT_EQ(menus.items("nw")[18].Caption(), "Item 18");
    EXPECT_EQ(menus.items("nw")[20].Caption(), "&Edit New menu items");
}

TEST_F(MenuHolder, SetupTogglesAndSortItemsMoveTheirMarks) {
    // Overrides the 1 from SetUp before the holder loads, so that the first click has to turn the
    // setting on.
    hub::state().settings.shiftRightColumn = 0;
    hub::MenuHolder& menus = *hub::menuHolder;
    menus.smen_Click(5);
    EXPECT_EQ(hub::state().settings.shiftRightColumn, 1);
    // A posted command takes the mailbox out of its armed state, which is how the test sees that
    // the click sent one.
    EXPECT_FALSE(hub::state().commandMailbox.armed) << "the toggle posts its command";

    // The holder is fetched anew after a click instead of reusing the old reference, which would
    // dangle once a click has unloaded the holder.
    hub::MenuHolder& again = *hub::menuHolder;
    EXPECT_TRUE(again.items("smen")[5].Checked());
    again.smen_Click(5);
    EXPECT_EQ(hub::state().settings.shiftRightColumn, 0);

    hub::MenuHolder& third = *hub::menuHolder;
    // The click is on the popup's sort item, but the marks are checked in the View menu: both
    // groups follow the one sortMethod, so the mark goes from sor(2) to sor(1).
    third.sorbo_Click(1);
    EXPECT_EQ(hub::state().settings.sortMethod, 1);
    hub::MenuHolder& fourth = *hub::menuHolder;
    EXPECT_TRUE(fourth.items("sor")[1].Checked());
    EXPECT_FALSE(fourth.items("sor")[2].Checked());
}

TEST_F(MenuHolder, NewItemCreatesAnEmptyFileOfItsTypeAndOpensIt) {
    // The shown folder is where the new file is made, so it has to be set before the click.
    showFolder("C:\\work");
    hub::MenuHolder& menus = *hub::menuHolder;
    // Answers are queued ahead of the click that asks for them. The ".doc" in the prompt comes
    // from the menu line "c:\templates\letter.doc^Word letter".
    dialogs.expectInput("Enter a name for the new .doc file to create in this directory.", "memo.DOC");
    menus.nw_Click(0);
    // A typed name that already has the extension, here in capitals, is turned down without a
    // message: the extension is neither added a second time nor replaced.
    EXPECT_FALSE(fs::exists(host("C:\\work\\memo.DOC.doc")));
    EXPECT_FALSE(fs::exists(host("C:\\work\\memo.doc")));
    EXPECT_TRUE(hub::menuHolder.isLoaded()) << "a refused name posts nothing";

    // Part of the prompt is enough for the match; the full text was checked above.
    dialogs.expectInput("new .doc file", "..\\elsewhere");
    dialogs.expectMessage("cannot be used as a file name");
    menus.nw_Click(0);
    // From C:\work the typed "..\elsewhere" would end up here, outside the shown folder. The name
    // is refused with a message, and the holder is used again for the next click.
    EXPECT_FALSE(fs::exists(host("C:\\elsewhere.doc")));

    dialogs.expectInput("new .doc file", "memo");
    menus.nw_Click(0);
    EXPECT_TRUE(fs::exists(host("C:\\work\\memo.doc")));
    // The menu line names a template path, but just its extension counts: the new file has no
    // contents.
    EXPECT_EQ(fs::file_size(host("C:\\work\\memo.doc")), 0u);
    // Opened by its type: recorded as a recent file and handed to the desktop.
    EXPECT_EQ(readFile(homeHost + "/lastload.ini").substr(0, 17), "C:\\work\\memo.doc\r");
    // The started program runs as a process of its own and records its start some time after the
    // click returns, so the test has to wait for it.
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "xdg-open");
}

TEST_F(MenuHolder, NoticesAndQuestionsOfItemsThatActThemselves) {
    hub::MenuHolder& menus = *hub::menuHolder;
    // Both items show a notice and post nothing, so the holder is still loaded afterwards and
    // `menus` can go on being used.
    dialogs.expectMessage("Only the some of the game levels");
    menus.wal_Click(3);
    dialogs.expectMessage("Only the some of the game levels");
    menus.tetr_Click();
    EXPECT_TRUE(hub::menuHolder.isLoaded());

    // remtool_Click takes the icon to remove from toolPopupFile, which the test sets by hand in
    // place of a press on a toolbar icon. The file has to exist in toolbar1 so that its removal
    // can be seen.
    hub::state().toolPopupFile = "Notes.hpp";
    fs::create_directories(homeHost + "/toolbar1");
    writeFile(homeHost + "/toolbar1/Notes.hpp", "x");
    // Answering No keeps both the file and the loaded holder, so the same item can be clicked
    // again.
    dialogs.expectMessage("Are you sure you wish to delete this icon named Notes.hpp from the toolbar?",
                          forms::vbNo);
    menus.remtool_Click();
    EXPECT_TRUE(fs::exists(homeHost + "/toolbar1/Notes.hpp"));
    EXPECT_TRUE(hub::menuHolder.isLoaded());
    dialogs.expectMessage("Are you sure you wish to delete this icon named Notes.hpp", forms::vbYes);
    menus.remtool_Click();
    EXPECT_FALSE(fs::exists(homeHost + "/toolbar1/Notes.hpp"));
    // After a Yes the holder is unloaded, so `menus` must not be used from here on.
    EXPECT_FALSE(hub::menuHolder.isLoaded());
}

// Follows a press on a menu bar title through reload, popup and highlight.
TEST_F(MenuHolder, MenuBarLabelReloadsTheHolderAndPopsUpItsSubmenu) {
    hub::MenuHolder& first = *hub::menuHolder;
    first.items("sor")[0].Checked(true); // a mark that only the next load can take away
    // Changed after the load, so the marks of the present holder are still those of sort method 2;
    // a mark on sor(3) can come only from a fresh load.
    hub::state().settings.sortMethod = 3;
    dialogs.expectPopup(""); // closed without a choice
    // The first argument is the label's index: 3 is View, as the recorded popup confirms below.
    window().Label19_MouseDown(3, 1, 0, 0, 0);
    ASSERT_TRUE(hub::menuHolder.isLoaded());
    // The mark set by hand is gone and the one for the new sort method is there, which shows that
    // the items were rebuilt and not just shown again.
    EXPECT_FALSE(hub::menuHolder->items("sor")[0].Checked());
    EXPECT_TRUE(hub::menuHolder->items("sor")[3].Checked());
    // The menu closed without a choice: its title is plain again as it goes.
    EXPECT_EQ(window().menuHighlight, 0);
    EXPECT_EQ(window().Label19[3].BackStyle(), forms::vbTransparent);
    EXPECT_NE(dialogs.seen().back().find("popup: View"), std::string::npos);

    // Moving over another title with no button down makes that one opaque, while the View title
    // stays plain.
    window().Label19_MouseMove(5, 0, 0, 0, 0);
    EXPECT_EQ(window().Label19[3].BackStyle(), forms::vbTransparent);
    EXPECT_EQ(window().Label19[5].BackStyle(), forms::vbOpaque);
}

} // namespace
