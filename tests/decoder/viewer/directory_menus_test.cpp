// The directory and help menus that the thumbnail panel and the picture windows share: the
// recent directories read as the File menu opens, choosing and clearing them from either
// window, changing and adding directories through the chooser, and the about box. The opened
// File menu is grabbed as a picture when QUELLION_SCREENSHOT_DIR names a folder.
#include "decoder/launcher/about_box.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/directory_menus.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/picture_window.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"

#include "tests/decoder/viewer/viewer_fixture.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace decoder::viewer;

namespace {

// Each test gets four small pictures in three folders of the test drive, with the
// recent-directories file at recentList. The tests write that file themselves, open a menu or
// click an item, then read the file back, so one click is checked in the window, in the current
// directory and on disk.
class DirectoryMenus : public viewer_test::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        // The parent folder is made before each picture is written. Making C:\pics a second time
        // for b.bmp is harmless, since create_directories accepts a folder that exists.
        for (const char* path : {"pics/a.bmp", "pics/b.bmp", "other/c.bmp", "third/d.bmp"}) {
            fs::create_directories(fs::path(driveC + "/" + path).parent_path());
            picture(driveC + "/" + path);
        }
        recentList = home + "/lastdirs.ini";
    }
    void TearDown() override {
        ViewerTest::TearDown();
        // The picture windows are reached through a function and do not belong to the fixture, so
        // they are cleared here to keep one test's windows out of the next.
        picWindows().clear();
    }
    // The panel showing C:\pics, opened through the chooser.
    void openPanel() {
        openDirectoryChooser();
        pictureFolderChooser->command1_Click();
        ASSERT_TRUE(thumbnailPanel.isLoaded());
        // A failed ASSERT leaves this helper but not the test that called it, which would run on
        // without the expected panel. These macros also need the helper to return void.
        ASSERT_EQ(list(thumbnailPanel->List2), std::vector<std::string>{"C:\\pics"});
    }
    // A list of 30 directories, first the given ones, then C:\dirN up to 30 lines.
    void writeRecentList(const std::vector<std::string>& first) {
        std::string text;
        for (const std::string& line : first) text += line + "\r\n";
        for (std::size_t i = first.size() + 1; i <= 30; ++i) text += "C:\\dir" + std::to_string(i) + "\r\n";
        writeFile(recentList, text);
    }
    std::vector<std::string> recentLines() {
        std::vector<std::string> lines;
        const std::string text = readFile(recentList);
        // A line counts when it ends in CR LF, and text after the last pair is left out. With
        // "a\r\nb\r\n" the ends are found at 1 and 4, at moves to 3 and then 6, and the next
        // search stops the loop.
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    static std::string screenshot(const char* name) {
        // Without the variable the path is empty, and the menu test then runs the same checks with
        // no picture asked for.
        const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR");
        return folder ? std::string(folder) + "/" + name + ".png" : std::string();
    }

    std::string recentList;
};

