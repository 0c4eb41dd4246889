// The hub's windows in their faces: the main window (whole and as its toolbar strip), the setup
// wizard and its skin and colour panels, the copy/move window while it copies and as the backup
// picker, the search window, the prompt and the about box.
#include "tests/legibility/legibility_check.h"

#include "common/about_box.h"
#include "hub/copmov/copy_move_window.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/search/search_window.h"
#include "hub/shell/commands.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/setup_wizard.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"

#include <filesystem>
#include <functional>

namespace ft = forms::testing;

namespace {

class HubWindows : public hub_test::HubWindow {
protected:
    void TearDown() override {
        (void)hub::setupWizard.unload();
        (void)hub::promptDialog.unload();
        (void)hub::copyMoveWindow.unload();
        (void)hub::searchWindow.unload();
        HubWindow::TearDown();
    }
    // Runs `open`, which shows `form` (modal or not), checks the form once it shows, then closes it.
    template <class F>
    void whileShown(forms::FormRef<F>& form, const std::string& name, const std::function<void()>& open) {
        bool ran = false;
        int turns = 0;
        std::function<void()> poll = [&] {
            if (!form.isLoaded() || !form->Visible()) {
                if (++turns < 1000) ft::post(poll);
                return;
            }
            legibility::checkWindow(*form, name);
            ran = true;
            (void)form.unload();
        };
        ft::post(poll);
        open();
        for (int i = 0; i < 1000 && !ran && turns < 1000; ++i) ft::settle();
        EXPECT_TRUE(ran) << name;
    }
};

TEST_F(HubWindows, MainWindowWholeAndAsItsStrip) {
    writeWindowsFile("C:\\Data\\README", "read me");
    writeWindowsFile("C:\\Data\\a long file name, with commas and blanks.txt", "x");
    // Counts of many digits in the status line.
    for (int i = 0; i < 120; ++i) {
        std::filesystem::create_directories(host("C:\\Data\\folder " + std::to_string(i)));
        writeWindowsFile("C:\\Data\\file " + std::to_string(i) + ".txt", "x");
    }
    std::filesystem::resize_file(host("C:\\Data\\README"), 3'000'000'000); // sparse: costs no disk
    showFolder("C:\\Data");
    legibility::checkWindow(window(), "torvane/main");
    window().Image8_MouseUp(forms::vbLeftButton, 0, 0, 0);
    legibility::checkWindow(window(), "torvane/main as its toolbar strip");
    // The strip's restore and close pictures show whole at their own size, inside the strip.
    hub::MainWindow& f = window();
    for (int i : {0, 1}) {
        const forms::Image& picture = f.Image16[i];
        EXPECT_TRUE(picture.Visible()) << i;
        EXPECT_GE(picture.Width(), forms::pixelsToTwips(picture.Picture().widthPixels())) << i;
        EXPECT_LE(picture.Left() + picture.Width(), f.Picture3.Width()) << i;
        EXPECT_LE(picture.Top() + picture.Height(), f.Picture3.Height()) << i;
    }
    EXPECT_LE(f.Frame5.Left() + f.Picture3.Left() + f.Picture3.Width(), f.ScaleWidth());
}

// The label list of one page with files of every size, from empty to a few gigabytes: each size
// column beside its icon, and a selected row.
TEST_F(HubWindows, LabelListWithEverySize) {
    const std::int64_t sizes[] = {0,       26,        342,        999,         9'999,        99'999,
                                  999'999, 9'999'999, 99'999'999, 999'999'999, 3'000'000'000};
    std::filesystem::create_directories(host("C:\\Sizes\\a folder"));
    for (const std::int64_t size : sizes) {
        const std::string name = "C:\\Sizes\\size " + std::to_string(size) + ".bin";
        writeWindowsFile(name, "");
        std::filesystem::resize_file(host(name), std::uintmax_t(size)); // sparse: costs no disk
    }
    showFolder("C:\\Sizes");
    legibility::checkWindow(window(), "torvane/main with every size");
    // Every size reads whole beside its icon: it begins with a digit (a small size too, never a
    // bare point that reads as a digit lost under the icon), right of the icon strip.
    hub::MainWindow& f = window();
    for (int i = 2; i <= int(std::size(sizes)) + 1; ++i) {
        const std::string caption = f.Label20[i].Caption();
        SCOPED_TRACE(caption);
        ASSERT_FALSE(caption.empty());
        EXPECT_TRUE(caption[0] >= '0' && caption[0] <= '9');
        const forms::PictureBox& strip = f.Picture7[0];
        EXPECT_GE(f.main.Left() + f.Label20[i].Left(),
                  strip.Left() + strip.Width()); // the strip lies on the form
    }
    ft::click(window().Label20[3]);
    legibility::checkWindow(window(), "torvane/main with a row selected");
}

// The merge panel over a listing with icons, its list holding parts of a posting.
TEST_F(HubWindows, MainWindowWithTheMergePanel) {
    for (int i = 1; i <= 30; ++i)
        writeWindowsFile("C:\\work\\holiday pictures part " + std::to_string(i) + ".txt", "x");
    showFolder("C:\\work");
    (void)hub::menuHolder.get();
    hub::postCommand(hub::Command::ShowMerge);
    ft::settle();
    for (int i = 1; i <= 3; ++i)
        window().List4.AddItem("holiday pictures part " + std::to_string(i) + ".txt");
    legibility::checkWindow(window(), "torvane/main with the merge panel");
}

TEST_F(HubWindows, SetupWizardAndItsPanels) {
    (void)hub::menuHolder.get();
    whileShown<hub::SetupWizard>(hub::setupWizard, "torvane/setup wizard",
                                 [] { hub::menuHolder->smen_Click(1); });
    // The skin and colour panels open from the wizard's Appearance options.
    bool skin = false, colour = false;
    ft::post([&] {
        ASSERT_TRUE(hub::setupWizard.isLoaded());
        ft::post([&] {
            if (hub::promptDialog.isLoaded())
                legibility::checkWindow(*hub::promptDialog, "torvane/skin panel");
            skin = true;
            (void)hub::promptDialog.unload();
        });
        ft::click(hub::setupWizard->Option3[3]);
    });
    hub::menuHolder->smen_Click(1);
    ft::post([&] {
        ASSERT_TRUE(hub::setupWizard.isLoaded());
        ft::post([&] {
            if (hub::copyMoveWindow.isLoaded())
                legibility::checkWindow(*hub::copyMoveWindow, "torvane/colour panel");
            colour = true;
            if (hub::copyMoveWindow.isLoaded()) ft::click(hub::copyMoveWindow->Command7);
        });
        ft::click(hub::setupWizard->Option3[2]);
    });
    hub::menuHolder->smen_Click(1);
    EXPECT_TRUE(skin && colour);
}

// The copy window as it copies: checked at its first file and in the pause after the last one,
// when the panel counts every file and its bar is full.
TEST_F(HubWindows, CopyWindowWhileItCopies) {
    useOwnTempFolder();
    writeWindowsFile("C:\\Data\\a long file name, with commas and blanks.txt", "x");
    writeWindowsFile("C:\\Data\\holiday picture.jpg", "y");
    std::filesystem::create_directories(host("C:\\Target folder"));
    showFolder("C:\\Data");
    (void)hub::menuHolder.get();
    EXPECT_TRUE(hub::copyMoveSetItems(
        {"C:\\Data\\a long file name, with commas and blanks.txt", "C:\\Data\\holiday picture.jpg"}));
    hub::copyMoveShow({.caption = "..to the c: drive",
                       .sourceFolder = "C:\\Data",
                       .destination = "C:\\Target folder",
                       .modal = false});
    for (int i = 0; i < 10000 && !hub::copyMoveWindow->prepared; ++i) ft::settle();
    ASSERT_TRUE(hub::copyMoveWindow->prepared);
    legibility::checkWindow(*hub::copyMoveWindow, "torvane/copy window");
    bool first = false, last = false;
    ft::post([&] {
        legibility::checkWindow(*hub::copyMoveWindow, "torvane/copy window copying");
        first = true;
    });
    // The closing pause is the first time the clock moves: a timer looks at the panel then.
    int timer = 0;
    timer = clock.startTimer(1, [&] {
        clock.stopTimer(timer);
        legibility::checkWindow(*hub::copyMoveWindow, "torvane/copy window done");
        EXPECT_EQ(hub::copyMoveWindow->Label8.Caption(), "2  of  2  done thus far");
        EXPECT_EQ(hub::copyMoveWindow->Label9.Caption(), "0  files remaining to copy");
        last = true;
    });
    hub::copyMoveWindow->command1_Click();
    EXPECT_TRUE(first);
    EXPECT_TRUE(last);
}

TEST_F(HubWindows, BackupPicker) {
    writeWindowsFile("C:\\work\\notes.txt", "n");
    showFolder("C:\\work");
    (void)hub::menuHolder.get();
    bool checked = false;
    std::function<void()> poll = [&] {
        if (!hub::copyMoveWindow.isLoaded() || !hub::copyMoveWindow->prepared) return ft::post(poll);
        legibility::checkWindow(*hub::copyMoveWindow, "torvane/backup picker");
        checked = true;
        hub::copyMoveWindow->Command3_Click();
    };
    ft::post(poll);
    hub::postCommand(hub::Command::Backup);
    for (int i = 0; i < 1000 && !checked; ++i) ft::settle();
    EXPECT_TRUE(checked);
}

TEST_F(HubWindows, SearchWindow) {
    (void)hub::menuHolder.get();
    whileShown<hub::SearchWindow>(hub::searchWindow, "torvane/find files",
                                  [] { hub::postCommand(hub::Command::FileSearch); });
    whileShown<hub::SearchWindow>(hub::searchWindow, "torvane/auto-add hyperlinks",
                                  [] { hub::menuHolder->smen_Click(9); });
}

TEST_F(HubWindows, PromptInItsFaces) {
    writeWindowsFile("C:\\Data\\README", "read me");
    showFolder("C:\\Data");
    whileShown<hub::PromptDialog>(hub::promptDialog, "torvane/prompt making a folder",
                                  [&] { window().makedir(); });
    // A long name with blanks and commas, selected in the listing.
    const std::string file = "holiday pictures, part one of the long summer.jpeg";
    writeWindowsFile("C:\\Data\\" + file, "x");
    selectEntry(file);
    whileShown<hub::PromptDialog>(hub::promptDialog, "torvane/prompt renaming a file",
                                  [&] { window().renameitem(); });
    selectEntry(file);
    whileShown<hub::PromptDialog>(hub::promptDialog, "torvane/prompt deleting files",
                                  [&] { window().delfiles(); });
    selectEntry("");
    whileShown<hub::PromptDialog>(hub::promptDialog, "torvane/prompt deleting with nothing selected",
                                  [&] { window().delfiles(); });
}

TEST_F(HubWindows, AboutBox) {
    (void)hub::menuHolder.get();
    bool ran = false;
    ft::post([&] {
        ASSERT_TRUE(common::aboutBox.isLoaded());
        legibility::checkWindow(*common::aboutBox, "torvane/about");
        ran = true;
        ft::click(common::aboutBox->Cmd_OK);
    });
    hub::menuHolder->hmen_Click(11);
    EXPECT_TRUE(ran);
}

} // namespace
