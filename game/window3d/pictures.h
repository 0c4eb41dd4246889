#pragma once
// The 3D window's own pictures, drawn here rather than shipped as files: a small tile for the
// window's background and the program's icon, three cube edges in the sides' colours.
#include "platform/forms/picture.h"

namespace game::window3d {

forms::Picture backgroundTile();
forms::Picture programIcon();

} // namespace game::window3d
