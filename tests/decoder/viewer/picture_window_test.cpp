// Picture windows: opening from a thumbnail and from the chooser, slots, the layout with its
// scroll bars, zoom, the mode switch, flips read back from the window's pixels, "Save as", and a
// big picture shown part first. Windows are grabbed as pictures when QUELLION_SCREENSHOT_DIR
// names a folder.
#include "common/path_parts.h"
#include "decoder/launcher/folder_link_window.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/viewer_side.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/picture_window.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"

#include "tests/decoder/viewer/viewer_fixture.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/forms/testing/picture_files.h"
#include "platform/system/current_dir.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using namespace decoder::viewer;
using forms::testing::grab;
using forms::testing::pixel;
using viewer_test::kHome;

namespace {

// A 24-bit BMP of w x h pixels; colour(x, y) gives each pixel as 0xBBGGRR.
std::string bmpFile(int w, int h, const std::function<std::uint32_t(int, int)>& colour) {
    const int row = (w * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + std::uint32_t(row * h);
    std::string b(size, '\0');
    auto put = [&b](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(w), 4);
    put(22, std::uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            const std::size_t at = 54 + std::size_t((h - 1 - y) * row + x * 3);
            b[at] = char((c >> 16) & 0xFF); // blue
            b[at + 1] = char((c >> 8) & 0xFF);
            b[at + 2] = char(c & 0xFF); // red
        }
    return b;
}

constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

// Four quadrants: red, green on top; blue, white below.
std::function<std::uint32_t(int, int)> quadrantColours(int w, int h) {
    return [w, h](int x, int y) {
        if (y < h / 2) return x < w / 2 ? kRed : kGreen;
        return x < w / 2 ? kBlue : kWhite;
    };
}

std::string quadrants(int w, int h) { return bmpFile(w, h, quadrantColours(w, h)); }

// The same quadrants as a JPEG, whose reader decodes a part without the rest. The colours are
// pure enough to survive the compression within the corners' tolerance.
std::string quadrantsJpeg(int w, int h) { return forms::testing::jpegFile(w, h, quadrantColours(w, h)); }

class PictureWindows : public viewer_test::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        attachFrame();
        useViewerCalls(&viewerSide);
    }
    void TearDown() override {
        ViewerTest::TearDown();
        picWindows().clear();
        useViewerCalls(nullptr);
        useThumbnailLoader(nullptr);
    }
    // The colours of the display's four corner pixels, read from the window.
    static std::vector<std::int32_t> corners(PictureWindow& w) {
        forms::testing::settle();
        const Size d = w.displaySize();
        const forms::Picture shot = grab(w.Picture1);
        return {pixel(shot, 0, 0), pixel(shot, d.width - 1, 0), pixel(shot, 0, d.height - 1),
                pixel(shot, d.width - 1, d.height - 1)};
    }
    // The corners with each colour within a JPEG's rounding of one of the four taken as that one.
    static std::vector<std::int32_t> cornersOfJpeg(PictureWindow& w) {
        std::vector<std::int32_t> got = corners(w);
        for (std::int32_t& c : got)
            for (const std::uint32_t want : {kRed, kGreen, kBlue, kWhite}) {
                bool near = true;
                for (int shift : {0, 8, 16})
                    near = near && std::abs(int((std::uint32_t(c) >> shift) & 0xFF) -
                                            int((want >> shift) & 0xFF)) <= 24;
                if (near) c = std::int32_t(want);
            }
        return got;
    }
    static PictureWindow& open(const std::string& path, Opener opener = Opener::Panel) {
        return openPictureWindow({.path = path,
                                  .name = common::splitPath(path).name,
                                  .folder = common::splitPath(path).folder,
                                  .opener = opener});
    }
    static void waitForWhole(PictureWindow& w) {
        for (int i = 0; i < 2000 && !w.wholePicture(); ++i) {
            forms::DoEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(w.wholePicture());
    }

    decoder::ViewerSide viewerSide;
};

TEST_F(PictureWindows, TheLayoutAfterASwitchToNormalModeAndTheScrollBars) {
    writeFile(driveC + "/pics/big.bmp", quadrants(800, 600));
    PictureWindow& w = open("C:\\pics\\big.bmp");
    EXPECT_EQ(w.naturalSize(), (Size{800, 600}));
    w.sm_Click(2); // normal -> stretch
    EXPECT_EQ(w.mode(), DisplayMode::Stretch);
    EXPECT_TRUE(w.scm[1].Checked());
    EXPECT_FALSE(w.HScroll1.Visible());
    EXPECT_EQ(w.displaySize(), (Size{int(std::lround((w.Width() - 270) / 15.0)),
                                     int(std::lround((w.Height() - 650) / 15.0))}));
    w.sm_Click(1); // stretch -> normal
    EXPECT_EQ(w.mode(), DisplayMode::Normal);
    EXPECT_TRUE(w.scm[2].Checked());
    EXPECT_FALSE(w.scm[1].Checked());
    EXPECT_EQ(w.Width(), 12120);
    EXPECT_EQ(w.Height(), 9500);
    EXPECT_EQ(w.displaySize(), (Size{800, 600}));
    EXPECT_EQ(w.Picture1.Width(), 11595);
    EXPECT_EQ(w.Picture1.Height(), 8595);
    ASSERT_TRUE(w.HScroll1.Visible());
    ASSERT_TRUE(w.VScroll1.Visible());
    EXPECT_EQ(w.HScroll1.Max(), 10);
    EXPECT_EQ(w.VScroll1.Max(), 27);
    EXPECT_EQ(w.HScroll1.Width(), 11595);
    EXPECT_EQ(w.VScroll1.Height(), 8595);
    EXPECT_EQ(w.offsetX(), 1); // the first position is one pixel off the edge
    EXPECT_EQ(w.offsetY(), 1);
    w.HScroll1.Value(10);
    w.VScroll1.Value(27);
    EXPECT_EQ(w.offsetX(), 10);
    EXPECT_EQ(w.offsetY(), 27);
    shoot(*viewerFrame, "picture-window-scrolled");

    w.f_Click(8); // bars off: cut off, not scrollable
    EXPECT_FALSE(w.f[8].Checked());
    EXPECT_FALSE(w.HScroll1.Visible());
    EXPECT_FALSE(w.VScroll1.Visible());
    EXPECT_EQ(w.Picture1.Width(), 11850);
    w.f_Click(8);
    EXPECT_TRUE(w.HScroll1.Visible());
    EXPECT_TRUE(w.VScroll1.Visible());
}

TEST_F(PictureWindows, ZoomStepsLevelsAndTheirMenus) {
    writeFile(driveC + "/pics/p.bmp", quadrants(200, 100));
    PictureWindow& w = open("C:\\pics\\p.bmp");
    w.zi_Click();
    w.ipm_Click(3); // the popup's "Zoom in"
    EXPECT_EQ(w.displaySize(), (Size{242, 121}));
    w.ipm_Click(4);
    EXPECT_EQ(w.displaySize(), (Size{218, 109}));
    w.zo_Click(7);
    EXPECT_EQ(w.displaySize(), (Size{200, 100}));
    w.zl_Click(19);
    EXPECT_EQ(w.displaySize(), (Size{1000, 500}));
    EXPECT_EQ(w.zo[4].Caption(), "50% (1 to 2)");
    EXPECT_EQ(w.zl[8].Caption(), "120% (1.2 to 1)");
    EXPECT_EQ(w.zl[15].Caption(), "300% (3 to 1)");
    EXPECT_EQ(w.lastf[16].Caption(), "Clear last opened directories list");
    EXPECT_EQ(w.lastf[15].Caption(), "-");
    EXPECT_FALSE(w.ipu.Visible());
    // In stretch mode the layout refits at once.
    w.sm_Click(2);
    const Size fitted = w.displaySize();
    w.zi_Click();
    EXPECT_EQ(w.displaySize(), fitted);
}

TEST_F(PictureWindows, FlipsTurnTheWholePictureAtAnyZoomAndStayThroughZoom) {
    writeFile(driveC + "/pics/q.bmp", quadrants(40, 20));
    PictureWindow& w = open("C:\\pics\\q.bmp");
    waitForWhole(w);
    const auto roomy = [&w] {
        w.Move(forms::kKeep, forms::kKeep, 9000, 6000);
        w.Form_Resize();
    };
    roomy();
    using C = std::vector<std::int32_t>;
    EXPECT_EQ(corners(w), (C{kRed, kGreen, kBlue, kWhite}));
    w.fliph_Click();
    EXPECT_EQ(corners(w), (C{kGreen, kRed, kWhite, kBlue}));
    w.zo_Click(19); // 500%: still the whole picture, flipped
    EXPECT_EQ(w.displaySize(), (Size{200, 100}));
    EXPECT_EQ(corners(w), (C{kGreen, kRed, kWhite, kBlue}));
    w.fhv_Click(2); // flipped over both ways while zoomed in
    EXPECT_EQ(corners(w), (C{kWhite, kBlue, kGreen, kRed}));
    w.zo_Click(4); // zoomed out
    EXPECT_EQ(w.displaySize(), (Size{20, 10}));
    EXPECT_EQ(corners(w), (C{kWhite, kBlue, kGreen, kRed}));
    shoot(*viewerFrame, "picture-window-flipped");
    w.flipv_Click();
    w.fhv_Click(1);
    EXPECT_EQ(corners(w), (C{kRed, kGreen, kBlue, kWhite}));
    w.sm_Click(2); // stretch keeps no flip state of its own
    w.fliph_Click();
    w.sm_Click(1);
    roomy();
    EXPECT_EQ(corners(w), (C{kGreen, kRed, kWhite, kBlue}));
}

TEST_F(PictureWindows, OpeningFromThePanelBySlotTabAndMode) {
    for (int i = 0; i < 30; ++i)
        writeFile(driveC + "/pics/p" + std::to_string(10 + i) + ".bmp", quadrants(160, 120));
    openDirectoryChooser();
    pictureFolderChooser->command1_Click(); // the folder C:\pics
    ThumbnailPanel& panel = *thumbnailPanel;
    ASSERT_EQ(panel.List3.ListCount(), 30);

    // A slot below the drawn page stands for the items after it.
    panel.Image7_MouseUp(10, 1, 0, 0, 0);
    ASSERT_TRUE(picWindows()[1].isLoaded());
    PictureWindow& first = *picWindows()[1];
    EXPECT_EQ(first.Tag(), "1");
    EXPECT_EQ(first.Caption(), "p20.bmp");
    EXPECT_EQ(first.Label1.Caption(), "C:\\pics");
    EXPECT_FALSE(first.f[2].Enabled()); // nothing to copy out of a PICS file
    EXPECT_EQ(panel.clickedPicture, "C:\\pics\\p20.bmp");
    EXPECT_EQ(first.Top(), 0);
    EXPECT_EQ(first.Left(), 1455);
    EXPECT_EQ(first.parentFrame(), &*viewerFrame);

    // Past the list: nothing opens, nothing pops up.
    panel.VScroll1.Value(panel.VScroll1.Max());
    ASSERT_GE(13 + panel.VScroll1.Value(), 30);
    panel.Image7_MouseUp(13, 1, 0, 0, 0);
    panel.Image7_MouseUp(13, 2, 0, 0, 0);
    EXPECT_EQ(panel.clickedPicture, "");
    EXPECT_EQ(picWindows().size(), 2u);

    // The right button offers the popup, its items by tab.
    panel.VScroll1.Value(0);
    dialogs.expectPopup("");
    panel.Image7_MouseUp(0, 2, 0, 0, 0);
    EXPECT_FALSE(panel.remv[1].Enabled());
    EXPECT_TRUE(panel.remv[2].Enabled());
    EXPECT_EQ(panel.clickedPicture, "C:\\pics\\p10.bmp");
    EXPECT_FALSE(panel.ze.Visible());

    // Favorites: no directory label, so no adding to favourites and no copying out.
    writeFile(home + "/default.fpl", "C:\\pics\\p12.bmp\r\n");
    panel.Label1_Click(1);
    dialogs.expectPopup("");
    panel.Image7_MouseUp(0, 2, 0, 0, 0);
    EXPECT_TRUE(panel.remv[1].Enabled());
    EXPECT_FALSE(panel.remv[2].Enabled());
    panel.Image7_MouseUp(0, 1, 0, 0, 0);
    PictureWindow& favourite = *picWindows()[2];
    EXPECT_EQ(favourite.Caption(), "p12.bmp");
    EXPECT_EQ(favourite.Label1.Caption(), "");
    EXPECT_FALSE(favourite.f[2].Enabled());
    EXPECT_FALSE(favourite.addcur.Enabled());
    EXPECT_TRUE(first.addcur.Enabled());

    // Two windows zoomed and flipped beside the panel, to look at.
    first.zo_Click(13);
    first.fliph_Click();
    favourite.Move(5000, 0);
    favourite.zi_Click();
    favourite.zi_Click();
    favourite.flipv_Click();
    shoot(*viewerFrame, "picture-windows-beside-panel");
}

TEST_F(PictureWindows, AStoredThumbnailOpensTheExtractedPicture) {
    writeFile(home + "/temp/cat.bmp", quadrants(4, 2));
    writeFile(home + "/temp/!R29!cat.bmp.bmp", quadrants(4, 2));
    viewerFrame->List1.AddItem("cat.bmp");
    viewerFrame->List1.AddItem("!R29!cat.bmp.bmp");
    program.session.thumbMode = 2;
    ASSERT_TRUE(sys::ChDir(kHome + "\\temp"));
    ThumbnailPanel& panel = *thumbnailPanel;
    ASSERT_EQ(panel.List1.ListCount(), 1);
    panel.Image7_MouseUp(0, 1, 0, 0, 0);
    PictureWindow& w = *picWindows()[1];
    EXPECT_EQ(w.picturePath(), kHome + "\\temp\\cat.bmp");
    EXPECT_EQ(w.Caption(), "cat.bmp");
    EXPECT_EQ(w.naturalSize(), (Size{4, 2}));
    EXPECT_TRUE(w.f[2].Enabled());
    EXPECT_EQ(w.Label1.Caption(), kHome + "\\temp");

    // "Save as" hands the picture to "Copy / save".
    w.f_Click(2);
    ASSERT_TRUE(decoder::folderLinkWindow.isLoaded());
    EXPECT_EQ(decoder::folderLinkWindow->Caption(), "Copy / save");
    EXPECT_EQ(decoder::folderLinkWindow->Command1.Caption(), "Copy here");
    EXPECT_EQ(decoder::folderLinkWindow->Label1.Caption(), "cat.bmp");
    EXPECT_EQ(decoder::folderLinkWindow->Label2.Caption(), kHome + "\\temp");
}

TEST_F(PictureWindows, SlotsAreNotReusedAndClosingDiscardsTheWindow) {
    writeFile(driveC + "/pics/a.bmp", quadrants(4, 2));
    PictureWindow& a = open("C:\\pics\\a.bmp");
    EXPECT_EQ(a.Tag(), "1");
    a.mend_Click();
    forms::testing::settle();
    EXPECT_FALSE(picWindows()[1].isLoaded());
    PictureWindow& b = open("C:\\pics\\a.bmp");
    EXPECT_EQ(b.Tag(), "2");
    PictureWindow& c = open("C:\\pics\\a.bmp");
    EXPECT_EQ(c.Tag(), "3");
    EXPECT_EQ(viewerFrame->children().size(), 3u); // the panel and two pictures
    dialogs.expectPopup("Zoom in");
    c.Image1_MouseUp(2, 0, 15, 15);
    EXPECT_EQ(c.displaySize(), (Size{4, 2})); // 4.4 x 2.2 still rounds to the natural size
    dialogs.expectPopup("");
    c.Picture1_MouseUp(2, 0, 15, 15);
    c.Picture1.DblClick();
    b.Image1.DblClick();
    forms::testing::settle();
    EXPECT_FALSE(picWindows()[2].isLoaded());
    EXPECT_FALSE(picWindows()[3].isLoaded());

    // "Change the directory of pictures to open" closes the panel and shows an empty chooser.
    PictureWindow& d = open("C:\\pics\\a.bmp");
    ASSERT_TRUE(thumbnailPanel.isLoaded());
    d.fopen_Click();
    EXPECT_FALSE(thumbnailPanel.isLoaded());
    ASSERT_TRUE(pictureFolderChooser.isLoaded());
    EXPECT_EQ(pictureFolderChooser->List1.ListCount(), 0);
}

// A picture window's File menu reads the recent directories as it opens, like the panel's, and
// its Help menu offers only the about box.
// The popup opens where the pointer is, whether the right button went up over the picture (whose
// places come in twips) or over the bare box around it (whose places come in pixels).
TEST_F(PictureWindows, ThePopupOpensUnderThePointer) {
    writeFile(driveC + "/pics/p.bmp", quadrants(20, 10));
    PictureWindow& w = open("C:\\pics\\p.bmp");
    w.Move(forms::kKeep, forms::kKeep, 9000, 7000);
    forms::testing::settle();
    const int tx = forms::Screen::TwipsPerPixelX(), ty = forms::Screen::TwipsPerPixelY();
    ASSERT_GT(w.Picture1.Width(), 60 * tx);
    ASSERT_GT(w.Picture1.Height(), 40 * ty);
    struct Click {
        forms::Control& over;
        int xPx, yPx; // from the box's corner, where the picture lies too
    } clicks[] = {{w.Image1, 3, 2}, {w.Picture1, 40, 30}, {w.Picture1, 60, 12}};
    for (const Click& c : clicks) {
        dialogs.expectPopup("");
        forms::testing::mouseUp(c.over, c.xPx * tx, c.yPx * ty, forms::vbRightButton);
    }
    forms::testing::settle();
    ASSERT_TRUE(dialogs.allAnswered());
    const auto& at = dialogs.popupPlaces();
    ASSERT_EQ(at.size(), std::size(clicks));
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_EQ(at[i].x - at[0].x, clicks[i].xPx - clicks[0].xPx) << "click " << i;
        EXPECT_EQ(at[i].y - at[0].y, clicks[i].yPx - clicks[0].yPx) << "click " << i;
    }
}

