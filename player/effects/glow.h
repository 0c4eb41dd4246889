#pragma once
// The soft disc of one light: every pixel within the radius is brightened in the light's colour,
// most at the centre and not at all at the rim, and read and written once.
#include "player/effects/effect_canvas.h"

namespace player {

struct SplitColour {
    int red = 0, green = 0, blue = 0;
};

// The low byte as red, the next as green, the third as blue.
SplitColour splitrgb(std::int32_t colour);

// `rings` rings out to `radius` pixels around (x, y); the pixels of ring n (counted from the
// centre) gain (rings - n) steps of each colour, up to 255. With no rings nothing is drawn.
void glow(PixelDevice& device, int redStep, int greenStep, int blueStep, int radius, int rings, int x, int y);

} // namespace player
