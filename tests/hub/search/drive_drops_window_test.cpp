// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Drops onto the drive bar, the recent-directory box and the path box: the copy/move window opens
// on the hub's selection, or on the files another program dropped, bound for the drive or folder.
#include "hub/copmov/copy_move_window.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include "platform/forms/testing/drag_input.h"

#include "platform/system/drives.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
namespace ft = forms::testing;
using hub::copyMoveWindow;
using Paths = std::vector<std::string>;

namespace {

// The fixture lays out files on C:, an empty D: and an E: without a medium, then starts the hub
// with C:\work shown. Each test selects rows, calls a drop handler or drops files from outside,
// and leaves the checks to expectWindow. The copy/move window is modal, so the drop call returns
// only after the window closes; the checks therefore run from a task posted beforehand. That task
// must also close the window, or the drop would never return.
class Drops : public hub_test::FreshHub {
protected:
    void SetUp() override {
        FreshHub::SetUp();
        writeFile(driveC + "/work/a.txt", "a");
        writeFile(driveC + "/work/b.txt", "b");
        writeFile(driveC + "/work/pics/p.jpg", "p");
        writeFile(scratch + "/elsewhere/far.txt", "f");
        writeFile(scratch + "/elsewhere/fold/in.txt", "i");
        fs::create_directories(scratch + "/d");
        // D: holds nothing yet; E: is a drive without a medium.
        setenv("TORVANE_DRIVES", ("D=" + scratch + "/d;E:removable=" + scratch + "/no-medium").c_str(), 1);
        // The drive table is reread after the variable is set and before the hub starts, so the
        // hub comes up with D: and E: already known.
        sys::reloadDrives();
        startAndHandOver();
        ft::settle();
        window().dirBoxGo("C:\\work");
        // View 3 is the details view, where the tests select by row number: row 1 is \pics, row 2
        // a.txt and row 3 b.txt.
        window().vuefmt(3);
    }
    // The window is a global, so one left open by a failed test is unloaded before the base class
    // takes the hub down.
    void TearDown() override {
        (void)copyMoveWindow.unload();
        FreshHub::TearDown();
    }
    hub::MainWindow& window() { return *hub::mainWindow; }

    // Finds the visible label whose second-last character is the lower-case letter: in " d:" that
    // is index 1 of 3. Returns -1 if no label matches, so check the result before using it as an
    // index.
    int driveLabel(char letter) {
        for (int i = 0; i <= 15; ++i) {
            const std::string caption = window().Label5[i].Caption();
            // The size test comes before the subtraction, which would wrap round for captions
            // shorter than two characters.
            if (window().Label5[i].Visible() && caption.size() >= 2 && caption[caption.size() - 2] == letter) return i;
        }
        return -1;
    }

