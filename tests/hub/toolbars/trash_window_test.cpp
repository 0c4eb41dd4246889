// The trash: deleting one entry for good, exactly by its name; folders refused in the picture
// grid and handed to the kill window elsewhere; drops on the trash and the Open picture.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/browser/listing_row.h"
#include "hub/copmov/copy_move_window.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/shell/hub_state.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/view_input.h"
#include "platform/system/host_names.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

using hub_test::HubWindow;

class Trash : public HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        folder = driveC + "/bin";
        fs::create_directories(folder + "/old");
        for (const char* name : {"a*.txt", "ab.txt", "target.txt", "keep.txt"})
            writeFile(folder + "/" + name, "x");
        fs::create_symlink(folder + "/target.txt", folder + "/link.txt");
        hub::state().settings.useRecycle = 0;
        window().vuefmt(1);
        window().dirBoxGo("C:\\bin");
    }

    // Runs `act`, which opens the modal kill window; once the window has counted its job it is
    // closed with Cancel, as a user who changes their mind would. True when the window opened.
    bool closingKillWindow(const std::function<void()>& act) {
        return withCopyMoveWindow(act, [](hub::CopyMoveWindow& c) { c.Command3_Click(); });
    }

    bool there(const std::string& name) {
        std::error_code ec;
        return fs::exists(fs::symlink_status(folder + "/" + name, ec));
    }

    std::string folder;
};

TEST_F(Trash, DeletesExactlyTheNamedFileAndListsAgain) {
    hub::MainWindow& f = window();
    f.deleteEntries({"a*.txt"});
    EXPECT_FALSE(there("a*.txt"));
    EXPECT_TRUE(there("ab.txt"));
    f.deleteEntries({"link.txt"});
    EXPECT_FALSE(there("link.txt"));
    EXPECT_TRUE(there("target.txt"));
    f.deleteEntries({"ab.txt"});
    EXPECT_FALSE(there("ab.txt"));
    EXPECT_EQ(listingNames(f), (std::vector<std::string>{"\\old", "keep.txt", "target.txt"}));
    // A file that cannot be deleted is named, once for all that stayed.
    dialogs.expectMessage(": C:\\bin\\missing.txt (and 1 more files could not be deleted)");
    f.deleteEntries({"missing.txt", "gone.txt"});
    // In the label list a folder goes to the kill window, which deletes nothing by itself.
    EXPECT_TRUE(closingKillWindow([&] { f.deleteEntries({"\\old"}); }));
    EXPECT_TRUE(there("old"));
}

TEST_F(Trash, FoldersAreRefusedInThePictureGrid) {
    hub::MainWindow& f = window();
    f.vuefmt(2);
    dialogs.expectMessage("To drag and drop directories to delete, you must be in the large icon or details "
                          "view.");
    f.deleteEntries({"\\old"});
    EXPECT_TRUE(there("old"));
}

TEST_F(Trash, ClickOpensNothingByItselfAndADropDeletesTheSelection) {
    hub::MainWindow& f = window();
    f.vuefmt(3);
    forms::testing::mouseDown(f.Image1[4], 60, 60);
    EXPECT_EQ(f.Image1[4].BorderStyle(), 1);
    forms::testing::mouseUp(f.Image1[4], 60, 60);
    EXPECT_EQ(f.Image1[4].BorderStyle(), 0);
    EXPECT_TRUE(there("keep.txt")); // the click asks through the prompt, it deletes nothing itself
    ASSERT_TRUE(hub::promptDialog.isLoaded());
    hub::promptDialog->Command58_Click();

    // The folder and two files selected, then dropped: the question counts them as they are; the
    // files go, the folder goes to the kill window.
    for (int n = 1; n <= f.listingCount(); ++n) {
        const std::string name = f.listingName(n);
        f.listingSelect(n, name == "\\old" || name == "keep.txt" || name == "ab.txt");
    }
    dialogs.expectMessage("Delete 2 files and 1 folder permanently?", forms::vbYes);
    EXPECT_TRUE(closingKillWindow([&] { f.Image1_DragDrop(4, nullptr, 0, 0); }));
    EXPECT_FALSE(there("keep.txt"));
    EXPECT_FALSE(there("ab.txt"));
    EXPECT_TRUE(there("old"));
    EXPECT_TRUE(there("target.txt"));
}

// Every host entry below the folder (relative paths, links not followed).
std::set<std::string> entriesUnder(const std::string& folder) {
    std::set<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        found.insert(it->path().lexically_relative(folder).string());
    return found;
}

