// A new game, and a view turned on and off, leave the window holding what it held before: the
// menu bar rebuilt for a changed check mark lets go of its old menus.
#include "board3d_window_test.h"

namespace game::window3d::testing {
namespace {

TEST_F(HexaroWindowTest, NewGamesAndGridTogglesKeepTheWindowsObjectsFlat) {
    Board3DWindow& w = window();
    forms::testing::settle();
    w.new_.Click();
    const int afterOne = forms::testing::objectsHeldBy(w);
    for (int game = 0; game < 50; ++game) {
        w.new_.Click();
        (void)forms::testing::objectsHeldBy(w); // what the event loop would have let go by now
    }
    EXPECT_EQ(forms::testing::objectsHeldBy(w), afterOne) << "after 50 new games";
    for (int toggle = 0; toggle < 50; ++toggle) w.grid_Click();
    EXPECT_EQ(forms::testing::objectsHeldBy(w), afterOne) << "after 50 grid toggles";
    // Opening a menu runs its Click and fills it again: that keeps the count too.
    (void)forms::testing::openMenu(w, {"Game"});
    const int afterMenu = forms::testing::objectsHeldBy(w);
    for (int open = 0; open < 20; ++open) (void)forms::testing::openMenu(w, {"Game"});
    EXPECT_EQ(forms::testing::objectsHeldBy(w), afterMenu) << "after 20 openings of the Game menu";
}

} // namespace
} // namespace game::window3d::testing
