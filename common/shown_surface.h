#pragma once
// A window or picture box as streaming stars see it: a point is black only where the surface's
// own drawing is black and no label, line, button or picture is painted over it. What the
// controls cover is worked out once and renewed when they change, not on every tick.
#include "common/star_field.h"
#include "platform/forms/forms.h"

namespace common {

class ShownSurface : public StarSurface {
public:
    explicit ShownSurface(forms::DrawingSurface& surface) : surface_(surface) {}

    // The controls changed: the covered pixels are worked out again before the next test.
    void renew() { stale_ = true; }

    bool isBlack(int x, int y) override {
        if (stale_) {
            covered_ = surface_.coveredPixels();
            stale_ = false;
        }
        if (x < 0 || y < 0) return false;
        if (covered_.at(x / forms::Screen::TwipsPerPixelX(), y / forms::Screen::TwipsPerPixelY()))
            return false;
        return surface_.Point(x, y) == 0;
    }

    // One pixel: the short line from (x, y) to (x, y + 15) that the surface's scale makes of it.
    void dot(int x, int y, bool white) override {
        surface_.PSet(x, y, white ? forms::vbWhite : forms::vbBlack);
    }

private:
    forms::DrawingSurface& surface_;
    forms::PixelMask covered_;
    bool stale_ = true;
};

} // namespace common
