/*
 * Hands the player's caption to the suite's shared about box.
 */
#include "player/about_box.h"

#include "common/about_box.h"

namespace player {

void showAboutBox(bool modal) { common::aboutBoxShow(kAboutCaption, modal); }

} // namespace player
