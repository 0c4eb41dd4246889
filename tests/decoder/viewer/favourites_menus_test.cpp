// The Favorites menus of the panel and the picture windows, adding a window's picture to the
// current list, the panel popup's remove and delete, and the hand-overs of the current list to
// the picture-book wizard. The panel's Favorites menu is grabbed as a picture when
// QUELLION_SCREENSHOT_DIR names a folder.
#include "common/path_parts.h"
#include "decoder/books/favourite_lists_window.h"
#include "decoder/books/picture_book_wizard.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/picture_window.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"

#include "tests/decoder/viewer/viewer_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace decoder::viewer;
using decoder::bookWizard;
using decoder::favouriteListsWindow;

namespace {

// Order matters, as the tests click these items by number and the numbers start at 1: entry n here
// is item n + 1. The HTX copy at position 2 is item 3, the PICS copy at position 4 is item 5, and
// the separators take numbers too.
const std::vector<std::string> kFavouritesItems{
    "Select, edit, delete, or create a new Favorites Pictures List / Photo Album",
    "-",
    "Copy all pictures of current Favorite Pictures List to a single HTX Photo Album file",
    "Copy all pictures of current Favorite Pictures List to a new or different directory",
    "Copy all pictures of current Favorite Pictures List to a single PICS group of photos file",
    "-",
    "What Favorite Pictures Lists, Favorite Pictures Album files, and HTX Photo Albums are"};

// The test answers the panel's popup by caption, so both texts must match the menu's wording
// exactly.
constexpr const char* kRemoveItem = "Remove this picture from the current Favorite Pictures List";
constexpr const char* kDeleteItem = "Delete this picture from the current directory";

// The tests share one folder of three pictures and the path of the default list. SetUp does not
// create that list, since having no list is a case of its own: a test that needs one writes it
// first.
class FavouritesMenus : public viewer_test::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        attachFrame();
        // B.bmp has a capital letter so that paths differing only in case can be tried against it.
        for (const char* name : {"a.bmp", "B.bmp", "c.bmp"}) picture(driveC + "/pics/" + name);
        listFile = home + "/default.fpl";
    }
    void TearDown() override {
        ViewerTest::TearDown();
        picWindows().clear();
    }
    // The panel showing C:\pics, opened through the chooser.
    ThumbnailPanel& openPanel() {
        openDirectoryChooser();
        pictureFolderChooser->command1_Click();
        // The reference holds while the panel stays loaded. After a step that closes the panel,
        // ask thumbnailPanel instead.
        return *thumbnailPanel;
    }
    // The folder is passed apart from the path because a window can have a picture and no folder,
    // as one opened from a favourites list does.
    static PictureWindow& open(const std::string& path, const std::string& folder) {
        return openPictureWindow(
            {.path = path, .name = common::splitPath(path).name, .folder = folder, .opener = Opener::Panel});
    }
    // The right button on the panel's first slot, the popup answered with an item.
    void popupOnFirstSlot(ThumbnailPanel& panel, const std::string& item) {
        // The choice is queued first, since the popup is answered inside the mouse call. Slot 0 is
        // the first picture and button 2 the right button.
        dialogs.expectPopup(item);
        panel.Image7_MouseUp(0, 2, 0, 0, 0);
    }

    std::string listFile;
};

TEST_F(FavouritesMenus, BothWindowsCarryTheItemsAndTheListsItemClosesOnlyThePanel) {
    ThumbnailPanel& panel = openPanel();
    EXPECT_EQ(forms::testing::openMenu(*viewerFrame, {"&Favorites"},
                                       [] {
                                           // The lambda runs on the spot to give openMenu its file
                                           // name, or an empty string when the variable is not
                                           // set.
                                           const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR");
                                           return folder ? std::string(folder) +
                                                               "/viewer-panel-favorites-menu.png"
                                                         : std::string();
                                       }()),
              kFavouritesItems);

    // From a picture window the panel stays.
    PictureWindow& w = open("C:\\pics\\a.bmp", "C:\\pics");
    // The window's menu has two more entries in front, but they do not shift the numbering: the
    // add item is addcur, and favmen[1] is still the lists item.
    std::vector<std::string> windowItems{"Add this picture to current Favorites list", "-"};
    windowItems.insert(windowItems.end(), kFavouritesItems.begin(), kFavouritesItems.end());
    // The frame now carries the picture window's menu, whose caption has no ampersand, unlike the
    // panel's "&Favorites".
    EXPECT_EQ(forms::testing::openMenu(*viewerFrame, {"Favorites"}), windowItems);
    w.favmen[1].Click();
    // The same lists window serves for editing and for copying, and the caption tells which of the
    // two was asked for.
    EXPECT_EQ(favouriteListsWindow->Caption(), decoder::FavouriteListsWindow::kListsCaption);
    EXPECT_TRUE(thumbnailPanel.isLoaded());
    (void)favouriteListsWindow.unload();

    // From the panel the panel goes before the lists window shows.
    panel.fvmn[1].Click();
    EXPECT_FALSE(thumbnailPanel.isLoaded());
    EXPECT_TRUE(favouriteListsWindow->Visible());

    (void)favouriteListsWindow.unload();
    // The picture window outlived the panel, so its menu can still be used here.
    w.favmen[4].Click();
    EXPECT_EQ(favouriteListsWindow->Caption(), decoder::FavouriteListsWindow::kCopyCaption);

    // The help item shows four messages one after another. They are queued in that order, each
    // known by its opening words.
    dialogs.expectMessage("Favorite Picture Lists are pictures grouped together")
        .expectMessage("The Left Picture Preview window in the picture viewer")
        .expectMessage("Favorite Pictures Album files (.PICS files)")
        .expectMessage("HTX files are mentioned a lot");
    w.favmen[7].Click();
}

