/*
 * Holds values shared for the whole run; calling setbasedir again replaces the folder.
 */
#include "game/start/as_module.h"

#include "platform/system/current_dir.h"

namespace game::as {

std::string baseDir;
std::optional<int> halfLevelStart;

void setbasedir() { baseDir = sys::CurDir(); }

int arraycount() { return 0; }

} // namespace game::as
