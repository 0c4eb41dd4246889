#include "game/start/board_windows.h"

#include "game/about/about_box.h"
#include "game/start/board_switch.h"
#include "game/window3d/hexaro_form.h"
#include "game/window4d/form2.h"

namespace game::start {

void showForm2() { window4d::form2->Show(); }

void registerBoardWindows() {
    boards::setOpener(boards::Board::Squared3D, [] { window3d::hexaroForm->Show(); });
    boards::setOpener(boards::Board::Basic4D, [] { showForm2(); });
}

void closeWindows() {
    if (window3d::hexaroForm.isLoaded()) (void)window3d::hexaroForm.unload();
    if (window4d::form2.isLoaded()) (void)window4d::form2.unload();
    if (about::aboutBox.isLoaded()) (void)about::aboutBox.unload();
}

} // namespace game::start
