// The main window moving through a fixture tree on the test's drives, refreshing by itself,
// showing its drive bar, and selecting and previewing items in the label list and the grid.
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/splash_window.h"
#include "platform/runtime/err.h"

#include "platform/forms/testing/drag_input.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/view_input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Shared ground for the window tests: a small tree on C:, a D: with one folder and an E: that
// cannot be read. The tree and drive table are made in SetUp, before a test opens the window with
// start(). Tests count labels by the sorted listing, so a new file in /fixture shifts the label
// numbers they press.
class Navigation : public hub_test::FreshHub {
protected:
    // The base class goes first, as driveC and scratch come from it.
    void SetUp() override {
        FreshHub::SetUp();
        fs::create_directories(driveC + "/fixture/sub/deeper");
        fs::create_directories(driveC + "/WINDOWS");
        // The length has seven digits so that the size tests can check the grouping, "1,234,567".
        writeFile(driveC + "/fixture/notes.txt", std::string(1234567, 'x'));
        writeFile(driveC + "/fixture/empty.txt", "");
        writeFile(driveC + "/fixture/sub/inner.txt", "abc");
        fs::create_directories(scratch + "/d/music");
        // D: holds a folder; E: is a drive without a medium.
        setenv("TORVANE_DRIVES", ("D=" + scratch + "/d;E:removable=" + scratch + "/no-medium").c_str(), 1);
        // The table has just changed in the environment, so the drives are read again before any
        // window is built from them.
        sys::reloadDrives();
    }

    // View 1 is the label list, which the presses on Label20 need. Tests of other views switch
    // with vuefmt afterwards: 2 is the picture grid, 3 and 4 use ListView1.
    hub::MainWindow& start() {
        hub::MainWindow& f = startAndHandOver();
        f.vuefmt(1);
        return f;
    }

    // The window shows the folder: current directory, the boxes' texts and the listing.
    static void expectShows(hub::MainWindow& f, const std::string& folder,
                            const std::vector<std::string>& entries) {
        // The listing is compared as a whole, so a wrong order fails as well as a missing entry.
        // Folders come first, each with its backslash.
        EXPECT_EQ(sys::CurDir(), folder);
        EXPECT_EQ(f.lblo.Text(), folder);
        EXPECT_EQ(f.Text2.Text(), folder);
        EXPECT_EQ(listingNames(f), entries);
    }

    // Index of the drive label captioned so (with or without its blank), -1 for none.
    static int driveLabel(hub::MainWindow& f, char letter) {
        // The letter is the last character but one, so "c:" and " c:" both match. The length is
        // checked first because size() is unsigned and a shorter caption would wrap the index.
        // Hidden labels are passed over, as they stand for no drive.
        for (int i = 0; i <= 15; ++i) {
            const std::string caption = f.Label5[i].Caption();
            if (f.Label5[i].Visible() && caption.size() >= 2 && caption[caption.size() - 2] == letter)
                return i;
        }
        return -1;
    }

    // The modifier keys go with the button going down, and the release has none. The selection
    // therefore has to be made from the down event.
    void press(forms::Control& c, int shift = 0) {
        forms::testing::mouseDown(c, 30, 30, forms::vbLeftButton, shift);
        forms::testing::mouseUp(c, 30, 30);
    }

    // Does nothing unless the variable names a folder, so normal runs write no pictures.
    void screenshot(hub::MainWindow& f, const std::string& name) {
        if (const char* dir = std::getenv("HUB_BROWSER_SCREENSHOTS"))
            forms::testing::grabPng(f, std::string(dir) + "/" + name + ".png");
    }
};