TEST_F(PictureWindows, TheFileMenuShowsTheRecentDirectoriesAndHelpOnlyAbout) {
    writeFile(driveC + "/pics/a.bmp", quadrants(4, 2));
    PictureWindow& w = open("C:\\pics\\a.bmp");
    writeFile(home + "/lastdirs.ini", "C:\\Holiday\r\nC:\\pics\r\n");
    std::vector<std::string> expected{"C:\\Holiday", "C:\\pics"};
    expected.resize(15);
    expected.insert(expected.end(), {"-", "Clear last opened directories list"});
    EXPECT_EQ(forms::testing::openMenu(*viewerFrame, {"&File", "Recently opened directories"}), expected);
    EXPECT_EQ(forms::testing::menuBarCaptions(*viewerFrame),
              (std::vector<std::string>{"&File", "Zoom In", "Zoom Out", "Zoom Level", "Favorites", "Adust",
                                        "Window", "Help"}));
    EXPECT_EQ(forms::testing::openMenu(*viewerFrame, {"Help"}), std::vector<std::string>{"About..."});
    w.lastf[16].Click();
    EXPECT_FALSE(std::filesystem::exists(home + "/lastdirs.ini"));
}

TEST_F(PictureWindows, TheChoosersPictureAndAnUnreadablePicture) {
    writeFile(driveC + "/pics/wide.bmp", quadrants(3000, 10));
    writeFile(driveC + "/pics/broken.jpg", "not a picture");
    openDirectoryChooser();
    pictureFolderChooser->File1.Refresh();
    for (int i = 0; i < pictureFolderChooser->File1.ListCount(); ++i)
        if (pictureFolderChooser->File1.List(i) == "wide.bmp") pictureFolderChooser->File1.ListIndex(i);
    pictureFolderChooser->command1_Click();
    EXPECT_FALSE(pictureFolderChooser.isLoaded()); // the window's load closes the chooser
    ASSERT_TRUE(thumbnailPanel.isLoaded());        // placing it opened the panel
    EXPECT_EQ(thumbnailPanel->List2.ListCount(), 0);
    PictureWindow& w = *picWindows()[1];
    EXPECT_EQ(w.Caption(), "wide.bmp");
    EXPECT_EQ(w.Label1.Caption(), "C:\\pics");
    EXPECT_EQ(w.Left(), 1455);
    EXPECT_EQ(w.Top(), 0);
    EXPECT_EQ(w.Width(), std::min(3000 * 15 + 120, forms::Screen::Width() - 1455 - 500));
    EXPECT_EQ(readFile(home + "/lastdirs.ini"), "C:\\pics\r\n");

    // A picture that cannot be read opens an empty window from either opener.
    openDirectoryChooser();
    for (int i = 0; i < pictureFolderChooser->File1.ListCount(); ++i)
        if (pictureFolderChooser->File1.List(i) == "broken.jpg") pictureFolderChooser->File1.ListIndex(i);
    pictureFolderChooser->command1_Click();
    PictureWindow& broken = *picWindows()[2];
    EXPECT_EQ(broken.Caption(), "broken.jpg");
    EXPECT_EQ(broken.naturalSize(), (Size{0, 0}));
    EXPECT_TRUE(broken.Image1.Picture().empty());
    broken.zi_Click();
    broken.fliph_Click();
    broken.sm_Click(2);
    broken.sm_Click(1);
    PictureWindow& missing = open("C:\\pics\\gone.bmp");
    EXPECT_TRUE(missing.Image1.Picture().empty());
    EXPECT_TRUE(missing.wholePicture());
}

