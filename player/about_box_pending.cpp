#include "player/about_box_pending.h"

namespace player {

// The suite's shared about box takes the place of this body, shown with kAboutCaption.
void showAboutBox(bool /*modal*/) {}

} // namespace player