// One window goes through all the moves, so each step starts from the folder the last one left.
// The order matters: the return to C: needs D: to be current first.
TEST_F(Navigation, IntoFoldersUpToTheRootAcrossDrivesAndBack) {
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    expectShows(f, "C:\\fixture", {"\\sub", "empty.txt", "notes.txt"});

    forms::testing::doubleClick(f.Label20[1]); // the folder "\sub"
    expectShows(f, "C:\\fixture\\sub", {"\\deeper", "inner.txt"});

    const int c = driveLabel(f, 'c');
    // driveLabel gives -1 when there is no such label, and the result is used as an index next.
    // The test has to stop here instead of going on.
    ASSERT_GE(c, 0);
    forms::testing::click(f.Label5[c]); // the current drive's label: its root
    EXPECT_EQ(sys::CurDir(), "C:\\");
    EXPECT_EQ(f.lblo.Text(), "C:\\");

    const int d = driveLabel(f, 'd');
    ASSERT_GE(d, 0);
    forms::testing::click(f.Label5[d]);
    expectShows(f, "D:\\", {"\\music"});
    EXPECT_EQ(f.Label5[d].Caption(), "d:");
    // Both captions change on a switch: the new drive loses its blank and the old one gains it.
    EXPECT_EQ(f.Label5[c].Caption(), " c:");

    // Back on C: while C:'s own current directory is the Windows directory: its root instead.
    ASSERT_TRUE(sys::ChDir("C:\\WINDOWS"));
    forms::testing::click(f.Label5[c]);
    EXPECT_EQ(sys::CurDir(), "C:\\");
    EXPECT_EQ(f.Label5[c].Caption(), "c:");
    EXPECT_EQ(f.Label5[d].Caption(), " d:");

    f.dirBoxGo("C:\\fixture\\sub");
    const int e = driveLabel(f, 'e');
    ASSERT_GE(e, 0);
    // The answer is set up before the click, because the message appears while the click is being
    // handled. The folder behind E: is not created, so the switch fails and the window must still
    // show the old folder and listing.
    dialogs.expectMessage("   Drive not responding");
    forms::testing::click(f.Label5[e]);
    expectShows(f, "C:\\fixture\\sub", {"\\deeper", "inner.txt"});
}

TEST_F(Navigation, RecentFolderBoxAndPopupGoToTheChosenFolder) {
    hub::MainWindow& f = start();
    f.lblo.AddItem("D:\\music");
    // Entries count from 0, so this picks the one just added. Setting the index is itself the
    // choice that moves the window.
    f.lblo.ListIndex(f.lblo.ListCount() - 1);
    expectShows(f, "D:\\music", {});

    std::string lines;
    for (int i = 1; i <= 25; ++i)
        lines += (i == 20 ? std::string("C:\\fixture\\sub") : "C:\\old" + std::to_string(i)) + "\r\n";
    writeFile(homeHost + "/lastdirs.ini", lines);
    dialogs.expectPopup("C:\\fixture\\sub");
    forms::testing::click(f.Command17);
    EXPECT_EQ(sys::CurDir(), "C:\\fixture\\sub");

    // The same popup holds the command that clears the list, which removes the file itself and not
    // just its lines.
    dialogs.expectPopup("Clear last opened directory list");
    forms::testing::click(f.Command17);
    EXPECT_FALSE(fs::exists(homeHost + "/lastdirs.ini"));
}

TEST_F(Navigation, MovingEmptiesTheMergeListAndDropsCachedThumbnails) {
    hub::MainWindow& f = start();
    // The thumbnail and the list entry are put in place after the start and looked at after the
    // move, so that the move is what has to remove them.
    writeFile(homeHost + "/unziptmp/photojpg.bmp", "BM");
    f.List4.AddItem("part1.uue");
    f.dirBoxGo("C:\\fixture");
    EXPECT_EQ(f.List4.ListCount(), 0);
    EXPECT_FALSE(fs::exists(homeHost + "/unziptmp/photojpg.bmp"));
}