// Pictures past the pixel limit (40,000 and 50,000 square, a header claiming 65,000 square) are
// never decoded; the window names the picture with its size instead of staying blank.
TEST_F(PictureWindows, APictureTooLargeToShowIsNamedWithItsSize) {
    const struct {
        std::uint32_t side;
        const char* size;
    } cases[] = {{40000, "40,000 x 40,000"}, {50000, "50,000 x 50,000"}, {65000, "65,000 x 65,000"}};
    for (const auto& c : cases) {
        writeFile(driveC + "/pics/huge.png", viewer_test::oversizedPng(c.side, c.side));
        dialogs.expectMessage(std::string("   huge.png is too large to show: it measures ") + c.size +
                              " pixels.");
        PictureWindow& w = open("C:\\pics\\huge.png");
        EXPECT_EQ(w.naturalSize(), (Size{0, 0})) << c.size;
        EXPECT_TRUE(w.Image1.Picture().empty()) << c.size;
        EXPECT_TRUE(w.wholePicture()) << c.size;
    }
    // A picture that is simply broken says nothing of its size.
    writeFile(driveC + "/pics/broken.png", "not a picture");
    EXPECT_TRUE(open("C:\\pics\\broken.png").Image1.Picture().empty());
}

TEST_F(PictureWindows, ABigPictureShowsItsVisiblePartFirstThenTheWhole) {
    writeFile(driveC + "/pics/big.jpg", quadrantsJpeg(2400, 1800));
    PictureWindow& w = open("C:\\pics\\big.jpg");
    EXPECT_EQ(w.naturalSize(), (Size{2400, 1800}));
    EXPECT_EQ(w.displaySize(), (Size{2400, 1800}));
    const forms::Picture first = w.Image20.Picture();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.widthPixels(), 2400);
    EXPECT_TRUE(first.isPart());
    EXPECT_FALSE(w.wholePicture());
    w.fliph_Click(); // a flip made before the whole arrives stays on it
    waitForWhole(w);
    EXPECT_FALSE(w.Image20.Picture().isPart());
    w.zo_Click(4);
    w.Move(forms::kKeep, forms::kKeep, 20000, 16000);
    w.Form_Resize();
    using C = std::vector<std::int32_t>;
    EXPECT_EQ(cornersOfJpeg(w), (C{kGreen, kRed, kWhite, kBlue}));
}