// The file holds 30 lines but the submenu has room for 15, and it is written after the panel is
// open, so the captions can come only from a read made when the menu opens.
TEST_F(DirectoryMenus, ThePanelsFileMenuShowsTheFirstFifteenRecentDirectoriesAsItOpens) {
    openPanel();
    // The second line has words before its drive letter. The menu is expected to drop them and
    // show D:\photos.
    writeRecentList({"C:\\Pictures\\Holiday", "junk D:\\photos"});
    EXPECT_EQ(forms::testing::menuBarCaptions(*viewerFrame),
              (std::vector<std::string>{"File", "&View", "&Favorites", "Help"}));
    EXPECT_EQ(forms::testing::openMenu(*viewerFrame, {"File"}),
              (std::vector<std::string>{"Change the directory of pictures to open",
                                        "Add another directory to the left preview window", "-",
                                        "Recently opened directories", "-",
                                        "Show files of current directory in left window",
                                        "Show a Favorites Pictures List in the left window", "-", "E&xit"}));
    std::vector<std::string> expected{"C:\\Pictures\\Holiday", "D:\\photos"};
    // Two given lines and C:\dir3 to C:\dir15 make the 15 directories.
    for (int i = 3; i <= 15; ++i) expected.push_back("C:\\dir" + std::to_string(i));
    // These two follow the directories at indexes 15 and 16 of lastf, which is why the clear item
    // is clicked as lastf[16].
    expected.insert(expected.end(), {"-", "Clear last opened directories list"});
    EXPECT_EQ(forms::testing::openMenu(*viewerFrame, {"File", "Recently opened directories"},
                                       screenshot("viewer-panel-file-menu")),
              expected);
    // Only the about box is offered under Help.
    EXPECT_EQ(forms::testing::openMenu(*viewerFrame, {"Help"}), std::vector<std::string>{"About..."});

    // Read again at each opening: clearing shows 15 empty items.
    thumbnailPanel->lastf[16].Click();
    EXPECT_FALSE(fs::exists(recentList));
    // The parentheses ask for 15 empty strings. The items stay in the menu with no caption, so the
    // clear item keeps its index.
    std::vector<std::string> cleared(15);
    cleared.insert(cleared.end(), {"-", "Clear last opened directories list"});
    EXPECT_EQ(forms::testing::openMenu(*viewerFrame, {"File", "Recently opened directories"}), cleared);
    thumbnailPanel->lastf[16].Click(); // no list: nothing happens
    EXPECT_FALSE(fs::exists(recentList));
}

// Choosing a directory has effects in several places: temporary files, current directory, the
// panel's lists and the recent list. The three parts take a directory that exists, one that is
// gone and an empty item.
TEST_F(DirectoryMenus, ARecentDirectoryFromThePanelRefillsItAndGoesToTheTopOfTheList) {
    openPanel();
    // The directory to choose is second and in another letter case than on disk, so the test shows
    // both the move to the top and a match that ignores case.
    writeRecentList({"C:\\dir1", "c:\\OTHER", "C:\\gone"});
    thumbnailPanel->fu.Click();
    ASSERT_EQ(thumbnailPanel->lastf[1].Caption(), "c:\\OTHER");
    // The file is put on disk and named in the frame's List1, with thumbMode set, before the
    // click. Its absence afterwards proves the clean-up ran.
    writeFile(home + "/temp/p1.bmp", "x");
    viewerFrame->List1.AddItem("p1.bmp");
    program.session.thumbMode = 1;

    thumbnailPanel->lastf[1].Click();
    EXPECT_FALSE(fs::exists(home + "/temp/p1.bmp")); // the temporary files went first
    const std::string other = sys::CurDir();
    // Letter case is ignored here, and the current directory as reported is then used for the
    // exact comparisons below.
    EXPECT_EQ(sys::lowerAscii(other), "c:\\other");
    EXPECT_EQ(list(thumbnailPanel->List2), std::vector<std::string>{other});
    EXPECT_EQ(list(thumbnailPanel->List3), std::vector<std::string>{other + "\\c.bmp"});
    EXPECT_EQ(thumbnailPanel->File1.Path(), other);
    std::vector<std::string> lines = recentLines();
    // The first 20 old lines are C:\dir1, c:\OTHER, C:\gone and C:\dir4 to C:\dir20. Taking out
    // c:\OTHER leaves 19, and the chosen directory on top makes 20.
    ASSERT_EQ(lines.size(), 20u); // the chosen one, then the first 20 old ones without it
    EXPECT_EQ(lines[0], other);
    EXPECT_EQ(lines[1], "C:\\dir1");
    EXPECT_EQ(lines[2], "C:\\gone");
    EXPECT_EQ(lines[19], "C:\\dir20");

    // A directory that is gone leaves the current directory and the panel's pictures; the list
    // is still rewritten with the current directory on top (21 lines, as it was not there).
    writeRecentList({"C:\\gone"});
    thumbnailPanel->fu.Click();
    ASSERT_EQ(thumbnailPanel->lastf[0].Caption(), "C:\\gone");
    thumbnailPanel->lastf[0].Click();
    EXPECT_EQ(sys::CurDir(), other);
    EXPECT_EQ(list(thumbnailPanel->List3), std::vector<std::string>{other + "\\c.bmp"});
    lines = recentLines();
    // Here the first 20 old lines, C:\gone and C:\dir2 to C:\dir20, do not hold the current
    // directory, so none drops out and the new top line makes 21.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], other);
    EXPECT_EQ(lines[1], "C:\\gone");
    EXPECT_EQ(lines[20], "C:\\dir20");

    // An empty item (none past the list's end) changes nothing either.
    writeFile(recentList, "C:\\pics\r\n");
    thumbnailPanel->fu.Click();
    thumbnailPanel->lastf[5].Click();
    EXPECT_EQ(sys::CurDir(), other);
    // The file is rewritten even for an empty item: the current directory goes in front of the
    // single old line.
    EXPECT_EQ(recentLines(), (std::vector<std::string>{other, "C:\\pics"}));
}

