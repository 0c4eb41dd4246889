// The picture viewer's windows: its full-screen frame with the directory chooser, its picture
// windows (a small picture, one larger than the window, one that cannot be read), and the
// favourite-lists window in its lists face.
#include "tests/legibility/legibility_check.h"

#include "decoder/viewer/frm_mdi.h"
#include "decoder/viewer/frm_open.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/tittwo.h"
#include "decoder/viewer/viewer.h"
#include "tests/decoder/books/books_fixture.h"
#include "tests/decoder/viewer/viewer_fixture.h"

namespace {

using namespace decoder::viewer;

class ViewerWindows : public viewer_test::ViewerTest {};

TEST_F(ViewerWindows, FrameWithTheDirectoryChooser) {
    picture(driveC + "/pics/holiday picture, the first one.bmp");
    openDirectoryChooser();
    ASSERT_TRUE(frmMDI.isLoaded());
    legibility::checkWindow(*frmOpen, "quellion/viewer directory chooser");
    legibility::checkWindow(*frmMDI, "quellion/viewer frame");
    frmOpen->Command2.Click();
}

TEST_F(ViewerWindows, PictureWindows) {
    writeFile(driveC + "/pics/small, with a comma.bmp", books_test::bitmapFile(40, 30));
    writeFile(driveC + "/pics/a very large holiday picture.bmp", books_test::bitmapFile(1600, 1200));
    writeFile(driveC + "/pics/broken.bmp", "not a picture at all");
    const struct {
        const char* name;
        const char* window;
    } pictures[] = {
        {"small, with a comma.bmp", "quellion/picture window small"},
        {"a very large holiday picture.bmp", "quellion/picture window large"},
        {"broken.bmp", "quellion/picture window unreadable"},
    };
    for (const auto& p : pictures) {
        FrmPic& w = openPictureWindow(
            {.path = std::string("C:\\pics\\") + p.name, .name = p.name, .folder = "C:\\pics"});
        legibility::checkWindow(w, p.window);
    }
}

TEST_F(ViewerWindows, FavouriteLists) {
    legibility::checkWindow(*tittwo, "quellion/favourite lists");
    forms::Unload(*tittwo);
}

} // namespace