    // Runs the drop and checks the copy/move window once its first paint has prepared the job.
    void expectWindow(const std::function<void()>& drop, const std::function<void(hub::CopyMoveWindow&)>& check) {
        bool checked = false;
        int turns = 0;
        std::function<void()> poll = [&] {
            // If the drop opened no window the poll ends here, and the test fails on `checked`
            // instead of polling on.
            if (!copyMoveWindow.isLoaded()) return;
            // The poll posts itself again until the job is prepared. After 100000 turns it goes on
            // regardless, so the checks fail and the window still gets closed.
            if (!copyMoveWindow->prepared && ++turns < 100000) return ft::post(poll);
            EXPECT_TRUE(copyMoveWindow->isModal());
            check(*copyMoveWindow);
            checked = true;
            copyMoveWindow->Command3_Click();
        };
        // Posted before the drop, because nothing after drop() runs while the window is open.
        ft::post(poll);
        drop();
        EXPECT_TRUE(checked);
        EXPECT_FALSE(copyMoveWindow.isLoaded());
    }
};

TEST_F(Drops, TheHubsOwnDragOntoADriveLabelCopiesTheSelectionToTheDrivesRoot) {
    hub::MainWindow& f = window();
    for (int row = 1; row <= 2; ++row) f.listingSelect(row, true); // \pics, a.txt
    const int d = driveLabel('d');
    ASSERT_GE(d, 0);
    const forms::Colour before = f.Label5[d].BackColor();
    f.Label5_DragOver(d, &f.Label20[1], 0, 0, forms::vbEnter);
    // The highlight has to be on first, otherwise finding the old colour again after the drop
    // would prove nothing.
    ASSERT_EQ(f.Label5[d].BackColor(), 0x00FF00);
    expectWindow([&] { f.Label5_DragDrop(d, &f.Label20[1], 0, 0); }, [&](hub::CopyMoveWindow& w) {
        EXPECT_EQ(w.Caption(), "Copy or move files ..to the d: drive");
        EXPECT_EQ(w.Label1.Caption(), "C:\\work");
        EXPECT_EQ(w.Dir2.Path(), "D:\\");
        // Folders enter the job with a leading backslash, files by their bare name.
        EXPECT_EQ(w.job.items, (Paths{"\\pics", "a.txt"}));
        EXPECT_EQ(f.Label5[d].BackColor(), before);
        EXPECT_EQ(f.Label5[d].BackStyle(), forms::vbTransparent);
        EXPECT_EQ(f.Label5[d].Caption(), " d:");
    });
    // The current drive's label keeps its look.
    const int c = driveLabel('c');
    const forms::Colour cyan = f.Label5[c].BackColor();
    // The drop on the current drive must leave the label opaque, whereas the d: label above went
    // back to transparent.
    expectWindow([&] { f.Label5_DragDrop(c, &f.Label20[1], 0, 0); }, [&](hub::CopyMoveWindow& w) {
        EXPECT_EQ(w.Caption(), "Copy or move files ..to the c: drive");
        EXPECT_EQ(w.Dir2.Path(), "C:\\");
        EXPECT_EQ(f.Label5[c].BackColor(), cyan);
        EXPECT_EQ(f.Label5[c].BackStyle(), forms::vbOpaque);
    });
}

TEST_F(Drops, FilesDroppedFromAnotherProgramAreTheOnesCopiedNotTheSelection) {
    hub::MainWindow& f = window();
    f.listingSelect(2, true); // a.txt stays selected
    const std::string far = sys::toWindowsPath(scratch + "/elsewhere");
    const struct {
        const char* what;
        forms::Control* target;
        std::string caption;
        std::string destination;
    } cases[] = {
        {"drive label", &f.Label5[driveLabel('d')], "Copy or move files ..to the d: drive", "D:\\"},
        {"recent-directory box", &f.lblo, "Copy or move files ..to C:\\work", "C:\\work"},
        {"path box", &f.Text2, "Copy or move files ..to C:\\work", "C:\\work"},
    };
    for (const auto& c : cases) {
        expectWindow([&] { EXPECT_TRUE(ft::dropFiles(*c.target, {scratch + "/elsewhere/far.txt", scratch + "/elsewhere/fold"})); },
                     [&](hub::CopyMoveWindow& w) {
            EXPECT_EQ(w.Caption(), c.caption) << c.what;
            // The source label keeps showing the hub's folder even though the dropped files come
            // from elsewhere; itemFolders holds their real origin.
            EXPECT_EQ(w.Label1.Caption(), "C:\\work") << c.what;
            EXPECT_EQ(w.Dir2.Path(), c.destination) << c.what;
            EXPECT_EQ(w.job.items, (Paths{"far.txt", "\\fold"})) << c.what;
            // itemFolders runs parallel to items, one folder for each entry, so both dropped names
            // carry the same folder.
            EXPECT_EQ(w.job.itemFolders, (Paths{far, far})) << c.what;
        });
    }
}

TEST_F(Drops, OwnDragsOntoThePathBoxesTakeTheSelectionAndEmptySelectionsOpenAnEmptyList) {
    hub::MainWindow& f = window();
    f.listingSelect(3, true); // b.txt
    expectWindow([&] { f.Text2_DragDrop(&f.Label20[3], 0, 0); }, [&](hub::CopyMoveWindow& w) {
        EXPECT_EQ(w.Caption(), "Copy or move files ..to C:\\work");
        EXPECT_EQ(w.Dir2.Path(), "C:\\work");
        EXPECT_EQ(w.job.items, (Paths{"b.txt"}));
    });
    // The selection is taken away again, so the second drop has nothing to pass on.
    f.listingSelect(3, false);
    expectWindow([&] { f.lblo_DragDrop(&f.Label20[3], 0, 0); }, [&](hub::CopyMoveWindow& w) {
        EXPECT_TRUE(w.job.items.empty());
    });
}

TEST_F(Drops, ADriveThatDoesNotAnswerStillOpensTheWindowWithItsCaption) {
    hub::MainWindow& f = window();
    f.listingSelect(2, true);
    const int e = driveLabel('e');
    ASSERT_GE(e, 0);
    expectWindow([&] { f.Label5_DragDrop(e, &f.Label20[2], 0, 0); }, [&](hub::CopyMoveWindow& w) {
        EXPECT_EQ(w.Caption(), "Copy or move files ..to the e: drive");
        // The folder box refuses the drive without a medium. Only the drive letter is compared, as
        // the folder it stays on does not matter here.
        EXPECT_NE(w.Dir2.Path().substr(0, 1), "E");
    });
}

} // namespace
