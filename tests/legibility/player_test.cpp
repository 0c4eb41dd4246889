// The media player's windows: its main window, the editor in each of its faces, the menus' form
// and the video window, read as a user reads them.
#include "tests/legibility/legibility_check.h"

#include "common/about_box.h"
#include "common/regd.h"
#include "player/about_box.h"
#include "player/menu_holder.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/video_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/media/testing/fake_media.h"
#include "platform/system/current_dir.h"

#include <filesystem>

namespace {

class PlayerWindows : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        for (const char* song :
             {"A song with a long name - live at the summer festival.mp3", "Other.wav", "Third.mp3"}) {
            writeFile(driveC + "/Music/" + song, "x");
            fake.file(std::string("C:\\Music\\") + song, {.lengthMs = 5000});
        }
        writeFile(driveC + "/Films/clip.avi", "x");
        fake.file("C:\\Films\\clip.avi",
                  {.lengthMs = 72000, .framesPerSecond = 25, .width = 320, .height = 240});
        writeFile(
            driveC + "/home/rock.plt",
            "C:\\Music\\A song with a long name - live at the summer festival.mp3\r\nC:\\Music\\Other.wav\r\n"
            "C:\\Music\\Third.mp3\r\nlastsong=1\r\n");
        writeFile(driveC + "/home/media.ini", "Last playlist used      =0\r\nRadio/file player/notes =1\r\n");
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\home"));
        player::setCommandLine("");
    }
    media::testing::FakeMedia fake;
};

TEST_F(PlayerWindows, MainWindow) { legibility::checkWindow(*player::playerWindow, "melvox/main"); }

// Each menu item that opens the editor gives it a face of its own.
TEST_F(PlayerWindows, EditorInEachFace) {
    (void)player::playerWindow.get();
    struct Face {
        const char* window;
        forms::Menu& (*item)(player::MenuHolder&);
    };
    const Face faces[] = {
        {"melvox/editor adding songs", [](player::MenuHolder& m) -> forms::Menu& { return m.cnadd; }},
        {"melvox/editor changing the order", [](player::MenuHolder& m) -> forms::Menu& { return m.rndply; }},
        // Last: a single song leaves the playlist.
        {"melvox/editor opening a single song",
         [](player::MenuHolder& m) -> forms::Menu& { return m.opensing; }},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.window);
        face.item(*player::menuHolder).Click();
        legibility::checkWindow(*player::playlistEditor, face.window);
        forms::Unload(*player::playlistEditor);
    }
}

TEST_F(PlayerWindows, VideoWindow) {
    (void)player::playerWindow.get();
    ASSERT_TRUE(player::openVideoWindow("C:\\Films\\clip.avi"));
    legibility::checkWindow(*player::videoWindow, "melvox/video");
}

// The about box and the association editor the Help menu opens.
TEST_F(PlayerWindows, AboutBoxAndAssociationEditor) {
    (void)player::playerWindow.get();
    player::showAboutBox(false);
    legibility::checkWindow(*common::aboutBox, "melvox/about");
    forms::Unload(*common::aboutBox);
    legibility::checkWindow(*common::regd, "melvox/association editor");
    forms::Unload(*common::regd);
}

} // namespace
