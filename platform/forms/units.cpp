/*
 * Maps a surface's own units onto its pixels by proportion: an origin and an extent in units are
 * laid across a size in pixels. Fixed modes derive the extent from the pixel size through twips,
 * so they are worked out again on every resize, while a user scale keeps its numbers and
 * stretches.
 */
#include "platform/forms/units.h"

namespace forms {

double twipsPerUnit(int scaleMode, bool vertical) {
    switch (scaleMode) {
    case vbPoints: return 20.0;
    case vbPixels: return kTwipsPerPixel;
    case vbCharacters: return vertical ? 240.0 : 120.0;
    case vbInches: return 1440.0;
    case vbMillimeters: return 1440.0 / 25.4;
    case vbCentimeters: return 1440.0 / 2.54;
    default: return 1.0;
    }
}

ScaleMapping::ScaleMapping(int widthPx, int heightPx) : widthPx_(widthPx), heightPx_(heightPx) {
    setMode(vbTwips);
}

void ScaleMapping::resize(int widthPx, int heightPx) {
    widthPx_ = widthPx;
    heightPx_ = heightPx;
    if (mode_ != vbUser) setMode(mode_);
}

void ScaleMapping::setMode(int scaleMode) {
    if (scaleMode == vbUser) {
        mode_ = vbUser;
        return;
    }
    mode_ = scaleMode;
    left_ = top_ = 0;
    // For example, 100 pixels are 1500 twips, or 75 points at 20 twips each.
    width_ = widthPx_ * double(kTwipsPerPixel) / twipsPerUnit(scaleMode, false);
    height_ = heightPx_ * double(kTwipsPerPixel) / twipsPerUnit(scaleMode, true);
}

// A negative height turns the axis upwards: with top 100 and height -100, y = 100 falls on pixel 0
// and y = 0 on the bottom edge.
void ScaleMapping::setUser(double left, double top, double width, double height) {
    mode_ = vbUser;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// An extent of zero gives 0 instead of a division by zero.
double ScaleMapping::lengthToPixelsX(double w) const { return width_ == 0 ? 0 : w * widthPx_ / width_; }
double ScaleMapping::lengthToPixelsY(double h) const { return height_ == 0 ? 0 : h * heightPx_ / height_; }
double ScaleMapping::toPixelX(double x) const { return lengthToPixelsX(x - left_); }
double ScaleMapping::toPixelY(double y) const { return lengthToPixelsY(y - top_); }
double ScaleMapping::fromPixelX(double px) const {
    // With no pixels to divide by, every position reads as the origin.
    return widthPx_ == 0 ? left_ : left_ + px * width_ / widthPx_;
}
double ScaleMapping::fromPixelY(double py) const {
    return heightPx_ == 0 ? top_ : top_ + py * height_ / heightPx_;
}

} // namespace forms
