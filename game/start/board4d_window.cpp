#include "game/start/board4d_window.h"

namespace game::start {

// The 4D board window is not part of the program yet: nothing opens, and with no window left
// the program ends.
void showForm2() {}

} // namespace game::start
