#pragma once
// The option panel as the dots see it: a point is black only where the panel's own drawing is
// black and no label, button or picture is painted over it. What the controls cover is worked
// out once and renewed when a caption or an option's visibility changes, not on every tick.
#include "decoder/launcher/swit.h"

#include "common/star_field.h"
#include "platform/forms/forms.h"

namespace decoder {

class Swit::PanelSurface : public common::StarSurface {
public:
    explicit PanelSurface(forms::PictureBox& panel) : panel_(panel) {}

    // The controls changed: the covered pixels are worked out again before the next test.
    void renew() { stale_ = true; }

    bool isBlack(int x, int y) override {
        if (stale_) {
            covered_ = panel_.coveredPixels();
            stale_ = false;
        }
        if (x < 0 || y < 0) return false;
        if (covered_.at(x / forms::Screen::TwipsPerPixelX(), y / forms::Screen::TwipsPerPixelY())) return false;
        return panel_.Point(x, y) == 0;
    }

    // One pixel: the short line from (x, y) to (x, y + 15) that the panel's scale makes of it.
    void dot(int x, int y, bool white) override { panel_.PSet(x, y, white ? forms::vbWhite : forms::vbBlack); }

private:
    forms::PictureBox& panel_;
    forms::PixelMask covered_;
    bool stale_ = true;
};

} // namespace decoder
