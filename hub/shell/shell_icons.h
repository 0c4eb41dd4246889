#pragma once
// Small shared procedures of the hub: drawing an item's shell icon into a picture box.
#include "platform/forms/picturebox.h"

#include <string>

namespace hub {

// Draws the icon the shell shows for the item at the top-left corner of the picture box:
// size 16 the small icon, 32 the large one; any other size, or an item that does not exist,
// draws nothing.
void drawshellicon(const std::string& path, forms::PictureBox& target, int size);

} // namespace hub
