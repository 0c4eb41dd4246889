// The main window lists a fixture folder in each view: captions of the label list and the
// picture grid, the listing's rows and their order, counts and totals, paging and sorting, the
// thumbnail cache.
#include "hub/browser/icon_keys.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/splash_window.h"

#include "platform/forms/picture_thumbnail.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/view_input.h"
#include "platform/system/current_dir.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class BrowserWindow : public hub_test::FreshHub {
protected:
    void SetUp() override {
        FreshHub::SetUp();
        fs::create_directories(driveC + "/fixture");
    }

    hub::MainWindow& start() {
        hub::MainWindow& f = startAndHandOver();
        // Going to a folder goes through the directory box.
        EXPECT_TRUE(f.dirOpenSave.Path("C:\\fixture"));
        EXPECT_EQ(sys::CurDir(), "C:\\fixture");
        return f;
    }

    void file(const std::string& name, std::size_t length) {
        writeFile(driveC + "/fixture/" + name, std::string(length, 'x'));
    }

    // A small folder with one of each kind the views treat apart.
    void kinds() {
        fs::create_directories(driveC + "/fixture/Pictures");
        fs::create_directories(driveC + "/Inbox");
        file("empty.txt", 0);
        file("notes.txt", 999);
        file("photo.holiday.jpg", 1234567);
        file("copies.cbl", 10);
        file("album.pics", 2000);
        writeFile(driveC + "/fixture/inbox.hyp", "rt$\\Inbox\\^My inbox\r\n");
    }

    void screenshot(hub::MainWindow& f, const std::string& view) {
        if (const char* dir = std::getenv("HUB_BROWSER_SCREENSHOTS")) {
            forms::testing::settle();
            forms::testing::grabPng(f, std::string(dir) + "/" + view + ".png");
        }
    }
};

TEST_F(BrowserWindow, LabelListShowsEveryKindOfEntry) {
    kinds();
    hub::MainWindow& f = start();
    f.vuefmt(1);
    screenshot(f, "labels");

    EXPECT_EQ(listingNames(f),
              (std::vector<std::string>{"\\Pictures", "album.pics", "copies.cbl", "empty.txt", "inbox.hyp",
                                        "notes.txt", "photo.holiday.jpg"}));
    EXPECT_EQ(f.Label41.Caption(), "1 directory");
    EXPECT_EQ(f.Label60.Caption(), "6 files");
    EXPECT_EQ(f.Label4.Caption(), "1,237,597");
    EXPECT_EQ(f.lblo.Text(), "C:\\fixture");

    const std::vector<std::string> captions = {
        "       \\Pictures", "2      album.pics", "0.0    copies.cbl",       "0.0    empty.txt",
        " <>    My inbox",   "0.9    notes.txt",  "1234   photo.holiday.jpg"};
    for (int p = 1; p <= 7; ++p) {
        EXPECT_EQ(f.Label20[p].Caption(), captions[static_cast<std::size_t>(p - 1)]) << p;
        EXPECT_TRUE(f.Label20[p].Visible()) << p;
        EXPECT_EQ(f.Label20[p].BackStyle(), forms::vbTransparent);
        EXPECT_TRUE(f.Image10[p].Visible()) << p;
    }
    EXPECT_FALSE(f.Label20[8].Visible());
    EXPECT_EQ(f.Label20[8].Caption(), "");
    // Stock pictures for multi-picture files and copy lists.
    EXPECT_EQ(f.Image10[2].Picture(), f.Image4[2].Picture());
    EXPECT_EQ(f.Image10[3].Picture(), f.Image4[0].Picture());
    // One strip, 200 twips a row, and no paging.
    EXPECT_TRUE(f.Picture7[0].Visible());
    EXPECT_EQ(f.Picture7[0].Height(), 1400);
    EXPECT_FALSE(f.Picture7[1].Visible());
    EXPECT_FALSE(f.Picture12.Visible());
    EXPECT_EQ(f.browser.place().rangeAnchor, 0);
}