TEST_F(Navigation, AutoRefreshNoticesNewFilesAndRenames) {
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    writeFile(driveC + "/fixture/new.txt", "n");
    // The test's own clock is moved on, so the refresh comes due without any real waiting.
    clock.advance(5000);
    expectShows(f, "C:\\fixture", {"\\sub", "empty.txt", "new.txt", "notes.txt"});

    fs::create_directories(driveC + "/fixture/newdir");
    clock.advance(5000);
    EXPECT_EQ(f.listingName(1), "\\newdir");

    // A rename leaves the file and folder counts as they were, so folderChanged alone would see no
    // difference. The window still has to show the new name.
    fs::rename(driveC + "/fixture/new.txt", driveC + "/fixture/renamed.txt");
    clock.advance(5000);
    expectShows(f, "C:\\fixture", {"\\newdir", "\\sub", "empty.txt", "notes.txt", "renamed.txt"});

    // Switched off, the refresh leaves the old five entries in place although time passes.
    // Switched on again, the next advance picks up the file that was missed, which makes six.
    hub::state().autoSearch = 0;
    writeFile(driveC + "/fixture/later.txt", "l");
    clock.advance(5000);
    EXPECT_EQ(f.listingCount(), 5);
    hub::state().autoSearch = 1;
    clock.advance(5000);
    EXPECT_EQ(f.listingCount(), 6);
}

// The current drive's label stands out by colour and border, the others are transparent. Pointing
// at another drive makes its label opaque for as long as the pointer is there.
TEST_F(Navigation, DriveBarCaptionsAndPointerHighlight) {
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    const int c = driveLabel(f, 'c');
    const int d = driveLabel(f, 'd');
    ASSERT_GE(c, 0);
    ASSERT_GE(d, 0);
    EXPECT_EQ(f.Label5[c].Caption(), "c:");
    EXPECT_EQ(f.Label5[c].BackColor(), 0xFFFF00);
    EXPECT_EQ(f.Label5[c].BorderStyle(), 1);
    EXPECT_EQ(f.Label5[d].Caption(), " d:");
    EXPECT_EQ(f.Label5[d].BackStyle(), forms::vbTransparent);
    // Each drive takes one label from index 0 up, so the labels from this number to 15 must be
    // hidden.
    const int shown = static_cast<int>(sys::drives().size());
    for (int i = shown; i <= 15; ++i) EXPECT_FALSE(f.Label5[i].Visible()) << i;
    screenshot(f, "drivebar");

    forms::testing::mouseMove(f.Label5[d], 30, 30);
    EXPECT_EQ(f.Label13.Caption(), "Switch to drive  d:");
    EXPECT_EQ(f.Label5[d].BackStyle(), forms::vbOpaque);
    // driveHover holds the label's index plus one, which leaves 0 free to mean that no label is
    // highlighted.
    EXPECT_EQ(f.driveHover, d + 1);
    forms::testing::mouseMove(f.Label5[c], 30, 30);
    EXPECT_EQ(f.Label13.Caption(), "Go to root directory of drive c:");
    EXPECT_EQ(f.Label5[d].BackStyle(), forms::vbTransparent);
    EXPECT_EQ(f.Label5[c].BackStyle(), forms::vbOpaque);
    // The current drive's label is opaque anyway, so pointing at it clears the hover number
    // instead of setting it.
    EXPECT_EQ(f.driveHover, 0);

    // Leaving a highlighted label for the list view takes the highlight away.
    f.vuefmt(3);
    forms::testing::mouseMove(f.Label5[d], 30, 30);
    // The list view must clear the highlight itself, as nothing tells the label here that the
    // pointer has gone.
    forms::testing::mouseMove(f.ListView1, 300, 300);
    EXPECT_EQ(f.Label5[d].BackStyle(), forms::vbTransparent);
    EXPECT_EQ(f.Label5[c].BackColor(), 0xFFFF00);
    EXPECT_EQ(f.driveHover, 0);
}

