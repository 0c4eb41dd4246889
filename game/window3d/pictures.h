#pragma once
// The 3D window's own pictures, drawn here rather than shipped as files: a small tile for the
// window's background, the program's icon (three cube edges in the sides' colours) and the
// sudden-death time bar.
#include "platform/forms/colour.h"
#include "platform/forms/picture.h"

namespace game::window3d {

forms::Picture backgroundTile();
forms::Picture programIcon();

// The time bar: 246 x 2 pixels running through the spectrum at full saturation and brightness,
// its first 20 pixels pure red, the hue then rising to violet (80, 0, 255) at the last pixel.
inline constexpr int kTimeBarPixels = 246;
forms::Colour timeBarColour(int pixel);
forms::Picture timeBar();

} // namespace game::window3d
