// Main-window procedures that the file browser, the file operations and the toolbars fill in. Until then they
// do nothing, so the start-up and the commands can call them by name in their places.
#include "hub/shell/main_window.h"

namespace hub {} // namespace hub