// A format whose reader cannot decode a part alone is decoded once, whole, at the opening.
TEST_F(PictureWindows, ABigPictureOfAFormatWithoutPartDecodingComesWholeAtOnce) {
    writeFile(driveC + "/pics/big.bmp", quadrants(2400, 1800));
    PictureWindow& w = open("C:\\pics\\big.bmp");
    EXPECT_EQ(w.naturalSize(), (Size{2400, 1800}));
    const forms::Picture first = w.Image20.Picture();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.widthPixels(), 2400);
    EXPECT_FALSE(first.isPart());
    EXPECT_TRUE(w.wholePicture()) << "no second decode is under way";
    w.zo_Click(4);
    w.Move(forms::kKeep, forms::kKeep, 20000, 16000);
    w.Form_Resize();
    using C = std::vector<std::int32_t>;
    EXPECT_EQ(corners(w), (C{kRed, kGreen, kBlue, kWhite}));
}

// The picture window keeps the rules every window keeps for keys, as it opens: its shortcuts and
// every held key act once, nothing acts under a box.
TEST_F(PictureWindows, KeysActOncePerPressAndNeverUnderABox) {
    writeFile(driveC + "/pics/k.bmp", quadrants(64, 48));
    PictureWindow& w = open("C:\\pics\\k.bmp");
    waitForWhole(w);
    EXPECT_EQ(forms::testing::keyRuleFaults(w, dialogs), std::vector<std::string>{});
}

} // namespace