// Five CD drives meet four pictures, so the last one must go without. Each picture has to lie
// exactly on its drive's label.
TEST_F(Navigation, CdPicturesCoverTheFirstFourCdDrives) {
    std::string table;
    for (char letter : std::string("DEFGH")) {
        fs::create_directories(scratch + "/cd" + letter);
        table += std::string(1, letter) + ":cdrom=" + scratch + "/cd" + letter + ";";
    }
    // Replaces the table made in SetUp. It has to come before start(), since the window is to lay
    // out its labels and pictures for these drives.
    setenv("TORVANE_DRIVES", table.c_str(), 1);
    sys::reloadDrives();
    hub::MainWindow& f = start();
    for (int k = 0; k < 4; ++k) {
        const int label = driveLabel(f, static_cast<char>('d' + k));
        ASSERT_GE(label, 0);
        EXPECT_EQ(f.Image3[k].Left(), f.Label5[label].Left()) << k;
        EXPECT_EQ(f.Image3[k].Top(), f.Label5[label].Top()) << k;
    }
    const int fifth = driveLabel(f, 'h');
    ASSERT_GE(fifth, 0);
    // All four pictures are checked, so none may stand at the height of h:.
    for (int k = 0; k < 4; ++k) EXPECT_NE(f.Image3[k].Top(), f.Label5[fifth].Top());
    screenshot(f, "cds");
}

// Adds a folder of numbered files to the fixture, so that an expected selection can be read
// straight off the label numbers. Tests about folders, sizes and hyperlinks use the /fixture tree
// instead.
class Selection : public Navigation {
protected:
    // The folder holds nothing else, so in an unscrolled list label n shows file n. The names have
    // two digits to make text order equal number order. Keep the count below 100, as "f100.txt"
    // would sort before "f11.txt".
    hub::MainWindow& startIn(int files) {
        fs::create_directories(driveC + "/many");
        for (int i = 1; i <= files; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%02d.txt", i);
            writeFile(driveC + "/many/" + name, "x");
        }
        hub::MainWindow& f = start();
        f.dirBoxGo("C:\\many");
        return f;
    }
    std::vector<std::string> chosen(hub::MainWindow& f) { return f.selectedEntries(); }
};

TEST_F(Selection, LabelListPlainShiftRangeAndAdd) {
    hub::MainWindow& f = startIn(10);
    press(f.Label20[5], forms::vbShiftMask); // a range as the first press runs from label 1
    EXPECT_EQ(chosen(f), (std::vector<std::string>{"f01.txt", "f02.txt", "f03.txt", "f04.txt", "f05.txt"}));

    press(f.Label20[5]);
    EXPECT_EQ(chosen(f), (std::vector<std::string>{"f05.txt"}));
    press(f.Label20[2], forms::vbShiftMask);
    EXPECT_EQ(chosen(f), (std::vector<std::string>{"f02.txt", "f03.txt", "f04.txt", "f05.txt"}));
    // The anchor moves to the label pressed last, even when that press made a range. The next
    // range starts at 2 and not at 5.
    EXPECT_EQ(f.browser.place().rangeAnchor, 2);

    // Ctrl adds label 8 and moves the anchor there. Shift with Alt then adds the range 8 to 10,
    // while labels 2 to 5 stay selected.
    press(f.Label20[8], forms::vbCtrlMask);
    press(f.Label20[10], forms::vbShiftMask | forms::vbAltMask);
    EXPECT_EQ(chosen(f), (std::vector<std::string>{"f02.txt", "f03.txt", "f04.txt", "f05.txt", "f08.txt",
                                                   "f09.txt", "f10.txt"}));
    EXPECT_EQ(f.Label20[9].ForeColor(), 0xFFFFFF);
    screenshot(f, "selection");

    // A plain press after all that selects one label again; the drawing clears everything.
    press(f.Label20[3]);
    EXPECT_EQ(chosen(f), (std::vector<std::string>{"f03.txt"}));
    // Selection belongs to the drawn labels, so drawing the list again drops it.
    f.refreshlist();
    EXPECT_TRUE(chosen(f).empty());
}

