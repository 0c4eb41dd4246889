// Stand-ins for the secondary windows until their own code is there: they open nothing.
#include "hub/shell/pending_windows.h"

namespace hub {} // namespace hub
