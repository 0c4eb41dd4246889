/*
 * Draws two patterns from random numbers: circles of random size about the pane's centre, and a
 * moving line repeated in its three mirror images. Both take their draws in a fixed order, so
 * scripted numbers give the same picture.
 */
#include "player/effects/patterns.h"

#include "platform/runtime/numbers.h"

namespace player {

void circlesStep(EffectCanvas& pane, const EffectRandom& random) {
    pane.cls();
    for (int round = 1; round <= 200; round += 20) {
        // Each round takes six draws: red, green and blue, then one radius for each of the three
        // rings.
        const double red = random.rnd() * 255, green = random.rnd() * 255, blue = random.rnd() * 255;
        pane.drawStyleSolid();
        const EffectColour colour = effectRgb(rt::cint(red), rt::cint(green), rt::cint(blue));
        for (int ring = 0; ring < 3; ++ring)
            pane.circle(pane.scaleWidth() / 2, pane.scaleHeight() / 2, random.rnd() * 17000, colour);
    }
}

EffectColour kaleidoscopeStep(EffectCanvas& pane, int red, int green, int blue, const EffectRandom& random,
                              const std::function<void()>& yieldSlice) {
    random.randomize();
    const int hw = rt::cint(pane.scaleWidth() / 2), hh = rt::cint(pane.scaleHeight() / 2);
    const EffectColour colour = effectRgb(red, green, blue);
    // Both ends start between 0 and half the pane's size and move 1 to 5 units a pass.
    int x1 = rt::cint(random.rnd() * hw);
    int y1 = rt::cint(random.rnd() * hh);
    int x2 = rt::cint(hw * random.rnd());
    int y2 = rt::cint(hh * random.rnd());
    const int dx1 = rt::cint(random.rnd() * 4 + 1);
    const int dy1 = rt::cint(random.rnd() * 4 + 1);
    const int dx2 = rt::cint(random.rnd() * 4 + 1);
    const int dy2 = rt::cint(random.rnd() * 4 + 1);
    for (int i = 0; i < 50; ++i) {
        // The size is read again each pass, so the mirrors follow a change made during yieldSlice;
        // at width 1000, x 100 is mirrored to 900.
        const double w = pane.scaleWidth(), h = pane.scaleHeight();
        const auto mx = [w](int x) { return rt::cint(w - x); };
        const auto my = [h](int y) { return rt::cint(h - y); };
        pane.line(x1, y1, x2, y2, colour);
        pane.line(mx(x1), y1, mx(x2), y2, colour);
        pane.line(x1, my(y1), x2, my(y2), colour);
        pane.line(mx(x1), my(y1), mx(x2), my(y2), colour);
        if (yieldSlice) yieldSlice();
        x1 += dx1;
        y1 += dy1;
        x2 += dx2;
        y2 += dy2;
    }
    return colour;
}

} // namespace player