TEST_F(FavouritesMenus, AddingAPictureFromItsWindow) {
    // One row is one add: the list before, the way the add is asked for, and the list and message
    // expected after it.
    struct Case {
        const char* picture;
        const char* folder;     // the window's directory label
        const char* listBefore; // nullptr: no list yet
        bool fromPopup;
        const char* listAfter;
        const char* message; // "" for none
    };
    // The folder decides whether a picture is added: the last row has a full path but an empty
    // folder and leaves no list. In the drive root row, "C:\" already ends in a backslash, so the
    // line must be C:\one.bmp with no second one.
    const Case cases[] = {
        // The first add creates the default list.
        {"C:\\pics\\a.bmp", "C:\\pics", nullptr, false, "C:\\pics\\a.bmp\r\n", ""},
        // The popup's first item adds the same way, after the lines there.
        {"C:\\pics\\a.bmp", "C:\\pics", "C:\\x.jpg\r\n", true, "C:\\x.jpg\r\nC:\\pics\\a.bmp\r\n", ""},
        // A drive root gets one backslash.
        {"C:\\one.bmp", "C:\\", "", false, "C:\\one.bmp\r\n", ""},
        // Already there in another letter case: told, the list untouched.
        {"C:\\pics\\B.bmp", "C:\\pics", "c:\\PICS\\b.BMP\r\n", false, "c:\\PICS\\b.BMP\r\n",
         "C:\\pics\\B.bmp is already on the Favorite Pictures list."},
        // A window opened from a favourites list has no directory: nothing happens.
        {"C:\\pics\\c.bmp", "", nullptr, true, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + std::string(" in ") + c.folder);
        // Removing a file that is not there is no error, so the first round needs no special care.
        // Without this a row would inherit the list of the row before.
        fs::remove(listFile);
        // A null pointer means no file at all, while an empty string writes an empty list. The
        // drive root row starts from such an empty file.
        if (c.listBefore) writeFile(listFile, c.listBefore);
        PictureWindow& w = open(c.picture, c.folder);
        if (*c.message) dialogs.expectMessage(c.message);
        if (c.fromPopup) {
            dialogs.expectPopup("Add this picture to current Favorites list");
            w.Image1_MouseUp(2, 0, 0, 0);
        } else {
            w.addcur.Click();
        }
        // A null listAfter asks for more than an empty list: no file may have been created.
        if (c.listAfter)
            EXPECT_EQ(readFile(listFile), c.listAfter);
        else
            EXPECT_FALSE(fs::exists(listFile));
        // The window is closed so that the next row opens its own with its own folder.
        forms::Unload(w);
    }
}

// The picture is on the list twice, in two letter cases, and one removal must take both. The other
// two lines keep their order and spelling.
TEST_F(FavouritesMenus, RemoveTakesEveryCopyOffTheListAndReloadsThePanel) {
    writeFile(listFile, "C:\\pics\\a.bmp\r\nC:\\pics\\c.bmp\r\nC:\\PICS\\A.BMP\r\nC:\\Pics\\B.bmp\r\n");
    ThumbnailPanel& panel = openPanel();
    // This switches the panel from the folder to the favourites list. The count of 4 shows that a
    // repeated picture is listed again and not merged.
    panel.Label1_Click(1);
    ASSERT_EQ(panel.List1.ListCount(), 4);
    popupOnFirstSlot(panel, kRemoveItem);
    EXPECT_EQ(readFile(listFile), "C:\\pics\\c.bmp\r\nC:\\Pics\\B.bmp\r\n");
    EXPECT_EQ(list(panel.List1), (std::vector<std::string>{"C:\\pics\\c.bmp", "C:\\Pics\\B.bmp"}));
    EXPECT_TRUE(fs::exists(driveC + "/pics/a.bmp")) << "the picture file stays";
}