TEST_F(BrowserWindow, HiddenExtensionsCutNamesButNotKinds) {
    kinds();
    hub::MainWindow& f = start();
    hub::state().settings.showExtensions = 0;
    f.vuefmt(1);
    EXPECT_EQ(f.Label20[7].Caption(), "1234   photo");
    EXPECT_EQ(f.Label20[2].Caption(), "2      album");
    EXPECT_EQ(f.Image10[2].Picture(), f.Image4[2].Picture());
    f.vuefmt(2);
    EXPECT_EQ(f.Lab[6].Caption(), "photo");
    EXPECT_EQ(f.Label18[6].Caption().substr(0, 10), "1,234,567\n");
}

TEST_F(BrowserWindow, LabelListPagesBeyondSixtyEntries) {
    for (int i = 0; i < 61; ++i) file("f" + std::to_string(100 + i) + ".txt", 0);
    hub::MainWindow& f = start();
    f.vuefmt(1);
    screenshot(f, "labels-paged");

    EXPECT_TRUE(f.Picture12.Visible());
    EXPECT_EQ(f.HScroll1.Max(), 7);
    EXPECT_EQ(f.HScroll1.SmallChange(), 18);
    EXPECT_EQ(f.Label20[1].Caption(), "0      f100.txt"); // an empty file on a paged list
    EXPECT_TRUE(f.Label20[54].Visible());
    EXPECT_FALSE(f.Label20[55].Visible());
    EXPECT_EQ(f.Label20[55].Top(), -100);
    EXPECT_EQ(f.Label20[19].Left(), 3375);
    EXPECT_TRUE(f.Image10[21].Visible()); // the icon beside label 19
    EXPECT_FALSE(f.Image10[19].Visible());
    for (int s = 0; s <= 2; ++s) EXPECT_EQ(f.Picture7[s].Height(), 3890);
    // The full-height strips reach down past the bar, which lies above them: the window shows
    // the bar where they cross it.
    f.Show();
    forms::testing::settle();
    const forms::Picture window = forms::testing::grab(f);
    const forms::Picture bar = forms::testing::grab(f.Picture12);
    const int y = forms::twipsToPixels(f.Picture12.Top()) + 6;
    for (int s = 0; s <= 2; ++s) {
        const int x = forms::twipsToPixels(f.Picture7[s].Left()) + 6;
        ASSERT_LT(forms::twipsToPixels(f.Picture7[s].Top()), y);
        EXPECT_EQ(forms::testing::pixel(window, x, y),
                  forms::testing::pixel(bar, x - forms::twipsToPixels(f.Picture12.Left()), 6))
            << s;
    }

    f.HScroll1.Value(7);
    EXPECT_EQ(f.browser.place().firstShown, 7);
    EXPECT_EQ(f.Label20[1].Caption(), "0      f107.txt");
    EXPECT_EQ(f.Label20[54].Caption(), "0      f160.txt");

    // A rebuild moves the bar back to the start and shows the first page.
    f.refreshlist();
    EXPECT_EQ(f.HScroll1.Value(), 0);
    EXPECT_EQ(f.browser.place().firstShown, 0);
    EXPECT_FALSE(f.browser.place().skipScrollRedraw);
    EXPECT_EQ(f.Label20[1].Caption(), "0      f100.txt");
}

TEST_F(BrowserWindow, SixtyEntriesFitWithoutPaging) {
    for (int i = 0; i < 60; ++i) file("f" + std::to_string(100 + i) + ".txt", 0);
    hub::MainWindow& f = start();
    f.vuefmt(1);
    EXPECT_FALSE(f.Picture12.Visible());
    EXPECT_EQ(f.Label20[60].Caption(), "0.0    f159.txt");
    EXPECT_EQ(f.Label20[60].Top(), 4823);
    EXPECT_EQ(f.Picture7[2].Height(), 4000);
}