// From a picture window the panel is closed and loaded anew, where the panel's own menu refills
// the one that is open. The Tag tells the two apart.
TEST_F(DirectoryMenus, ARecentDirectoryFromAPictureWindowLoadsThePanelAgain) {
    openPanel();
    writeRecentList({"C:\\third"});
    PictureWindow& window =
        openPictureWindow({.path = "C:\\pics\\a.bmp", .name = "a.bmp", .folder = "C:\\pics"});
    window.fmen.Click();
    EXPECT_EQ(window.lastf[0].Caption(), "C:\\third");
    // The separator sits at index 15 as in the panel, so index 16 clears the list here too.
    EXPECT_EQ(window.lastf[15].Caption(), "-");
    writeFile(home + "/temp/p1.bmp", "x");
    viewerFrame->List1.AddItem("p1.bmp");
    program.session.thumbMode = 1;
    thumbnailPanel->Tag("the panel before"); // a new panel starts without it

    window.lastf[0].Click();
    // The checks wait for settle(), so they do not rely on the new panel being complete when Click
    // returns.
    forms::testing::settle();
    ASSERT_TRUE(thumbnailPanel.isLoaded());
    EXPECT_EQ(thumbnailPanel->Tag(), "");            // a new panel
    EXPECT_FALSE(fs::exists(home + "/temp/p1.bmp")); // its close cleared them
    EXPECT_EQ(program.session.thumbMode, 0);
    EXPECT_EQ(sys::CurDir(), "C:\\third");
    EXPECT_EQ(list(thumbnailPanel->List3), std::vector<std::string>{"C:\\third\\d.bmp"});
    // C:\third was already the first of the 20 lines kept, so moving it to the top leaves the
    // count at 20.
    EXPECT_EQ(recentLines().size(), 20u);
    EXPECT_EQ(recentLines()[0], "C:\\third");

    window.lastf[16].Click();
    EXPECT_FALSE(fs::exists(recentList));
}

TEST_F(DirectoryMenus, ChangingTheDirectoryBringsUpAnEmptyChooserAndClosesThePanel) {
    // Both origins must end the same way, so they share one body. A round has to leave no panel
    // and C:\pics as the current directory for the next.
    for (MenuWindow from : {MenuWindow::Panel, MenuWindow::PictureWindow}) {
        openPanel();
        // This entry must be gone when the chooser comes up again, which shows that its list does
        // not carry over.
        pictureFolderChooser->List1.AddItem("C:\\left over");
        // The panel goes through its menu item. No picture window is open in this test, so the
        // other origin calls the shared function directly.
        if (from == MenuWindow::Panel)
            thumbnailPanel->sledir.Click();
        else
            changeDirectoryOfPictures(from);
        forms::testing::settle();
        EXPECT_FALSE(thumbnailPanel.isLoaded());
        ASSERT_TRUE(pictureFolderChooser.isLoaded());
        EXPECT_TRUE(pictureFolderChooser->Visible());
        EXPECT_EQ(pictureFolderChooser->List1.ListCount(), 0);
        EXPECT_EQ(pictureFolderChooser->Caption(), "Select a new directory of pictures to open");
        // The directory opened then replaces the panel's.
        ASSERT_TRUE(sys::ChDir("C:\\other"));
        (void)pictureFolderChooser->Dir1.Path("C:\\other");
        pictureFolderChooser->command1_Click();
        ASSERT_TRUE(thumbnailPanel.isLoaded());
        EXPECT_EQ(list(thumbnailPanel->List2), std::vector<std::string>{"C:\\other"});
        // openPanel insists on a panel showing C:\pics, so the current directory is put back and
        // the panel closed before the next round.
        ASSERT_TRUE(sys::ChDir("C:\\pics"));
        (void)thumbnailPanel.unload();
    }
}