// Seventy files are more than fit, so the list is paged and icon numbers run ahead of label
// numbers. Icon 21 stands for label 19 and icon 41 for label 37, the same rule as in labelOfIcon.
TEST_F(Selection, PagedIconsActOnTheirRowsLabel) {
    hub::MainWindow& f = startIn(70);
    ASSERT_TRUE(f.Picture12.Visible());
    // The strips are scaled in pixels; the drag a press on an icon starts is dropped again.
    forms::testing::mouseDown(f.Image10[21], 30, 30);
    // The drag is cancelled on the label and not on the icon, because the press is handed on to
    // the label that belongs to it.
    f.Label20[19].Drag(forms::vbCancelDrag);
    EXPECT_EQ(chosen(f), (std::vector<std::string>{"f19.txt"}));
    screenshot(f, "paged");
    forms::testing::mouseDown(f.Image10[41], 30, 30);
    f.Label20[37].Drag(forms::vbCancelDrag);
    EXPECT_EQ(chosen(f), (std::vector<std::string>{"f37.txt"}));
    // The scroll value is the number of files passed over, so with 10 the first label shows the
    // eleventh file.
    f.HScroll1.Value(10);
    press(f.Label20[1]);
    EXPECT_EQ(chosen(f), (std::vector<std::string>{"f11.txt"}));
}

TEST_F(Selection, DetailsOfThePressedItem) {
    // The link file holds the target, a caret and then the caption. The target is the large file,
    // so its size can be told from that of the link itself.
    writeFile(driveC + "/fixture/inbox.hyp", "C:\\fixture\\notes.txt^My notes\r\n");
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    // \sub, empty.txt, inbox.hyp, notes.txt
    press(f.Label20[4]);
    EXPECT_EQ(f.txtOpenSave.Text(), "notes.txt");
    EXPECT_EQ(f.Label2.Caption(), "1,234,567");
    EXPECT_FALSE(f.Label15.Caption().empty());
    press(f.Label20[1]); // a folder keeps the texts of the file before
    EXPECT_EQ(f.txtOpenSave.Text(), "\\sub");
    EXPECT_EQ(f.Label2.Caption(), "1,234,567");
    // An empty file clears the size text, where a folder leaves the old one standing. The folder
    // step has to come first for that difference to show.
    press(f.Label20[2]);
    EXPECT_EQ(f.Label2.Caption(), "");

    // A hyperlink shows its caption and its target's size; commands still get the file.
    press(f.Label20[3]);
    EXPECT_EQ(f.txtOpenSave.Text(), "My notes");
    // Three names are kept apart for a link: the caption in the box, the link file for commands,
    // and the target in clickedPath. Mixing them up would make a command act on notes.txt instead
    // of inbox.hyp.
    EXPECT_EQ(f.selectedName(), "inbox.hyp");
    EXPECT_EQ(f.clickedPath, "C:\\fixture\\notes.txt");
    EXPECT_EQ(f.Label2.Caption(), "1,234,567");
    // A typed name is the box's (Enter opens it); the commands keep acting on the selection.
    f.txtOpenSave.Text("typed.txt");
    EXPECT_EQ(f.nameBoxName(), "typed.txt");
    EXPECT_EQ(f.selectedName(), "inbox.hyp");
}

// The same press is made before and after the setting changes. First it selects and the folder
// stays, then it opens the folder.
TEST_F(Selection, SingleClickSettingsOpenFoldersAtOnce) {
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    press(f.Label20[1]);
    EXPECT_EQ(sys::CurDir(), "C:\\fixture");
    hub::state().settings.singleClickDirs = 1;
    press(f.Label20[1]);
    EXPECT_EQ(sys::CurDir(), "C:\\fixture\\sub");
}

// The typed name wins over the selected label: empty.txt is selected, yet \sub is opened.
TEST_F(Selection, EnterOpensTheTypedNameWithOneLabelSelected) {
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    press(f.Label20[2]);
    f.txtOpenSave.Text("\\sub");
    // Being the default button is what ties it to the Enter key. The test checks that and then
    // calls the click handler directly.
    EXPECT_TRUE(f.cmdopensave.Default());
    f.cmdOpenSave_Click();
    EXPECT_EQ(sys::CurDir(), "C:\\fixture\\sub");
}

