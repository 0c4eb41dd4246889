/*
 * Draws each light where it is about to stand, then moves it there. A light keeps its launch
 * speeds until its coasting timer ends or an edge is near, then slows down; once both speeds are 0
 * it is launched again. The radius ramp runs apart from this, and a radius below 2 gives no rings,
 * so such a light moves unseen.
 */
#include "player/effects/lights.h"

#include "player/effects/glow.h"

#include "platform/runtime/numbers.h"

#include <cmath>

namespace player {

namespace {

constexpr int kSideMargin = 400;    // twips from the left and right edges, and from the top
constexpr int kBottomMargin = 1080; // twips from the bottom edge

int floorOf(double v) { return static_cast<int>(std::floor(v)); }

} // namespace

void Lights::ballmove(PixelDevice& pane, const LightsArea& area, CoastTimers& coasting,
                      const EffectRandom& random) {
    const int w = area.width, h = area.height;
    for (int i = 0; i < kLights; ++i) {
        Light& l = lights[i];
        if (l.x >= w - kSideMargin || l.x <= kSideMargin) {
            l.speedX /= 2;
            // Halving drops the remainder, so 40 runs 20, 10, 5, 2, 1; at 1 both speeds are
            // cleared and the light is launched again below in this same tick.
            if (l.speedX == 1) l.speedX = l.speedY = 0;
        }
        if (l.y >= h - kBottomMargin || l.y <= kSideMargin) {
            l.speedY /= 2;
            if (l.speedY == 1) l.speedX = l.speedY = 0;
        }
        if (l.speedX == 0 && l.speedY == 0) l.launched = false;
        if (!l.launched) {
            l.speedX = floorOf(random.rnd() * 60 + 1);
            l.speedY = floorOf(random.rnd() * 60 + 1);
            l.dirX = floorOf(random.rnd() * 2 + 1);
            l.dirY = floorOf(random.rnd() * 2 + 1);
            l.coast = floorOf(random.rnd() * 20 + 1) * 1000;
            coasting.start(i, l.coast);
            // Outside the margins the drawn direction is overridden, so the light heads back in.
            if (l.y < kSideMargin) l.dirY = 1;
            if (l.y > h - kBottomMargin) l.dirY = -1;
            if (l.x < kSideMargin) l.dirX = 1;
            if (l.x > w - kSideMargin) {
                l.dirX = -1;
                l.speedX = 40;
            }
            l.launched = true;
        } else if (!coasting.running(i)) {
            // Rounding down makes sure the speed reaches 0: 60 goes to 40, 26, 17, 11, 7, 4, 2, 1,
            // 0.
            l.speedX = floorOf(l.speedX / 1.5);
            l.speedY = floorOf(l.speedY / 1.5);
        }
        if (l.dirX == 2) l.dirX = -1;
        if (l.dirY == 2) l.dirY = -1;
        const int dx = l.dirX * l.speedX, dy = l.dirY * l.speedY;
        const ColourSteps& c = kSteps[i];
        glow(pane, c.red, c.green, c.blue, l.radius, l.radius / 2, rt::cint((l.x + dx) / area.twipsPerPixelX),
             rt::cint((l.y + dy) / area.twipsPerPixelY));
        l.x += dx;
        l.y += dy;
    }
}

void Lights::rampRadius(RampDirection& direction) {
    // The direction is shared, so a turn by one light also steers the next one.
    rampStep(lights[nextRamp].radius, {.low = 20, .restart = 21, .high = 30, .turn = 29, .step = 1},
             direction);
    nextRamp = (nextRamp + 1) % kLights;
}

} // namespace player