// The chooser's List1 carries the directories already shown, and its button adds the one selected
// in Dir1 after them. The test goes through that twice, growing the panel from two directories to
// three.
TEST_F(DirectoryMenus, AnotherDirectoryIsAddedAfterThoseThePanelShows) {
    openDirectoryChooser();
    pictureFolderChooser->List1.AddItem("C:\\other");
    pictureFolderChooser->command1_Click(); // C:\other and C:\pics
    ASSERT_EQ(list(thumbnailPanel->List2), (std::vector<std::string>{"C:\\other", "C:\\pics"}));

    // The answer is queued before the click because the message comes up while the click is being
    // handled.
    dialogs.expectMessage("   Using this option you can have more than one directory of pictures in the left "
                          "picture preview window at the same time.");
    thumbnailPanel->adir.Click();
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbOKOnly);
    ASSERT_TRUE(pictureFolderChooser.isLoaded());
    EXPECT_EQ(pictureFolderChooser->Caption(),
              "Open an additional directory of pictures in the preview window");
    // The chooser starts with the panel's directories in the panel's order. Losing them here would
    // replace the panel's content instead of adding to it.
    EXPECT_EQ(list(pictureFolderChooser->List1), (std::vector<std::string>{"C:\\other", "C:\\pics"}));

    (void)pictureFolderChooser->Dir1.Path("C:\\third");
    pictureFolderChooser->command1_Click();
    ASSERT_TRUE(thumbnailPanel.isLoaded());
    EXPECT_EQ(list(thumbnailPanel->List2), (std::vector<std::string>{"C:\\other", "C:\\pics", "C:\\third"}));
    // Pictures follow the order of their directories, so the new directory's picture comes last.
    EXPECT_EQ(list(thumbnailPanel->List3), (std::vector<std::string>{"C:\\other\\c.bmp", "C:\\pics\\a.bmp",
                                                                     "C:\\pics\\b.bmp", "C:\\third\\d.bmp"}));

    // Without a panel the chooser starts with an empty list.
    (void)thumbnailPanel.unload();
    (void)pictureFolderChooser.unload();
    // A piece of the message is enough to match it. The full text is checked above.
    dialogs.expectMessage("Using this option");
    addAnotherDirectory();
    EXPECT_EQ(pictureFolderChooser->List1.ListCount(), 0);
}

TEST_F(DirectoryMenus, AboutShowsTheAboutBoxWithoutWaiting) {
    openPanel();
    thumbnailPanel->hlp[kAboutItem].Click();
    // This line is reached with the box still open, which a box that waited for its closing would
    // not allow.
    ASSERT_TRUE(decoder::aboutBox.isLoaded());
    EXPECT_TRUE(decoder::aboutBox->Visible());
    (void)decoder::aboutBox.unload();
    // The item cannot be picked from the menu, so its handler is called directly. The box was
    // unloaded first, so a wrong opening would show.
    helpItemChosen(1); // the hidden help item does nothing
    EXPECT_FALSE(decoder::aboutBox.isLoaded());
}

} // namespace
