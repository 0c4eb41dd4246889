#pragma once
// Pictures drawn onto a fixed surface and kept as bitmap files: small snapshots such as the
// ready-made thumbnails that travel inside picture files.
#include "platform/forms/colour.h"
#include "platform/forms/picture.h"

#include <string>

namespace forms {

// The picture stretched to drawWidth x drawHeight at the top-left corner of a surface of
// surfaceWidth x surfaceHeight filled with `background` (a plain 24-bit colour); what falls
// outside the surface is cut off. Returned as the bytes of a 24-bit BMP file, "" for an empty
// picture. Safe to call from worker threads.
std::string stretchedBitmapFile(const Picture& picture, int drawWidth, int drawHeight, int surfaceWidth,
                                int surfaceHeight, Colour background);

} // namespace forms
