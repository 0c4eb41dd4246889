// A favourites list used from start to end as a user does: made in the lists window, filled from
// picture windows of two folders, shown in the panel, one picture taken off, copied into a new
// folder, and made into a PICS file and a picture book by the wizard.
#include "decoder/books/favourite_lists_window.h"
#include "decoder/books/pics_reader.h"
#include "decoder/books/picture_book_wizard.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/program_calls.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/picture_window.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"

#include "tests/decoder/viewer/viewer_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace decoder::viewer;
using decoder::bookWizard;
using decoder::favouriteListsWindow;
using forms::testing::click;
using forms::testing::typeText;

namespace {

class NoMessages : public decoder::books::BookMessages {
public:
    void message(const std::string& text) override { ADD_FAILURE() << text; }
};

class FavouritesJourney : public viewer_test::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        program.calls = &calls;
        attachFrame();
        fs::create_directories(driveC + "/other");
        for (const char* path : {"/pics/a.bmp", "/pics/b.bmp", "/other/c.bmp"}) picture(driveC + path);
    }
    void TearDown() override {
        if (bookWizard.isLoaded()) forms::Unload(*bookWizard);
        ViewerTest::TearDown();
        picWindows().clear();
    }
    static PictureWindow& open(const std::string& folder, const std::string& name) {
        return openPictureWindow(
            {.path = folder + "\\" + name, .name = name, .folder = folder, .opener = Opener::Panel});
    }
    static void selectList(const std::string& name) {
        for (int i = 0; i < favouriteListsWindow->List1.ListCount(); ++i)
            if (favouriteListsWindow->List1.List(i) == name) favouriteListsWindow->List1.ListIndex(i);
    }
    std::string heading() { return bookWizard->Label4[0].Caption(); }
    // Every picture of "Original order:" dropped onto "New Order:" in its order.
    void keepTheOrder() {
        for (int i = 0; i < bookWizard->List3.ListCount(); ++i) {
            for (int j = 0; j < bookWizard->List3.ListCount(); ++j) bookWizard->List3.Selected(j, j == i);
            bookWizard->List4.DragDrop(&bookWizard->List3, 0, 0);
        }
    }

    decoder::ProgramCalls calls;
};

TEST_F(FavouritesJourney, AListFromTwoFoldersBecomesACopyAPicsFileAndABook) {
    // A new list, made current by a click.
    openDirectoryChooser();
    pictureFolderChooser->command1_Click(); // the panel on C:\pics
    thumbnailPanel->fvmn[1].Click();
    dialogs.expectInput("Enter a name for the new Favorite Pictures List", "holiday");
    click(favouriteListsWindow->Command6);
    selectList("holiday");
    EXPECT_EQ(program.session.favouritesListPath, viewer_test::kHome + "\\holiday.fpl");
    (void)favouriteListsWindow.unload();

    // Pictures of two folders added from their windows; one twice is told.
    for (auto [folder, name] :
         {std::pair{"C:\\pics", "a.bmp"}, {"C:\\pics", "b.bmp"}, {"C:\\other", "c.bmp"}})
        open(folder, name).addcur.Click();
    dialogs.expectMessage("C:\\pics\\a.bmp is already on the Favorite Pictures list.");
    picWindows()[1]->addcur.Click();
    EXPECT_EQ(readFile(home + "/holiday.fpl"), "C:\\pics\\a.bmp\r\nC:\\pics\\b.bmp\r\nC:\\other\\c.bmp\r\n");

    // Shown in the panel from the lists window, and one picture taken off there.
    picWindows()[1]->favmen[1].Click();
    selectList("holiday");
    EXPECT_EQ(favouriteListsWindow->Label4.Caption(), "3 pictures on the list");
    favouriteListsWindow->List1_DblClick();
    ASSERT_TRUE(thumbnailPanel->favouritesSelected());
    ASSERT_EQ(list(thumbnailPanel->List1),
              (std::vector<std::string>{"C:\\pics\\a.bmp", "C:\\pics\\b.bmp", "C:\\other\\c.bmp"}));
    dialogs.expectPopup("Remove this picture from the current Favorite Pictures List");
    thumbnailPanel->Image7_MouseUp(1, 2, 0, 0, 0);
    EXPECT_EQ(list(thumbnailPanel->List1), (std::vector<std::string>{"C:\\pics\\a.bmp", "C:\\other\\c.bmp"}));

    // Copied into a new folder.
    picWindows()[1]->favmen[4].Click();
    ASSERT_TRUE(favouriteListsWindow->Dir1.Path("C:\\"));
    dialogs.expectInput("What would you like to call the new directory to create in c:\\?", "Album");
    click(favouriteListsWindow->Command10);
    click(favouriteListsWindow->Command1);
    EXPECT_EQ(readFile(driveC + "/Album/a.bmp"), readFile(driveC + "/pics/a.bmp"));
    EXPECT_EQ(readFile(driveC + "/Album/c.bmp"), readFile(driveC + "/other/c.bmp"));
    EXPECT_FALSE(fs::exists(driveC + "/Album/b.bmp"));

    // A PICS file.
    picWindows()[1]->favmen[5].Click();
    click(bookWizard->Command1);
    click(bookWizard->Command4);
    EXPECT_EQ(heading(), "Step Two - Setting the pictures order");
    keepTheOrder();
    click(bookWizard->Command4);
    EXPECT_EQ(heading(), "Step Three - Creating the PICS file");
    typeText(bookWizard->Text5, "holiday");
    dialogs.expectMessage("Done.");
    click(bookWizard->Command4);
    ASSERT_FALSE(bookWizard.isLoaded());
    NoMessages messages;
    const decoder::books::PicsReadOutcome back = decoder::books::readPicsFile(
        program.session.suiteRoot + "\\zip-htx directory\\holiday.pics", "C:\\readback", messages);
    ASSERT_EQ(back.result, decoder::books::PicsReadResult::Read);
    EXPECT_EQ(back.names, (std::vector<std::string>{"a.bmp", "c.bmp"}));
    // The new file closed the viewer with its picture windows.
    EXPECT_FALSE(viewerFrame.isLoaded());
    EXPECT_FALSE(picWindows()[1].isLoaded());

    // A picture book, from a picture window opened anew.
    open("C:\\pics", "a.bmp").favmen[3].Click();
    click(bookWizard->Command1);
    click(bookWizard->Command4); // the letter style as it is
    click(bookWizard->Command4);
    EXPECT_EQ(heading(), "Step Three - Adding Titles and Captions");
    typeText(bookWizard->Text2, "The cat");
    click(bookWizard->Command15);
    typeText(bookWizard->Text2, "The other cat");
    click(bookWizard->Command4);
    keepTheOrder();
    click(bookWizard->Command4);
    EXPECT_EQ(heading(), "Step Five - Creating the HTX / HTML files");
    typeText(bookWizard->Text5, "holiday");
    dialogs.expectMessage("Done.");
    click(bookWizard->Command4);
    EXPECT_FALSE(bookWizard.isLoaded());
    EXPECT_TRUE(fs::exists(driveC + "/Program Files/Torvane 2009/zip-htx directory/holiday.htx"));
}

} // namespace
