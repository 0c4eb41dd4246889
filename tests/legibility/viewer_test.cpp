// The picture viewer's windows: its full-screen frame with the directory chooser, its picture
// windows (a small picture, one larger than the window, one that cannot be read), and the
// favourite-lists window in its lists face.
#include "tests/legibility/legibility_check.h"

#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"
#include "tests/decoder/books/books_fixture.h"
#include "tests/decoder/viewer/viewer_fixture.h"

namespace {

using namespace decoder::viewer;

class ViewerWindows : public viewer_test::ViewerTest {};

TEST_F(ViewerWindows, FrameWithTheDirectoryChooser) {
    picture(driveC + "/pics/holiday picture, the first one.bmp");
    openDirectoryChooser();
    // The frame is checked below, so the test stops here if opening the chooser did not bring the
    // frame up with it.
    ASSERT_TRUE(viewerFrame.isLoaded());
    legibility::checkWindow(*pictureFolderChooser, "quellion/viewer directory chooser");
    legibility::checkWindow(*viewerFrame, "quellion/viewer frame");
    // The click comes last because both checks need the chooser as it was opened.
    pictureFolderChooser->Command2.Click();
}

TEST_F(ViewerWindows, PictureWindows) {
    writeFile(driveC + "/pics/small, with a comma.bmp", books_test::bitmapFile(40, 30));
    writeFile(driveC + "/pics/a very large holiday picture.bmp", books_test::bitmapFile(1600, 1200));
    // A bitmap begins with the letters "BM"; this text does not, so the file exists and can be
    // read but holds no picture.
    writeFile(driveC + "/pics/broken.bmp", "not a picture at all");
    const struct {
        const char* name;
        const char* window;
    } pictures[] = {
        {"small, with a comma.bmp", "quellion/picture window small"},
        {"a very large holiday picture.bmp", "quellion/picture window large"},
        {"broken.bmp", "quellion/picture window unreadable"},
    };
    // The files were written through host paths, while the viewer gets drive paths: driveC +
    // "/pics/broken.bmp" is opened as C:\pics\broken.bmp. The second column only labels the check.
    for (const auto& p : pictures) {
        PictureWindow& w = openPictureWindow(
            {.path = std::string("C:\\pics\\") + p.name, .name = p.name, .folder = "C:\\pics"});
        legibility::checkWindow(w, p.window);
    }
}

TEST_F(ViewerWindows, FavouriteLists) {
    legibility::checkWindow(*thumbnailPanel, "quellion/favourite lists");
    // The panel is a global that outlives this test, so it is unloaded to keep its loaded state
    // from reaching the next one.
    forms::Unload(*thumbnailPanel);
}

} // namespace