TEST_F(BrowserWindow, PictureGridShowsCaptionsTextsAndThumbnails) {
    kinds();
    file("picture.bmp", 100);
    file("image.jpeg", 100);
    // A toolbar item that begins with its bitmap.
    ASSERT_TRUE(
        forms::SavePicture(forms::stockPicture(forms::StockPicture::Folder), "C:\\fixture\\Editor.hpp"));
    writeFile(homeHost + "/unziptmp/photo.holidayjpg.bmp", "");
    hub::MainWindow& f = start();
    ASSERT_TRUE(forms::SavePicture(forms::stockPicture(forms::StockPicture::Computer),
                                   hub::state().homeDir + "\\unziptmp\\image.peg.bmp"));
    hub::state().settings.previewPics = 1;
    hub::state().settings.thumbCache = 1;
    f.vuefmt(2);
    screenshot(f, "pictures");

    EXPECT_TRUE(f.Picture2.Visible());
    EXPECT_FALSE(f.Picture12.Visible());
    EXPECT_EQ(f.HScroll1.LargeChange(), 15);
    // Slot k shows listing entry k (caption and text elements k - 1, image element k).
    EXPECT_EQ(listingNames(f)[3], "Editor.hpp");
    EXPECT_EQ(f.Lab[0].Caption(), "\\Pictures");
    EXPECT_EQ(f.Label18[0].Caption(), "");
    EXPECT_EQ(f.Lab[3].Caption(), "Editor");
    EXPECT_EQ(f.Label18[3].Caption(), "<link>");
    EXPECT_FALSE(f.Image7[4].Picture().empty()); // the item file's own picture
    EXPECT_EQ(f.Lab[4].Caption(), "empty.txt");
    EXPECT_EQ(f.Label18[4].Caption(), "");
    EXPECT_EQ(f.Lab[5].Caption(), "image.jpeg");
    EXPECT_FALSE(f.Image7[6].Picture().empty()); // its cache file image.peg.bmp
    EXPECT_EQ(f.Lab[6].Caption(), "My inbox");
    EXPECT_EQ(f.Label18[6].Caption(), "<link>");
    const std::string photoText = f.Label18[8].Caption();
    EXPECT_EQ(photoText.substr(0, 10), "1,234,567\n") << photoText;
    EXPECT_TRUE(f.Image7[9].Picture().empty());  // its cache file is empty: a miss
    EXPECT_TRUE(f.Image7[10].Picture().empty()); // picture.bmp has no cache file
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(f.Image7[k].Visible()) << k;
    EXPECT_FALSE(f.Image7[11].Visible());

    // Without disk caching a cached picture shows nothing; without previews, a stock picture.
    hub::state().settings.thumbCache = 0;
    f.vuefmt(2);
    EXPECT_TRUE(f.Image7[6].Picture().empty());
    hub::state().settings.previewPics = 0;
    f.vuefmt(2);
    EXPECT_FALSE(f.Image7[6].Picture().empty());
    EXPECT_TRUE(f.Image7[10].Picture().empty()); // a .bmp is never replaced by the stock picture
}

TEST_F(BrowserWindow, PictureGridPagesBeyondFifteenEntries) {
    for (int i = 0; i < 16; ++i) file("f" + std::to_string(100 + i) + ".txt", 1);
    hub::MainWindow& f = start();
    f.vuefmt(2);
    EXPECT_TRUE(f.Picture12.Visible());
    EXPECT_EQ(f.HScroll1.Max(), 1);
    EXPECT_EQ(f.Lab[14].Caption(), "f114.txt");
    f.HScroll1.Value(1);
    EXPECT_EQ(f.Lab[0].Caption(), "f101.txt");
    EXPECT_EQ(f.Lab[14].Caption(), "f115.txt");
}