// The file is asked about three times: refused, agreed to, and agreed to when it is already gone
// from the disk.
TEST_F(FavouritesMenus, DeleteAsksWithTheStopSignAndNoAsDefault) {
    ThumbnailPanel& panel = openPanel();
    ASSERT_EQ(panel.List3.ListCount(), 3);
    const std::string question =
        "Are you sure you wish to delete the file called C:\\pics\\a.bmp? If you do you will not be able to "
        "bring it back.";

    const auto rightClick = [&panel] { panel.Image7_MouseUp(0, 2, 0, 0, 0); };
    // Popup and question are queued in the order they appear. The No must leave the file in place,
    // as the check on disk shows.
    dialogs.expectPopup(kDeleteItem).expectMessage(question, forms::vbNo);
    rightClick();
    // The second button of a Yes/No box is No, so pressing Enter without reading deletes nothing.
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo | forms::vbCritical | forms::vbDefaultButton2);
    EXPECT_TRUE(fs::exists(driveC + "/pics/a.bmp"));

    dialogs.expectPopup(kDeleteItem).expectMessage(question, forms::vbYes);
    rightClick();
    EXPECT_FALSE(fs::exists(driveC + "/pics/a.bmp"));
    // The panel reloads after the deletion, going from three pictures to two, which moves B.bmp
    // into the first slot for the next step.
    EXPECT_EQ(panel.List3.ListCount(), 2);

    // A file gone meanwhile: the system's reason, the panel as it was.
    fs::remove(driveC + "/pics/B.bmp");
    dialogs.expectPopup(kDeleteItem)
        .expectMessage("Are you sure", forms::vbYes)
        .expectMessage("File not found");
    rightClick();
    // The count stays at 2 although one file is missing, because a failed deletion does not reload
    // the panel.
    EXPECT_EQ(panel.List3.ListCount(), 2);
}

TEST_F(FavouritesMenus, TheListIsHandedToTheWizardAsABookOrAPicsFile) {
    struct Case {
        int item;
        const char* caption;
    };
    // The item numbers are those of the Favorites menu. Both items open the same wizard, and the
    // caption shows which kind of file it will make.
    const Case cases[] = {{3, "HTX  Picture Book / Photo Album Maker"},
                          {5, "PICS Multiple Picture File Maker"}};
    PictureWindow& w = open("C:\\pics\\a.bmp", "C:\\pics");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Four lines become three entries: the blank one is skipped, a name without a folder is
        // kept as it is, and the quotes come off the last one while its comma stays inside the
        // path.
        writeFile(listFile, "C:\\pics\\a.bmp\r\n\r\nb.jpg\r\n\"D:\\x, y\\c.gif\"\r\n");
        w.favmen[c.item].Click();
        ASSERT_TRUE(bookWizard.isLoaded());
        EXPECT_TRUE(bookWizard->Visible());
        EXPECT_EQ(bookWizard->Caption(), c.caption);
        EXPECT_EQ(list(bookWizard->List1),
                  (std::vector<std::string>{"C:\\pics\\a.bmp", "b.jpg", "D:\\x, y\\c.gif"}));
        // List2 runs beside List1, holding the bare file name for the entry at the same position.
        EXPECT_EQ(list(bookWizard->List2), (std::vector<std::string>{"a.bmp", "b.jpg", "c.gif"}));
        EXPECT_TRUE(bookWizard->Command4.Enabled());
        (void)bookWizard.unload();

        // No list: the wizard as designed, nothing chosen.
        fs::remove(listFile);
        // The wizard was just unloaded, so this reads the button from a new one that nothing has
        // filled. It is unloaded again so that the click below also starts from a new wizard.
        const bool designedNext = bookWizard->Command4.Enabled();
        (void)bookWizard.unload();
        w.favmen[c.item].Click();
        // The caption is set even when there is no list to hand over.
        EXPECT_EQ(bookWizard->Caption(), c.caption);
        EXPECT_EQ(bookWizard->List1.ListCount(), 0);
        EXPECT_EQ(bookWizard->List2.ListCount(), 0);
        EXPECT_EQ(bookWizard->Command4.Enabled(), designedNext);
        (void)bookWizard.unload();
    }
}

} // namespace
