// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The copy/move window's jobs headless, as a user clicks them: Copy and Move with the progress
// panel, its messages and the questions, Cancel during a job, the backup, hyperlinks and the kill.
#include "hub/copmov/copy_move_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/pending_windows.h"
#include "tests/hub/shell/hub_window_fixture.h"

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

// Runs each job of the one global copy/move window against a small tree on the test's C: drive and
// then checks the files, the window and the hub's state. A test opens the window, waits until it
// is prepared and clicks a button; the job runs inside that click. So whatever must be seen or
// done during a job is posted beforehand, to run when the job lets messages through, and the
// answers to its questions are lined up on dialogs before the click. A finished or cancelled job
// unloads the window, while a refused one leaves it up.
class CopyMoveJobs : public hub_test::FreshHub {
protected:
    void SetUp() override {
        FreshHub::SetUp();
        hub::state().homeDir = "C:\\Program Files\\Torvane 2009\\system";
        writeFile(c("src/a.txt"), "12345");
        writeFile(c("src/photos/p1.jpg"), "1234567");
        writeFile(c("src/photos/2005/p2.jpg"), "12");
        fs::create_directories(c("dest"));
        // The drive is made current first, since ChDir alone does not switch drives. A failure
        // here is fatal, so the test body is not run in a wrong directory.
        ASSERT_TRUE(sys::ChDrive("C:") && sys::ChDir("C:\\src"));
    }
    // The window is global and some tests end with it still loaded, so it is unloaded before the
    // hub's own teardown and does not carry over into the next test.
    void TearDown() override {
        (void)copyMoveWindow.unload();
        FreshHub::TearDown();
    }
    std::string c(const std::string& rel) { return driveC + "/" + rel; }
    // Looks at the entry itself and does not follow a symbolic link, so a link counts as present
    // whatever its target, and a removed link counts as gone although its target remains.
    bool exists(const std::string& host) { std::error_code ec; return fs::exists(fs::symlink_status(host, ec)); }