TEST_F(BrowserWindow, ColumnClicksSortEveryViewAndFlipTheDirection) {
    fs::create_directories(driveC + "/fixture/zfolder");
    file("big.bin", 3000);
    file("small.txt", 10);
    file("Middle.doc", 200);
    hub::MainWindow& f = start();
    f.vuefmt(1);
    f.ListView1_ColumnClick(2); // size, descending first
    EXPECT_EQ(hub::state().settings.sortMethod, 3);
    f.refreshlist();
    EXPECT_EQ(listingNames(f), (std::vector<std::string>{"big.bin", "Middle.doc", "small.txt", "\\zfolder"}));
    EXPECT_EQ(f.Label20[1].Caption(), "3      big.bin");
    f.ListView1_ColumnClick(2); // then ascending: the folder's empty key first
    f.refreshlist();
    EXPECT_EQ(listingNames(f), (std::vector<std::string>{"\\zfolder", "small.txt", "Middle.doc", "big.bin"}));
    f.ListView1_ColumnClick(3); // type, descending
    EXPECT_EQ(hub::state().settings.sortMethod, 1);
    EXPECT_EQ(listingNames(f), (std::vector<std::string>{"small.txt", "Middle.doc", "big.bin", "\\zfolder"}));
    f.ListView1_ColumnClick(1); // name, ascending, letter case aside
    EXPECT_EQ(listingNames(f)[1], "big.bin");
    EXPECT_EQ(listingNames(f)[2], "Middle.doc");
}

TEST_F(BrowserWindow, DetailsAndSmallIconViewsAreTheListViewItself) {
    kinds();
    file("zeb", 5); // named like the folder image's old key
    hub::MainWindow& f = start();
    f.vuefmt(3);
    screenshot(f, "details");
    ASSERT_TRUE(f.ListView1.Visible());
    EXPECT_EQ(f.ListView1.View(), forms::lvwReport);
    EXPECT_FALSE(f.Picture2.Visible());
    forms::ColumnHeaders& columns = f.ListView1.ColumnHeaders();
    ASSERT_EQ(columns.Count(), 7);
    EXPECT_EQ(columns.Item(1).Text, "Name");
    EXPECT_EQ(columns.Item(4).Text, "Modified");
    for (int hidden = 5; hidden <= 7; ++hidden) EXPECT_EQ(columns.Item(hidden).Width, 0);

    forms::ListItems& rows = f.ListView1.ListItems();
    ASSERT_EQ(rows.Count(), 8);
    forms::ListItem folder = rows.Item(1);
    EXPECT_EQ(folder.Text(), "\\Pictures");
    EXPECT_EQ(folder.SmallIcon(), hub::kFolderIconKey);
    EXPECT_EQ(folder.SubItems(4), "");
    forms::ListItem link = rows.Item(5);
    EXPECT_EQ(link.Text(), "My inbox");
    EXPECT_EQ(link.SubItems(2), "HYP");
    EXPECT_EQ(link.SubItems(6), "inbox.hyp");
    forms::ListItem photo = rows.Item(7);
    EXPECT_EQ(photo.SubItems(1), "1234567");
    EXPECT_EQ(photo.SubItems(2), "JPG");
    EXPECT_EQ(photo.SubItems(3).size(), 23u);
    EXPECT_EQ(photo.SubItems(4), "00000000000001234567");
    EXPECT_EQ(photo.SubItems(5).size(), 14u);
    // Every row's icon is in the image list; the file "zeb" has its type's (no extension), not
    // the folder's.
    EXPECT_EQ(f.ImageList4.Picture(hub::kFolderIconKey), f.Image4[1].Picture());
    EXPECT_EQ(rows.Item(8).SmallIcon(), hub::typeIconKey("/none"));
    EXPECT_TRUE(f.ImageList4.exists(rows.Item(8).SmallIcon()));
    EXPECT_NE(f.ImageList4.Picture(rows.Item(8).SmallIcon()), f.Image4[1].Picture());

    // A click on a column header sorts, and every click turns the order round.
    forms::testing::clickColumnHeader(f.ListView1, 2);
    EXPECT_EQ(hub::state().settings.sortMethod, 3);
    EXPECT_EQ(f.listingName(1), "photo.holiday.jpg");
    forms::testing::clickColumnHeader(f.ListView1, 2);
    EXPECT_EQ(f.listingName(1), "\\Pictures");
    EXPECT_EQ(f.listingName(2), "empty.txt");

    f.vuefmt(4);
    screenshot(f, "small-icons");
    EXPECT_EQ(f.ListView1.View(), forms::lvwSmallIcon);
    EXPECT_TRUE(f.ListView1.Visible());
    // Back to the label list: the list view hides and the labels follow the sorted order.
    f.vuefmt(1);
    EXPECT_FALSE(f.ListView1.Visible());
    EXPECT_EQ(f.Label20[2].Caption(), "0.0    empty.txt");
    f.vuefmt(5);
    EXPECT_FALSE(f.ListView1.Visible());
    EXPECT_TRUE(f.Picture2.Visible());
}