// A drop of one selected file on the trash, deleting for good and through the recycle bin: the
// entry is one name of the shown folder, deleted by its own bytes and never read again as a
// path. A name holding a backslash beside the folder it names, names with dots, blanks, commas,
// quotes and bytes that are not UTF-8, a name beside its case twin: only that entry goes. A file
// another program removed while the question was up is told, and its case twin stays; so does
// the file inside a folder that a name's text written with a bare backslash would reach.
TEST_F(Trash, ADropDeletesThatOneNameOfTheShownFolder) {
    hub::MainWindow& f = window();
    fs::remove_all(folder);
    writeFile(folder + "/keep/important.txt", "important");
    writeFile(folder + "/a/b", "inside");
    const std::vector<std::string> hostNames = {"\\keep",        "a\\b",           "\\",
                                                " lead.txt",     "trail.txt ",     "trail dot.",
                                                "dots..txt",     "comma, one.txt", "it's \"quoted\".txt",
                                                "\xE9t\xE9.txt", "KEEP.TXT",       "keep.txt",
                                                "Twin.txt",      "twin.txt"};
    for (const std::string& name : hostNames) writeFile(folder + "/" + name, name);
    f.vuefmt(3);
    // `meanwhile` runs while the question is up (before the drop when none comes); `told` is the
    // message that follows, if any.
    const auto dropOnTrash = [&](const std::string& entry, int recycle,
                                 const std::function<void()>& meanwhile, const std::string& told = "") {
        hub::state().settings.useRecycle = recycle;
        f.refreshLabel_Click();
        for (int n = 1; n <= f.listingCount(); ++n) f.listingSelect(n, f.listingName(n) == entry);
        if (recycle == 0)
            dialogs.expectMessage(" permanently?", forms::vbYes).whileOpen(meanwhile);
        else
            meanwhile();
        if (!told.empty()) dialogs.expectMessage(told);
        f.Image1_DragDrop(4, nullptr, 0, 0);
    };
    for (const int recycle : {0, 1}) {
        for (const std::string& name : hostNames) {
            if (name == "Twin.txt") continue;
            SCOPED_TRACE("recycle " + std::to_string(recycle) + ", host name " + name);
            const std::set<std::string> before = entriesUnder(folder);
            dropOnTrash(sys::textOfHostEntry(name), recycle, [] {});
            std::set<std::string> expected = before;
            expected.erase(name);
            EXPECT_EQ(entriesUnder(folder), expected);
            writeFile(folder + "/" + name, name);
        }
        SCOPED_TRACE("recycle " + std::to_string(recycle));
        // Removed by another program before the delete: told, and its twin stays.
        dropOnTrash(
            "Twin.txt", recycle, [&] { fs::remove(folder + "/Twin.txt"); },
            "File not found: C:\\bin\\Twin.txt");
        EXPECT_EQ(readFile(folder + "/twin.txt"), "twin.txt");
        writeFile(folder + "/Twin.txt", "Twin.txt");
        // A name's text with a bare backslash is still one name: the host file "a\b" goes, never
        // the file b in the folder a.
        hub::state().settings.useRecycle = recycle;
        if (recycle == 0) {
            f.deleteEntries({"a\\b"});
        } else {
            f.applySelectionAction(hub::SelectionAction::Delete, {"a\\b"});
        }
        EXPECT_EQ(readFile(folder + "/a/b"), "inside");
        EXPECT_FALSE(fs::exists(folder + "/a\\b"));
        writeFile(folder + "/a\\b", "a\\b");
    }
    EXPECT_EQ(readFile(folder + "/keep/important.txt"), "important");
}

// Two files dragged from the details view onto the trash: the status line counts what is left
// and the name box names no deleted file, in a small folder and in one of 50,000 files; the
// five-second check that follows keeps that, and counts a file another program deletes.
TEST_F(Trash, AfterADropDeleteTheStatusLineAndTheNameBoxDescribeWhatIsLeft) {
    hub::MainWindow& f = window();
    for (const int extra : {0, 50000}) {
        SCOPED_TRACE(std::to_string(extra) + " more files");
        for (int i = 0; i < extra; ++i) std::ofstream(folder + "/many" + std::to_string(i) + ".dat");
        f.vuefmt(3);
        f.refreshLabel_Click();
        const std::int64_t files = f.List6.ListCount();
        int first = 0;
        int second = 0;
        for (int n = 1; n <= f.listingCount(); ++n) {
            if (f.listingName(n) == "ab.txt") first = n;
            if (f.listingName(n) == "keep.txt") second = n;
        }
        ASSERT_TRUE(first > 0 && second > 0);
        forms::testing::clickItem(f.ListView1, first);
        forms::testing::clickItem(f.ListView1, second, forms::vbLeftButton, forms::vbCtrlMask);
        dialogs.expectMessage("Delete these 2 files permanently?", forms::vbYes);
        forms::testing::dragItem(f.ListView1, second, f.Image1[4]);
        EXPECT_FALSE(there("ab.txt"));
        EXPECT_FALSE(there("keep.txt"));
        for (const bool checked : {false, true}) {
            if (checked) f.timer1_Timer();
            EXPECT_EQ(f.Label60.Caption(), hub::fileCountText(files - 2)) << "checked: " << checked;
            const std::string named = f.nameBoxName();
            EXPECT_TRUE(named != "ab.txt" && named != "keep.txt") << "the name box names " << named;
        }
        // Another program deletes one more: the check counts it too.
        fs::remove(folder + "/a*.txt");
        f.timer1_Timer();
        EXPECT_EQ(f.Label60.Caption(), hub::fileCountText(files - 3));
        writeFile(folder + "/a*.txt", "x");
        writeFile(folder + "/ab.txt", "x");
        writeFile(folder + "/keep.txt", "x");
    }
}

} // namespace
