// The picture viewer's windows: its full-screen frame with the directory chooser, and the
// favourite-lists window in its lists face.
#include "tests/legibility/legibility_check.h"

#include "decoder/viewer/frm_mdi.h"
#include "decoder/viewer/frm_open.h"
#include "decoder/viewer/tittwo.h"
#include "decoder/viewer/viewer.h"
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

TEST_F(ViewerWindows, FavouriteLists) {
    legibility::checkWindow(*tittwo, "quellion/favourite lists");
    forms::Unload(*tittwo);
}

} // namespace
