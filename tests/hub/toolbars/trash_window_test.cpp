// The trash: deleting one entry for good, exactly by its name; folders refused in the picture
// grid and handed to the kill window elsewhere; drops on the trash and the Open picture.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/copmov/copy_move_window.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/shell/hub_state.h"
#include "platform/forms/testing/input.h"

#include <filesystem>
#include <functional>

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

    // The folder and two files selected, then dropped: the files go, the folder goes to the kill window.
    for (int n = 1; n <= f.listingCount(); ++n) {
        const std::string name = f.listingName(n);
        f.listingSelect(n, name == "\\old" || name == "keep.txt" || name == "ab.txt");
    }
    dialogs.expectMessage("Delete these 3 files permanently?", forms::vbYes);
    EXPECT_TRUE(closingKillWindow([&] { f.Image1_DragDrop(4, nullptr, 0, 0); }));
    EXPECT_FALSE(there("keep.txt"));
    EXPECT_FALSE(there("ab.txt"));
    EXPECT_TRUE(there("old"));
    EXPECT_TRUE(there("target.txt"));
}

} // namespace