// Pictures count from 1 and captions from 0, so Image7[3] and Lab[2] belong to the same entry,
// here notes.txt.
TEST_F(Selection, PictureGridPressSelectsTheRestMarksNothingAndCaptionPressOpens) {
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    f.vuefmt(2);
    forms::testing::mouseMove(f.Image7[3], 30, 30);
    // Pointing at a picture records its number but marks no caption and selects nothing.
    EXPECT_EQ(f.hoveredPicture, 3);
    EXPECT_EQ(f.Lab[2].BackStyle(), forms::vbTransparent);
    EXPECT_EQ(f.selectedEntries(), std::vector<std::string>{});

    press(f.Image7[3]); // notes.txt: details, no opening
    EXPECT_EQ(f.Lab[2].BackStyle(), forms::vbOpaque);
    EXPECT_EQ(f.Lab[0].BackStyle(), forms::vbTransparent);
    screenshot(f, "grid");
    // Once an entry is selected, pointing at another must not replace its details. The name and
    // size stay those of notes.txt.
    forms::testing::mouseMove(f.Image7[1], 30, 30);
    EXPECT_EQ(f.txtOpenSave.Text(), "notes.txt");
    EXPECT_EQ(f.Label2.Caption(), "1,234,567");
    EXPECT_EQ(f.selectedEntries(), (std::vector<std::string>{"notes.txt"}));

    press(f.Image7[1]); // a folder's thumbnail only selects it
    EXPECT_EQ(sys::CurDir(), "C:\\fixture");
    EXPECT_EQ(f.Label2.Caption(), "");
    press(f.Lab[0]); // its caption opens it, whatever the single-click settings
    EXPECT_EQ(sys::CurDir(), "C:\\fixture\\sub");
}

// The handlers are called directly at first, to give an order of enter, over and leave that a
// simulated drag could not promise.
TEST_F(Selection, DraggingAnEntryOverADriveLabelColoursItAndGivesItsColourBack) {
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    const int d = driveLabel(f, 'd');
    ASSERT_GE(d, 0);
    const forms::Colour before = f.Label5[d].BackColor();
    f.Label5_DragOver(d, &f.Label20[2], 0, 0, forms::vbEnter);
    EXPECT_EQ(f.Label5[d].BackColor(), 0x00FF00);
    // Over it, and in again before a leave: the colour from before the drag is kept.
    f.Label5_DragOver(d, &f.Label20[2], 0, 0, forms::vbOver);
    // A second enter finds the label already green. If it saved that colour as the one to restore,
    // the leave would give back green.
    f.Label5_DragOver(d, &f.Label20[2], 0, 0, forms::vbEnter);
    f.Label5_DragOver(d, &f.Label20[2], 0, 0, forms::vbLeave);
    EXPECT_EQ(f.Label5[d].BackColor(), before);
    EXPECT_EQ(f.Label5[d].BackStyle(), forms::vbOpaque);

    // A real drag of a file label starts with its press (its drop, which opens the copy/move
    // window, is counted here instead).
    int overs = 0, drops = 0;
    // These replace the window's own handlers on this label, so the checks that depend on those
    // have to come before this point.
    f.Label5[d].DragOver = [&](forms::Control*, float, float, int) { ++overs; };
    f.Label5[d].DragDrop = [&](forms::Control*, float, float) { ++drops; };
    forms::testing::dragControl(f.Label20[3], f.Label5[d]);
    EXPECT_EQ(f.dragIndex, 3);
    // How many over events arrive depends on the steps of the simulated movement, so any number
    // above none will do. The drop must come exactly once.
    EXPECT_GT(overs, 0);
    EXPECT_EQ(drops, 1);
}

