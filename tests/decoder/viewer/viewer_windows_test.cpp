// The picture viewer's windows: the frame with the directory chooser, the chooser's three ways
// of opening, the thumbnail panel's place, tabs, timer and nested fills, and the temporary
// files of a PICS file going with the frame. Each window is grabbed as a picture when
// QUELLION_SCREENSHOT_DIR names a folder.
#include "decoder/books/pics_format.h"
#include "decoder/books/pics_reader.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"

#include "tests/decoder/viewer/viewer_fixture.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace decoder::viewer;
namespace books = decoder::books;

namespace {

using viewer_test::kHome;

// An "xyz" PICS file: header, the pictures' bytes, then the records, the first picture's last.
std::string xyzPics(const std::vector<std::pair<std::string, std::string>>& pictures) {
    // For p1 and p2 the file reads: header, bytes of p1, bytes of p2, record of p2, record of p1.
    std::string file = books::picsHeader(books::PicsVariant::Xyz);
    for (const auto& [name, bytes] : pictures) file += bytes;
    // A record is built from a name and a byte count, with no offset, so the order of the records
    // has to stay the exact reverse of the order of the bytes.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it)
        file += books::padPicsRecord(books::picsRecordText(it->first, std::int64_t(it->second.size())));
    return file;
}

class Viewer : public viewer_test::ViewerTest {
protected:
    // Picks a file as a user would, by moving the list's selection. The closing assertion catches
    // a name that isn't listed, but it returns only from this helper: the calling test runs on.
    static void choose(PictureFolderChooser& w, const std::string& name) {
        for (int i = 0; i < w.File1.ListCount(); ++i)
            if (w.File1.List(i) == name) w.File1.ListIndex(i);
        ASSERT_EQ(w.File1.FileName(), name);
    }
    // Lets the decoded thumbnails of the panel's page arrive.
    static void thumbnailsArrived() {
        // Waiting comes first: the panel can only place what the loader has finished. The fill
        // number is read at the call, so after several fills it is the latest one that is waited
        // for.
        thumbnailLoader().waitFor(thumbnailPanel->currentFill());
        thumbnailPanel->showArrivedThumbnails();
    }
};

TEST_F(Viewer, TheChooserComesUpInAFullScreenFrameAndStartsInZipHtxFromTheTemporaryFolder) {
    // Replaces the fixture's C:\pics, because the start in zip-htx is tied to the temporary folder
    // being current when the chooser opens.
    ASSERT_TRUE(sys::ChDir(kHome + "\\temp"));
    openDirectoryChooser();
    ASSERT_TRUE(viewerFrame.isLoaded());
    EXPECT_EQ(viewerFrame->Width(), forms::Screen::Width());
    EXPECT_EQ(viewerFrame->Height(), forms::Screen::Height());
    EXPECT_EQ(pictureFolderChooser->parentFrame(), &*viewerFrame);
    EXPECT_EQ(program.session.dirChooserLoaded, 1);
    EXPECT_EQ(pictureFolderChooser->Dir1.Path(), "C:\\Program Files\\Torvane 2009\\zip-htx directory");
    EXPECT_EQ(sys::CurDir(), "C:\\Program Files\\Torvane 2009\\zip-htx directory");
    EXPECT_EQ(pictureFolderChooser->Width(), 6825);
    shoot(*viewerFrame, "viewer-frame-chooser");
    // The flag in the session follows the chooser: 1 while it is up, 0 once this click has been
    // handled.
    pictureFolderChooser->Command2.Click();
    EXPECT_EQ(program.session.dirChooserLoaded, 0);
}

TEST(ChooserChoice, ByTheNamesEnd) {
    EXPECT_EQ(openChoice(""), OpenChoice::Directory);
    // The ending alone, with no name before it, doesn't count as a PICS file, while the ending in
    // capitals does.
    EXPECT_EQ(openChoice(".pics"), OpenChoice::Picture);
    EXPECT_EQ(openChoice("A.PICS"), OpenChoice::PicsFile);
    EXPECT_EQ(openChoice("a.jpg"), OpenChoice::Picture);
    // A drive's root already ends in a backslash and must not get a second one.
    EXPECT_EQ(folderPrefix("C:\\"), "C:\\");
    EXPECT_EQ(folderPrefix("C:\\pics"), "C:\\pics\\");
}

TEST_F(Viewer, ADirectoryRebuildsThePanelAndRecordsTheRecentList) {
    for (const char* name : {"a.bmp", "b.bmp", "c.gif"}) picture(driveC + "/pics/" + name);
    openDirectoryChooser();
    // Stands for a folder already in the chooser's list. The click should carry it over to the
    // panel's List2, with the folder being opened after it.
    pictureFolderChooser->List1.AddItem("C:\\Program Files\\Torvane 2009\\zip-htx directory");
    pictureFolderChooser->command1_Click();
    EXPECT_FALSE(pictureFolderChooser.isLoaded());
    ASSERT_TRUE(thumbnailPanel.isLoaded());
    EXPECT_EQ(list(thumbnailPanel->List2),
              (std::vector<std::string>{"C:\\Program Files\\Torvane 2009\\zip-htx directory", "C:\\pics"}));
    EXPECT_EQ(list(thumbnailPanel->List3),
              (std::vector<std::string>{"C:\\pics\\a.bmp", "C:\\pics\\b.bmp", "C:\\pics\\c.gif"}));
    thumbnailsArrived();
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(thumbnailPanel->Image7[k].Picture().empty()) << k;
    // Three pictures fill slots 0 to 2, so slot 3 is the first one past the end and has to stay
    // empty.
    EXPECT_TRUE(thumbnailPanel->Image7[3].Picture().empty());
    // Only the folder that was opened is recorded, not the one that was merely in the list.
    EXPECT_EQ(readFile(home + "/lastdirs.ini"), "C:\\pics\r\n");
}

TEST_F(Viewer, AThumbnailTooLargeToShowSaysSoWithItsSize) {
    picture(driveC + "/pics/a.bmp");
    // The header claims 4,225,000,000 pixels. The name b.png sorts after a.bmp, which puts this
    // file in slot 1.
    writeFile(driveC + "/pics/b.png", viewer_test::oversizedPng(65000, 65000));
    openDirectoryChooser();
    pictureFolderChooser->command1_Click();
    ASSERT_TRUE(thumbnailPanel.isLoaded());
    thumbnailsArrived();
    EXPECT_FALSE(thumbnailPanel->Image7[0].Picture().empty());
    EXPECT_FALSE(thumbnailPanel->tooLarge[0].Visible());
    EXPECT_TRUE(thumbnailPanel->Image7[1].Picture().empty());
    EXPECT_TRUE(thumbnailPanel->tooLarge[1].Visible());
    EXPECT_EQ(thumbnailPanel->tooLarge[1].Caption(), "Too large to show\n65,000 x 65,000 pixels");
    shoot(*viewerFrame, "viewer-too-large-thumbnail");

    // Shown again from what the panel keeps, the page shows the words again; once the file is a
    // picture that can be shown, they go.
    thumbnailPanel->showDirectory("C:\\pics");
    // Checked without waiting for the loader, so the words have to be back as soon as the
    // directory is shown.
    EXPECT_TRUE(thumbnailPanel->tooLarge[1].Visible());
    fs::remove(driveC + "/pics/b.png");
    // The path stays the same and only the contents change, so a result kept for the old file must
    // not be used again. The new contents are a bitmap under a .png name, which still has to
    // decode.
    picture(driveC + "/pics/b.png");
    thumbnailPanel->showDirectory("C:\\pics");
    thumbnailsArrived();
    EXPECT_FALSE(thumbnailPanel->tooLarge[1].Visible());
    EXPECT_FALSE(thumbnailPanel->Image7[1].Picture().empty());
}

TEST_F(Viewer, APicsFileShowsItsPicturesAndTheFrameTakesThemAway) {
    std::string pictureBytes = readFile(bmp);
    writeFile(driveC + "/pics/Album.PICS", xyzPics({{"p1.bmp", pictureBytes}, {"p2.bmp", pictureBytes}}));
    // Counted from system\temp, the three steps up pass system and Torvane 2009 and end in
    // C:\Program Files, one of the two places checked below for escaped.bmp.
    writeFile(driveC + "/pics/evil.pics", xyzPics({{"..\\..\\..\\escaped.bmp", pictureBytes}}));
    // Written straight to disk and never entered in the frame's list, so the viewer has no claim
    // to them.
    for (const char* name : {"old.jpg", "keep.png", "keep.jpeg", "keep.txt"})
        writeFile(home + "/temp/" + name, "x");
    openDirectoryChooser();
    choose(*pictureFolderChooser, "Album.PICS");
    // Files this run did not put into temp stay there, and are named.
    dialogs.expectMessage("keep.jpeg\n    keep.png\n    keep.txt\n    old.jpg");
    // The expected message is registered before this click because it comes up while the click is
    // being handled.
    pictureFolderChooser->command1_Click();
    EXPECT_FALSE(pictureFolderChooser.isLoaded());
    for (const char* name : {"keep.png", "keep.jpeg", "keep.txt", "old.jpg"})
        EXPECT_TRUE(fs::exists(home + "/temp/" + name));
    EXPECT_EQ(program.session.thumbMode, 1);
    // These names are what the frame goes by when it deletes temporary files, so they must list
    // the unpacked pictures and none of the four planted files.
    EXPECT_EQ(viewerFrame->tempNames(), (std::vector<std::string>{"p1.bmp", "p2.bmp"}));
    EXPECT_EQ(sys::CurDir(), kHome + "\\temp");
    ASSERT_TRUE(thumbnailPanel.isLoaded());
    EXPECT_EQ(list(thumbnailPanel->List1),
              (std::vector<std::string>{kHome + "\\temp\\p1.bmp", kHome + "\\temp\\p2.bmp"}));
    thumbnailsArrived();
    EXPECT_FALSE(thumbnailPanel->Image7[1].Picture().empty());
    shoot(*viewerFrame, "viewer-frame-pics");
    EXPECT_TRUE(readFile(driveC + "/lastdirs.ini").empty());

    // A hostile name stays inside the temporary folder, and the skipped picture is told.
    ASSERT_TRUE(sys::ChDir("C:\\pics"));
    // The first PICS file left temp as the current directory. Without the change back to C:\pics
    // the chooser would start in zip-htx and evil.pics would not be in its list.
    openDirectoryChooser();
    choose(*pictureFolderChooser, "evil.pics");
    dialogs.expectMessage("old.jpg");
    dialogs.expectMessage(books::unsafeNamesMessage("C:\\pics\\evil.pics", 1));
    pictureFolderChooser->command1_Click();
    EXPECT_FALSE(fs::exists(driveC + "/escaped.bmp"));
    EXPECT_FALSE(fs::exists(driveC + "/Program Files/escaped.bmp"));

    // Closing the frame must also unload the panel, delete the unpacked pictures and set the mode
    // back to 0.
    forms::testing::pressCloseBox(*viewerFrame);
    forms::testing::settle();
    EXPECT_FALSE(viewerFrame.isLoaded());
    EXPECT_FALSE(thumbnailPanel.isLoaded());
    for (const auto& entry : fs::directory_iterator(home + "/temp"))
        EXPECT_TRUE(entry.path().filename().string().rfind("keep", 0) == 0 ||
                    entry.path().filename() == "old.jpg")
            << entry.path();
    EXPECT_EQ(program.session.thumbMode, 0);
}

TEST_F(Viewer, ThePanelTakesItsPlaceFromTheFrame) {
    attachFrame();
    // The frame gets its size before the panel is loaded, since the panel works out its place from
    // the frame. Against the height of 11520 the panel is 1320 shorter, and its scroll bar another
    // 240 shorter.
    viewerFrame->Move(0, 0, 15360, 11520);
    program.session.thumbMode = 0;
    thumbnailPanel.get();
    EXPECT_EQ(thumbnailPanel->Left(), 0);
    EXPECT_EQ(thumbnailPanel->Top(), 0);
    EXPECT_EQ(thumbnailPanel->Width(), 1455);
    EXPECT_EQ(thumbnailPanel->Height(), 10200);
    EXPECT_EQ(thumbnailPanel->VScroll1.Height(), 9960);
    // The page size depends on the screen's height, not the frame's, so it is computed here rather
    // than written as a number.
    EXPECT_EQ(thumbnailPanel->VScroll1.LargeChange(), pageSizeForScreenHeight(forms::Screen::Height()));
}

TEST_F(Viewer, TabsSwitchTheViewAndFavoritesClearsAnOpenPicsFile) {
    // The names run from f10 to f29, two digits each, so that they sort in number order. Twenty
    // are enough to need the scroll bar.
    for (int i = 0; i < 20; ++i) picture(driveC + "/pics/f" + std::to_string(10 + i) + ".bmp");
    picture(driveC + "/fav.bmp");
    writeFile(home + "/default.fpl", "C:\\fav.bmp\r\n");
    // One letter is enough as contents: these files only have to exist so that their deletion can
    // be seen.
    writeFile(home + "/temp/x1.bmp", "x");
    writeFile(home + "/temp/x2.bmp", "x");
    openDirectoryChooser();
    pictureFolderChooser->command1_Click(); // C:\pics
    ThumbnailPanel& panel = *thumbnailPanel;
    ASSERT_EQ(panel.List3.ListCount(), 20);
    ASSERT_TRUE(panel.VScroll1.Visible());

    // A tab click at value 5 first redraws the old view at 0, then draws the new one.
    panel.VScroll1.Value(5);
    int runs = panel.fillRuns();
    panel.Label1_Click(0);
    EXPECT_EQ(panel.fillRuns(), runs + 2);
    EXPECT_EQ(panel.VScroll1.Value(), 0);
    // The bar is already at 0 now, so the click has no reset to draw and the count rises by one
    // instead of two.
    runs = panel.fillRuns();
    panel.Label1_Click(0); // the selected tab again: one fill from its source
    EXPECT_EQ(panel.fillRuns(), runs + 1);

    // A PICS file on show, then Favorites: its files go, the mode is 0, the list shows.
    viewerFrame->List1.AddItem("x1.bmp");
    // The names in the frame's list together with mode 1 put the program in the state an opened
    // PICS file leaves, without opening one.
    viewerFrame->List1.AddItem("x2.bmp");
    program.session.thumbMode = 1;
    panel.Label1_Click(1);
    EXPECT_FALSE(fs::exists(home + "/temp/x1.bmp"));
    EXPECT_FALSE(fs::exists(home + "/temp/x2.bmp"));
    EXPECT_EQ(program.session.thumbMode, 0);
    EXPECT_TRUE(panel.favouritesSelected());
    EXPECT_TRUE(panel.howf[1].Checked());
    EXPECT_FALSE(panel.howf[0].Checked());
    EXPECT_EQ(list(panel.List1), (std::vector<std::string>{"C:\\fav.bmp"}));
    thumbnailsArrived();
    shoot(*viewerFrame, "viewer-frame-favorites");
    // The menu item has to do the same as the tab: leave the favorites and list the folder's 20
    // files again.
    panel.howf_Click(0);
    EXPECT_FALSE(panel.favouritesSelected());
    EXPECT_EQ(panel.List3.ListCount(), 20);
    thumbnailsArrived();
    shoot(*viewerFrame, "viewer-frame-files");
}

TEST_F(Viewer, TheTimerSendsThePanelBackOnceAfterEachActivation) {
    attachFrame();
    thumbnailPanel.get();
    EXPECT_TRUE(thumbnailPanel->Timer1.Enabled());
    // The first second is enough for the timer to fire and switch itself off. The three further
    // seconds show that it doesn't start again unasked.
    clock.advance(1000);
    EXPECT_FALSE(thumbnailPanel->Timer1.Enabled());
    clock.advance(3000);
    EXPECT_FALSE(thumbnailPanel->Timer1.Enabled());
    // The panel has to lose the activation first, or showing it would not count as a new one and
    // the timer would stay off.
    openDirectoryChooser(); // another child takes the activation
    thumbnailPanel->Show();
    EXPECT_TRUE(thumbnailPanel->Timer1.Enabled());
}

TEST_F(Viewer, AScrollWhileAPageDecodesLeavesThePageOfTheLastFill) {
    // The decoder's workers outlive this body (the loader goes in the tear-down), so what they
    // use is shared with them rather than borrowed from the stack.
    const auto hold = std::make_shared<std::atomic<bool>>(true);
    const forms::Picture decodedPicture = forms::LoadPicture("C:\\one.bmp");
    // Installed before the chooser opens the folder, so that the very first page already goes
    // through the held decoder.
    useThumbnailLoader(std::make_unique<ThumbnailLoader>(
        [hold, decodedPicture](const std::string&, int, int) {
            while (*hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return decodedPicture;
        },
        2));
    for (int i = 0; i < 30; ++i) picture(driveC + "/pics/s" + std::to_string(10 + i) + ".bmp");
    openDirectoryChooser();
    // The decoder is still held here, so the click has to return without waiting for the
    // thumbnails.
    pictureFolderChooser->command1_Click();
    ThumbnailPanel& panel = *thumbnailPanel;
    const int pageSize = panel.VScroll1.LargeChange();
    panel.VScroll1.Value(10); // a nested fill while the first page still decodes
    panel.VScroll1.Value(12);
    *hold = false;
    // The hold must be released before this wait, or the workers would never finish and the test
    // would hang.
    thumbnailsArrived();
    for (int k = 0; k < pageSize; ++k) {
        // Every file decodes to the same picture, so the image alone can't tell which page is
        // shown. The slot's item does: with the bar at 12, slot 0 must hold item 12 and not 0 or
        // 10.
        EXPECT_EQ(panel.slotItem(k), panel.List3.List(12 + k)) << k;
        EXPECT_EQ(panel.Image7[k].Picture(), decodedPicture) << k;
    }
}

} // namespace
