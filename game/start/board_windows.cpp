/*
 * Connects the Programs menus to the board windows and closes what is open at the end. Registering
 * only stores the two openers, which run when a menu entry is chosen.
 */
#include "game/start/board_windows.h"

#include "game/about/about_box.h"
#include "game/start/board_switch.h"
#include "game/window3d/board3d_window.h"
#include "game/window4d/board4d_window.h"

namespace game::start {

void showBoard4DWindow() { window4d::board4dWindow->Show(); }

void registerBoardWindows() {
    boards::setOpener(boards::Board::Squared3D, [] { window3d::board3dWindow->Show(); });
    boards::setOpener(boards::Board::Basic4D, [] { showBoard4DWindow(); });
}

void closeWindows() {
    // The result of unload is dropped, so a window that stays open does not keep the next ones
    // from being closed.
    if (window3d::board3dWindow.isLoaded()) (void)window3d::board3dWindow.unload();
    if (window4d::board4dWindow.isLoaded()) (void)window4d::board4dWindow.unload();
    if (about::aboutBox.isLoaded()) (void)about::aboutBox.unload();
}

} // namespace game::start
