/*
 * Brightens a disc of device pixels ring by ring from the centre outwards, so each pixel takes the
 * gain of the smallest ring that covers it.
 */
#include "player/effects/glow.h"

#include "platform/runtime/numbers.h"

#include <algorithm>
#include <vector>

namespace player {

SplitColour splitrgb(std::int32_t colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

void glow(PixelDevice& device, int redStep, int greenStep, int blueStep, int radius, int rings, int x,
          int y) {
    if (rings <= 0 || radius < 0) return;
    const int side = 2 * radius + 1;
    // Pixels already brightened by an inner ring.
    std::vector<char> done(static_cast<std::size_t>(side) * side, 0);
    for (int n = 1; n <= rings; ++n) {
        // With radius 20 and 10 rings, ring 1 reaches 2 pixels and gains 9 steps, ring 2 reaches 4
        // and gains 8, and ring 10 reaches 20 and gains 0.
        const int r = rt::cint(n * (double(radius) / rings));
        const int gain = rings - n;
        for (int j = -r; j <= r; ++j) {
            for (int k = -r; k <= r; ++k) {
                if (j * j + k * k > r * r) continue;
                // Offsets run from -radius to radius, so adding radius gives an index from 0 to
                // side - 1.
                char& mark = done[static_cast<std::size_t>(j + radius) * side + (k + radius)];
                if (mark) continue;
                const SplitColour c = splitrgb(device.getPixel(x + j, y + k));
                const int red = std::min(255, c.red + gain * redStep);
                const int green = std::min(255, c.green + gain * greenStep);
                const int blue = std::min(255, c.blue + gain * blueStep);
                device.setPixel(x + j, y + k, effectRgb(red, green, blue));
                mark = 1;
            }
        }
    }
}

} // namespace player
