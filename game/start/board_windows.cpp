#include "game/start/board4d_window.h"

#include "game/window4d/form2.h"

namespace game::start {

void showForm2() { window4d::form2->Show(); }

} // namespace game::start