TEST_F(BrowserWindow, ListColoursFromTheSettingsReachTheListView) {
    writeFile(homeHost + "/krvxxp.ini", "Default Background color=65280\r\nDefault Foreground color=255\r\n");
    hub::MainWindow& f = start();
    EXPECT_EQ(f.ListView1.BackColor(), 65280u);
    EXPECT_EQ(f.ListView1.ForeColor(), 255u);
}

TEST_F(BrowserWindow, EmptyFolderShowsNothing) {
    hub::MainWindow& f = start();
    f.vuefmt(1);
    EXPECT_EQ(f.listingCount(), 0);
    EXPECT_EQ(f.Label41.Caption(), "");
    EXPECT_EQ(f.Label60.Caption(), "");
    EXPECT_EQ(f.Label4.Caption(), "");
    EXPECT_FALSE(f.Label20[1].Visible());
    for (int s = 0; s <= 2; ++s) EXPECT_FALSE(f.Picture7[s].Visible());
    EXPECT_FALSE(f.Picture12.Visible());
}

TEST_F(BrowserWindow, UnknownViewsChangeNoControlButRebuildTheListing) {
    file("a.txt", 1);
    hub::MainWindow& f = start();
    f.vuefmt(1);
    f.vuefmt(7);
    EXPECT_EQ(hub::state().settings.viewMode, 7);
    EXPECT_FALSE(f.Picture2.Visible());
    EXPECT_EQ(f.listingCount(), 1);
    // Below the label list nothing is drawn either: the drawing only clears the labels.
    f.vuefmt(0);
    EXPECT_FALSE(f.Picture2.Visible());
    EXPECT_FALSE(f.Label20[1].Visible());
    EXPECT_EQ(f.Lab[0].Caption(), "");
}

TEST_F(BrowserWindow, ThumbnailsFitTheirSlotAndKeepTheirProportions) {
    hub::MainWindow& f = start();
    f.vuefmt(2);
    const forms::Picture wide = forms::testing::grab(f.Picture2);
    ASSERT_GT(wide.widthPixels(), 2 * wide.heightPixels() - 20);
    ASSERT_TRUE(forms::SavePicture(wide, "C:\\fixture\\wide.bmp"));
    const forms::Picture shrunk = forms::LoadPictureThumbnail("C:\\fixture\\wide.bmp", 53, 45);
    EXPECT_EQ(shrunk.widthPixels(), 53);
    EXPECT_NEAR(shrunk.heightPixels(), 53.0 * wide.heightPixels() / wide.widthPixels(), 1.0);
    const forms::Picture whole = forms::LoadPictureThumbnail("C:\\fixture\\wide.bmp", 2000, 2000);
    EXPECT_EQ(whole.widthPixels(), wide.widthPixels());
    EXPECT_TRUE(forms::LoadPictureThumbnail("C:\\fixture\\missing.bmp", 53, 45).empty());
}

} // namespace