// "rt$" at the start of a target stands for the root folder. With the root set below,
// "rt$\notes.txt" leads to C:\fixture\notes.txt, and its size appears for the link.
TEST_F(Selection, DetailsViewRowShowsItsItemAndHyperlinkTargetsUnderTheRoot) {
    writeFile(driveC + "/fixture/inbox.hyp", "rt$\\notes.txt^My notes\r\n");
    hub::MainWindow& f = start();
    hub::state().rootDir = "C:\\fixture";
    f.dirBoxGo("C:\\fixture");
    f.vuefmt(3);
    // \sub, empty.txt, inbox.hyp, notes.txt
    forms::testing::clickItem(f.ListView1, 4);
    EXPECT_EQ(f.txtOpenSave.Text(), "notes.txt");
    EXPECT_EQ(f.Label2.Caption(), "1,234,567");
    forms::testing::clickItem(f.ListView1, 2);
    // Row 2 is the empty file. Clearing the size here also makes sure that the size shown for the
    // link next is not left over from row 4.
    EXPECT_EQ(f.Label2.Caption(), "");
    forms::testing::clickItem(f.ListView1, 3);
    EXPECT_EQ(f.txtOpenSave.Text(), "My notes");
    EXPECT_EQ(f.selectedName(), "inbox.hyp");
    EXPECT_EQ(f.Label2.Caption(), "1,234,567");
    screenshot(f, "details");
}

// One file is selected in the window and another is dropped from outside. The delete must take its
// names from the drop and leave the selection alone.
TEST_F(Selection, FilesDroppedOnTheTrashFromAnotherProgramAreTheOnesDeleted) {
    writeFile(scratch + "/elsewhere/dropped.txt", "d");
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    press(f.Label20[3]); // notes.txt stays selected
    // The press on the label began a drag, which is ended before the drop from outside starts.
    f.Label20[3].Drag(forms::vbCancelDrag);
    // Without the recycle setting the file is deleted for good, so a question comes up first. Its
    // answer, yes, is set up before the drop.
    hub::state().settings.useRecycle = 0;
    dialogs.expectMessage("dropped.txt permanently?", forms::vbYes);
    ASSERT_TRUE(forms::testing::dropFiles(f.Image1[4], {scratch + "/elsewhere/dropped.txt"}));
    EXPECT_FALSE(fs::exists(scratch + "/elsewhere/dropped.txt"));
    EXPECT_TRUE(fs::exists(driveC + "/fixture/notes.txt"));
}

TEST_F(Selection, ADeleteThatFailsSaysWhyAndLeavesTheFile) {
    hub::MainWindow& f = start();
    f.dirBoxGo("C:\\fixture");
    // A trash that cannot be made: a plain file stands where its folder would go.
    writeFile(home + "/.local/share/Trash", "");
    // With the recycle setting on, the delete has to go through the trash folder, which cannot be
    // made while the plain file holds its name.
    hub::state().settings.useRecycle = 1;
    press(f.Label20[3]);
    f.Label20[3].Drag(forms::vbCancelDrag);
    dialogs.expectMessage("");
    f.aload(hub::SelectionAction::Delete);
    // The message is the runtime's own error text followed by the full path. Taking the text from
    // errorText keeps the test in step with its wording.
    EXPECT_EQ(dialogs.lastMessage().prompt, rt::errorText(rt::ErrPathNotFound) + ": C:\\fixture\\notes.txt");
    EXPECT_TRUE(fs::exists(driveC + "/fixture/notes.txt"));
}

// Both list views must follow the same rules. The plain click starts each round afresh, so nothing
// from view 3 carries into view 4. Shift then takes rows 2 to 4, and Ctrl adds row 6 without row
// 5.
TEST_F(Selection, ListViewsSelectWithShiftAndCtrl) {
    hub::MainWindow& f = startIn(6);
    for (int view : {3, 4}) {
        f.vuefmt(view);
        forms::testing::clickItem(f.ListView1, 2);
        forms::testing::clickItem(f.ListView1, 4, forms::vbLeftButton, forms::vbShiftMask);
        forms::testing::clickItem(f.ListView1, 6, forms::vbLeftButton, forms::vbCtrlMask);
        EXPECT_EQ(chosen(f), (std::vector<std::string>{"f02.txt", "f03.txt", "f04.txt", "f06.txt"})) << view;
        // With several rows selected, the name box shows the one clicked last.
        EXPECT_EQ(f.txtOpenSave.Text(), "f06.txt") << view;
    }
}

} // namespace
