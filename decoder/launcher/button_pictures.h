#pragma once
// The pictures of the launcher's two picture buttons and the program's icon, drawn here pixel
// by pixel.
#include "common/pixel_art.h"
#include "platform/forms/picture.h"

namespace decoder {

using common::PixelArt;

// Image2: a framed landscape (the picture viewer). Image1: a list with a star (favourite lists).
forms::Picture pictureViewerPicture();
forms::Picture favouriteListsPicture();
// The icon every window of the program carries: a sealed envelope with a key over its corner.
forms::Picture programIcon();

} // namespace decoder