    // Shows the window modeless on the items and waits for its first paint.
    CopyMoveWindow& open(const Paths& items, const hub::CopyMoveSetup& setup) {
        EXPECT_TRUE(hub::copyMoveSetItems(items));
        hub::CopyMoveSetup modeless = setup;
        // Modeless, so that the call returns with the window open and the test can go on to click
        // in it.
        modeless.modal = false;
        hub::copyMoveShow(modeless);
        // The limit on turns makes a window that never gets prepared fail the check below instead
        // of hanging the run.
        for (int i = 0; i < 10000 && !copyMoveWindow->prepared; ++i) ft::settle();
        EXPECT_TRUE(copyMoveWindow->prepared);
        return *copyMoveWindow;
    }
    CopyMoveWindow& openToDest(const Paths& items) {
        return open(items, {.caption = "..to the c: drive", .sourceFolder = "C:\\src", .destination = "C:\\dest"});
    }
    void screenshot(CopyMoveWindow& f, const std::string& name) {
        // Pictures are taken only when the variable is set. The settle then runs queued events, so
        // a run with pictures lets through messages that a plain run does not.
        if (const char* dir = std::getenv("COPMOV_SCREENSHOTS")) ft::settle(), ft::grabPng(f, std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(CopyMoveJobs, CopyShowsEachFileAsksBeforeOverwritingAndCloses) {
    writeFile(c("dest/a.txt"), "old");
    CopyMoveWindow& f = openToDest({"a.txt", "\\photos"});
    Paths progress;
    // What the panel shows while the first file is in hand (a user's look at it).
    ft::post([&] {
        progress = {f.Label4.Caption(), f.Label5.Caption(), f.Label8.Caption(), f.Label9.Caption()};
        EXPECT_TRUE(f.Frame2.Visible());
        screenshot(f, "progress");
    });
    // The last of the three files, its bar two thirds uncovered. The user's time passes between
    // the job's pauses.
    int lastBar = -1;
    // Sums the time this test itself adds, so that it can be taken off below and only the job's
    // own waits remain.
    std::int64_t passed = 0;
    std::function<void()> atLastFile = [&] {
        clock.advance(50);
        passed += 50;
        // Posts itself again until two files are done, so each pause of the job runs it once more
        // and moves the clock on by 50 ms.
        if (f.Label8.Caption() != "2  of  3  done thus far") return ft::post(atLastFile);
        lastBar = f.Picture3.Left();
        screenshot(f, "progress-last");
    };
    ft::post(atLastFile);
    dialogs.expectMessage("C:\\dest\\a.txt already exists.\r Would you like to overwrite this file dated ", forms::vbYes);
    const std::int64_t start = rt::clock().monotonicMs();
    ft::click(f.Command1);
    // The second button, No, is the default: pressing Enter by mistake does not overwrite the
    // file.
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton2);
    EXPECT_EQ(progress, (Paths{"Copying file:  C:\\src\\a.txt", "C:\\dest\\", "0  of  3  done thus far", "3  files remaining to copy"}));
    // The bar's left edge moves with the share of files done: 2 of 3 over a width of 6230 gives
    // 4153 in whole numbers.
    EXPECT_EQ(lastBar, 2 * 6230 / 3);
    EXPECT_EQ(rt::clock().monotonicMs() - start - passed, 1000); // no wait a file: the closing pause alone
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    EXPECT_EQ(readFile(c("dest/a.txt")), "12345");
    EXPECT_EQ(readFile(c("dest/photos/2005/p2.jpg")), "12");
    // The destination is remembered with a small drive letter, although the window was given
    // C:\dest.
    EXPECT_EQ(readFile(homeHost + "/lastcdir.ini"), "c:\\dest\r\n");
}

// (A folder's walk still lets messages through between its folders.)
TEST_F(CopyMoveJobs, WithCancelTurnedOffNoClickReachesTheWindowBetweenFiles) {
    writeFile(c("src/b.txt"), "b");
    // Plain files only: a folder would bring in a walk, which lets messages through even with
    // Cancel turned off.
    CopyMoveWindow& f = openToDest({"a.txt", "b.txt"});
    f.Check1.Value(forms::vbChecked);
    bool ran = false, beforeTheLastFile = false;
    // Records whether the last file was still to come when this event ran; that would mean the job
    // had let messages through between files.
    ft::post([&] { ran = true, beforeTheLastFile = !exists(c("dest/b.txt")); });
    const std::int64_t start = rt::clock().monotonicMs();
    ft::click(f.Command1);
    EXPECT_EQ(rt::clock().monotonicMs() - start, 1000);
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    // Runs the posted event if the job has kept it waiting, so that ran tells a late event from a
    // lost one.
    ft::settle();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(beforeTheLastFile);
    EXPECT_EQ(readFile(c("dest/a.txt")), "12345");
    EXPECT_EQ(readFile(c("dest/b.txt")), "b");
}

TEST_F(CopyMoveJobs, CancelFinishesTheFileInHandAndClosesTheWindow) {
    CopyMoveWindow& f = openToDest({"a.txt", "\\photos"});
    // The click on Cancel waits in the queue and arrives at the job's first pause, with a.txt in
    // hand. That file is still moved completely, source removed, and \photos is not begun.
    ft::post([&] { ft::click(f.Command5); });
    ft::click(f.Command2);
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    EXPECT_TRUE(exists(c("dest/a.txt")));
    EXPECT_FALSE(exists(c("src/a.txt")));
    EXPECT_FALSE(exists(c("dest/photos")));
    EXPECT_TRUE(exists(c("src/photos/p1.jpg"))); // a stopped move removes no folder
    // Even a cancelled move asks for a relisting, because a.txt has already left the source
    // folder.
    EXPECT_EQ(hub::state().refreshOnActivate, 1);
}

// A walk whose every folder takes a millisecond; at the 30th the user clicks Cancel, which the
// walk must see within a frame (16 ms) although it no longer lets messages through at every folder.
struct SlowLister : hub::DiskFolderLister {
    rt::FakeClock* clock = nullptr;
    std::function<void()> atCancel;
    int calls = 0, callsAtCancel = 0;
    std::optional<hub::FolderListing> list(const std::string& folder) override {
        clock->advance(1);
        // Posted and not called directly, so the click takes effect only once the walk lets
        // messages through, which is what the test measures.
        if (++calls == 30) callsAtCancel = calls, ft::post(atCancel);
        return DiskFolderLister::list(folder);
    }
};

TEST_F(CopyMoveJobs, CancelDuringALongWalkIsSeenWithinAFrame) {
    // With \big itself this makes 201 folders, far more than the 30 before Cancel plus the 17
    // allowed after it.
    for (int i = 0; i < 100; ++i) fs::create_directories(c("src/big/f" + std::to_string(i) + "/x"));
    writeFile(c("src/big/f0/x/one.txt"), "1");
    CopyMoveWindow& f = openToDest({"\\big"});
    // Turning Cancel off holds back clicks between files, but the walk before them must still see
    // one.
    f.Check1.Value(forms::vbChecked);
    SlowLister slow;
    slow.clock = &clock.runtimeClock();
    slow.atCancel = [&] { ft::click(f.Command5); };
    // Put in place after the window has been prepared, so the calls counted are those of the job's
    // own walk. The window keeps only a pointer, and slow has to live until the job is over.
    f.lister = &slow;
    ft::click(f.Command1);
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    // Without this check, a walk too short to reach the 30th folder would never have been
    // cancelled.
    ASSERT_GT(slow.callsAtCancel, 0);
    // One folder takes 1 ms, so a frame of 16 ms allows 16 more, and one is added for the folder
    // in hand.
    EXPECT_LE(slow.calls - slow.callsAtCancel, 17);
    EXPECT_FALSE(exists(c("dest/big/f0/x/one.txt"))); // the walk stopped before any file
}

TEST_F(CopyMoveJobs, MoveRemovesTheEmptiedFoldersAndAsksForARelisting) {
    CopyMoveWindow& f = openToDest({"\\photos"});
    f.Check1.Value(forms::vbChecked);
    ft::click(f.Command2);
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    EXPECT_EQ(readFile(c("dest/photos/2005/p2.jpg")), "12");
    // The parent can go only after 2005 inside it has been emptied and removed.
    EXPECT_FALSE(exists(c("src/photos")));
    EXPECT_EQ(hub::state().refreshOnActivate, 1);
}

TEST_F(CopyMoveJobs, AFailureShowsTheSystemsTextThenTheErrorQuestion) {
    // gone.txt was never written, so the first item succeeds and the second fails. The copy of
    // a.txt stays in place after the question is answered No.
    CopyMoveWindow& f = openToDest({"a.txt", "gone.txt"});
    // The question gives the true cause: the file is gone, the drive is fine.
    dialogs.expectMessage("File not found").expectMessage("  Error copying or moving gone.txt. It is no longer where it was", forms::vbNo);
    ft::click(f.Command1);
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    EXPECT_EQ(readFile(c("dest/a.txt")), "12345");
}

// ---- The backup

TEST_F(CopyMoveJobs, BackupChecksTheDirectoryMakesTheDatedFolderAndComesBack) {
    hub::state().settings.backupDir.clear();
    EXPECT_TRUE(hub::copyMoveSetItems({"a.txt", "\\photos"}));
    CopyMoveWindow& f = *copyMoveWindow;
    // Posted before the window is shown, because copyMoveShowBackup returns only when the window
    // has closed; all the clicks have to happen inside that call.
    ft::post([&] {
        for (int i = 0; i < 10000 && !f.prepared; ++i) ft::settle();
        EXPECT_TRUE(f.Frame4.Visible()); // no backup directory yet: the picker shows
        screenshot(f, "backup");
        // The gap in the text is where the drive would stand: no backup directory is set yet.
        dialogs.expectMessage("   The backup drive  was not found.");
        ft::click(f.Command11);
        // The picker's folder: a new one on the current drive is made and checked.
        fs::create_directories(c("bk"));
        ASSERT_TRUE(f.Dir1.Path("C:\\bk"));
        ft::click(f.Command13);
        EXPECT_EQ(f.Text5.Text(), "c:\\bk");
        // The picked folder goes into the settings at once, before any backup is made.
        EXPECT_EQ(hub::state().settings.backupDir, "c:\\bk");
        // The leading "..\" is dropped from the name, so the new folder is made inside C:\bk and
        // not beside it.
        f.Text4.Text("..\\12-14-2026");
        f.Check1.Value(forms::vbChecked);
        ft::click(f.Command11);
    });
    hub::copyMoveShowBackup("C:\\src", "C:\\");
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    EXPECT_EQ(readFile(c("bk/12-14-2026/a.txt")), "12345");
    EXPECT_EQ(readFile(c("bk/12-14-2026/photos/p1.jpg")), "1234567");
    // The current directory is back where SetUp put it, though the files were written under C:\bk.
    EXPECT_EQ(sys::CurDir(), "C:\\src");
}

TEST_F(CopyMoveJobs, BackupRefusesANameThatLeavesNothing) {
    hub::state().settings.backupDir = "c:\\bk2";
    EXPECT_TRUE(hub::copyMoveSetItems({"a.txt"}));
    CopyMoveWindow& f = *copyMoveWindow;
    ft::post([&] {
        for (int i = 0; i < 10000 && !f.prepared; ++i) ft::settle();
        // Once the dots are dropped nothing is left to name a folder. This is found out only after
        // the backup directory has been made, while an empty name gets a message of its own.
        f.Text4.Text("..");
        dialogs.expectMessage("The backup folder \"..\" could not be made.");
        ft::click(f.Command11);
        EXPECT_TRUE(fs::is_directory(c("bk2"))); // the backup directory itself was made
        f.Text4.Text("");
        dialogs.expectMessage("You must have a name entered for new backup folder to be called.");
        ft::click(f.Command11);
        // Both refusals leave the window up, so it has to be closed here for the call that shows
        // it to return.
        ft::click(f.Command3);
    });
    hub::copyMoveShowBackup("C:\\src", "C:\\");
    EXPECT_FALSE(exists(c("bk2/a.txt")));
    EXPECT_EQ(sys::CurDir(), "C:\\src");
}

// ---- Hyperlinks and the kill

TEST_F(CopyMoveJobs, HyperlinksNameTheirFilesByTheItemUpToItsFullStop) {
    writeFile(c("src/report.txt"), "t");
    writeFile(c("src/report.doc"), "d");
    writeFile(c("src/letters/l.txt"), "l");
    // The first two items differ only after the full stop, so both lead to report.hyp. The folder
    // loses its leading backslash in the file name and gains a closing one in the path stored.
    CopyMoveWindow& f = openToDest({"report.txt", "report.doc", "\\letters"});
    dialogs.expectInput("Screen name for hyperlink to report.txt", "Report one")
        .expectInput("Screen name for hyperlink to report.doc", "Report two")
        .expectInput("Screen name for hyperlink to \\letters", "My letters");
    ft::click(f.Command4);
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    EXPECT_EQ(readFile(c("dest/report.hyp")), "c:\\src\\report.doc^Report two\r\n"); // the second replaced the first
    EXPECT_EQ(readFile(c("dest/letters.hyp")), "c:\\src\\letters\\^My letters\r\n");
}

TEST_F(CopyMoveJobs, HyperlinksRefuseAHyperlinkAndStopOnAnEmptyAnswer) {
    // An ordinary folder whose name merely ends in "hyp", with no full stop, is enough to be taken
    // for a hyperlink.
    writeFile(c("src/mailhyp/x"), "");
    CopyMoveWindow& f = openToDest({"a.txt", "\\mailhyp"});
    // The empty answer ends the job at the first item: \mailhyp is not reached, so its message is
    // not expected yet.
    dialogs.expectInput("Screen name for hyperlink to a.txt", "")
        ;
    ft::click(f.Command4);
    EXPECT_TRUE(copyMoveWindow.isLoaded());
    // The second click starts again from the first item. Its hyperlink is written before \mailhyp
    // is refused, and it stays.
    dialogs.expectInput("Screen name for hyperlink to a.txt", "A")
        .expectMessage("   You can't make a hyperlink to go to another hyperlink.");
    ft::click(f.Command4);
    EXPECT_TRUE(copyMoveWindow.isLoaded());
    EXPECT_EQ(readFile(c("dest/a.hyp")), "c:\\src\\a.txt^A\r\n");
}

TEST_F(CopyMoveJobs, KillDeletesTheTreeButNeverThroughALink) {
    writeFile(c("src/old/ro.txt"), "read only");
    // A read-only file must not stop the kill, as the whole of \old has to be gone afterwards.
    fs::permissions(c("src/old/ro.txt"), fs::perms::owner_read);
    fs::create_directories(c("src/old/empty/deeper"));
    writeFile(c("keep/k.txt"), "kept");
    // Two links lead to the same folder, one found inside a killed tree and one given as an item
    // itself. Each must be removed as a link, leaving k.txt untouched.
    fs::create_symlink(c("keep"), c("src/old/link"));
    fs::create_symlink(c("keep"), c("src/droppedlink"));
    CopyMoveWindow& f = open({"\\old", "\\droppedlink"}, {.caption = "Kill all these files", .sourceFolder = "C:\\src",
                                                      .destination = "\\", .layout = CopyMoveLayout::Kill});
    screenshot(f, "kill");
    ft::click(f.Command8);
    EXPECT_FALSE(copyMoveWindow.isLoaded());
    EXPECT_FALSE(exists(c("src/old")));
    EXPECT_FALSE(exists(c("src/droppedlink")));
    EXPECT_EQ(readFile(c("keep/k.txt")), "kept");
}

TEST_F(CopyMoveJobs, KillOfEmptyFoldersAndItsFirstError) {
    fs::create_directories(c("src/hollow/a/b"));
    CopyMoveWindow& f = open({"\\hollow"}, {.caption = "Kill all these files", .sourceFolder = "C:\\src",
                                        .destination = "\\", .layout = CopyMoveLayout::Kill});
    // The button's text changes when the items hold folders but no files.
    EXPECT_EQ(f.Command8.Caption(), "Remove this empty directory structure");
    // Written after the window has looked through the tree, so the caption above still says it is
    // empty.
    writeFile(c("src/hollow/a/.hidden"), "not listed"); // a folder that cannot go stops the kill
    dialogs.expectMessage("");
    ft::click(f.Command8);
    EXPECT_TRUE(copyMoveWindow.isLoaded());
    // Folders go from the deepest up: b is already removed when a, which still holds the hidden
    // file, stops the job and leaves the window open.
    EXPECT_FALSE(exists(c("src/hollow/a/b")));
    EXPECT_TRUE(exists(c("src/hollow/a/.hidden")));
}

} // namespace
