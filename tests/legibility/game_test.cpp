// The game's board windows in each of their faces, and its about box, read as a user reads them.
#include "tests/legibility/legibility_check.h"

#include "game/about/about_box.h"
#include "game/start/as_module.h"
#include "game/window3d/board3d_window.h"
#include "game/window4d/board4d_window.h"

#include "platform/forms/app.h"
#include "platform/forms/testing/forms_test.h"

namespace {

// Takes the game's 3D board, 4D board and about box through their faces and has checkWindow
// picture and judge each one. The tests call the windows' click handlers directly or set check
// boxes. Faces build on each other within a test, so the order of the calls decides what each
// picture shows.
class GameWindows : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        forms::App::Title("Hexaro");
        // This state lives at namespace level and would otherwise carry over from one test to the
        // next.
        game::as::halfLevelStart.reset();
    }
};

TEST_F(GameWindows, Board3DInEveryFace) {
    auto& w = *game::window3d::board3dWindow;
    legibility::checkWindow(w, "hexaro/3D board");
    w.ip_Click(1); // two players
    w.ch_Click();
    w.grid_Click();
    legibility::checkWindow(w, "hexaro/3D board with cheat and grid");
    w.Label22_Click(0);
    w.mvs_Click();
    legibility::checkWindow(w, "hexaro/3D board with moves");
    w.cuscore_Click();
    legibility::checkWindow(w, "hexaro/3D board with cumulative scores");
    // The second call undoes the first, so the extra views are checked without the cumulative
    // scores.
    w.cuscore_Click();
    w.Check1.Value(forms::vbChecked);
    legibility::checkWindow(w, "hexaro/3D board with the first extra view");
    w.Check2.Value(forms::vbChecked);
    legibility::checkWindow(w, "hexaro/3D board with both extra views");
    // Unchecking the first box while the second stays checked gives the one combination not yet
    // seen.
    w.Check1.Value(forms::vbUnchecked);
    legibility::checkWindow(w, "hexaro/3D board with the second extra view");
}

TEST_F(GameWindows, Board4DInEveryFace) {
    auto& w = *game::window4d::board4dWindow;
    legibility::checkWindow(w, "hexaro/4D board");
    w.cht_Click();
    legibility::checkWindow(w, "hexaro/4D board with cheat");
    w.cuscore_Click();
    legibility::checkWindow(w, "hexaro/4D board with cumulative scores");
}

TEST_F(GameWindows, AboutBox) {
    game::about::showAboutBox("About Hexaro");
    legibility::checkWindow(*game::about::aboutBox, "hexaro/about");
}

} // namespace
