/*
 * Computes sizes and places for picture windows without touching a window. Windows and areas are
 * in twips and pictures in pixels, so TwipsPerPixel converts between them before they are
 * compared. Both zoom functions end in zoomTo, which checks the limits.
 */
#include "decoder/viewer/pic_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace decoder::viewer {

namespace {

int roundPixels(double v) { return int(std::lround(v)); }

// A bar for `range` pixels of travel: within the 16-bit range, several pixels a step if need be.
BarLayout barFor(int range) {
    BarLayout bar;
    bar.visible = true;
    // Rounding can leave a range of 0: 301 pixels at 15 twips (4515) exceed an area of 4508, which
    // also rounds to 301. The step would then be 0 and divide max.
    range = std::max(1, range);
    // Both divisions round up: 40000 pixels give step 2 and max 20000.
    bar.step = (range + kMaxBarValue - 1) / kMaxBarValue;
    bar.max = (range + bar.step - 1) / bar.step;
    return bar;
}

} // namespace

PicLayout layoutPicture(Size window, Size display, TwipsPerPixel tpp, DisplayMode mode, bool barsOn) {
    PicLayout out;
    out.area = {window.width - 270, window.height - 650};
    out.display = display;
    if (mode == DisplayMode::Stretch) {
        out.display = {roundPixels(double(out.area.width) / tpp.x),
                       roundPixels(double(out.area.height) / tpp.y)};
        return out;
    }
    if (!barsOn) {
        out.barsTouched = false;
        return out;
    }
    // The horizontal bar is settled first, because its thickness comes off the height the vertical
    // test uses.
    if (std::int64_t(display.width) * tpp.x > out.area.width) {
        out.h = barFor(display.width - roundPixels(double(out.area.width) / tpp.x));
        out.area.height -= kBarThickness;
        out.h.place = out.area.height + 40;
    }
    if (std::int64_t(display.height) * tpp.y > out.area.height) {
        out.v = barFor(display.height - roundPixels(double(out.area.height) / tpp.y));
        out.area.width -= kBarThickness;
        out.v.place = out.area.width + 40;
    }
    // Set last, so that each length allows for the other bar's thickness.
    out.h.length = out.area.width;
    out.v.length = out.area.height;
    return out;
}

Size windowForDisplay(Size display, TwipsPerPixel tpp) {
    return {display.width * tpp.x + 120, display.height * tpp.y + 500};
}

Size Zoom::shown() const { return {roundPixels(width), roundPixels(height)}; }

namespace {
bool zoomTo(Zoom& zoom, double width, double height) {
    // Both sides are checked before either is stored, so a refusal changes neither.
    if (std::lround(width) > kMaxDisplaySide || std::lround(height) > kMaxDisplaySide) return false;
    if (std::lround(width) < 1 || std::lround(height) < 1) return false;
    zoom.width = width;
    zoom.height = height;
    return true;
}
} // namespace

bool zoomStep(Zoom& zoom, double factor) { return zoomTo(zoom, zoom.width * factor, zoom.height * factor); }

bool zoomLevel(Zoom& zoom, Size natural, int level) {
    if (level < 1 || level > int(kZoomLevels.size())) return false;
    // Levels start from the natural size and do not compound; a 0 x 0 size is refused in zoomTo.
    const double f = kZoomLevels[std::size_t(level - 1)].factor;
    return zoomTo(zoom, natural.width * f, natural.height * f);
}

Placement placeNewWindow(Opener opener, Size window, int frameLeft, int panelWidth, Size screen) {
    Placement p{frameLeft, 0, std::max(window.width, kSmallestWindowWidth), window.height};
    if (opener == Opener::Chooser) {
        p.left = panelWidth;
        if (p.height > screen.height - 1350) p.height = screen.height - 1350;
        if (p.width + panelWidth > screen.width - 500) p.width = screen.width - panelWidth - 500;
        return p;
    }
    if (p.left < panelWidth) p.left = panelWidth;
    if (p.height > screen.height - 1300) p.height = screen.height - 1300;
    if (p.width + panelWidth > screen.width - 200) {
        // With a 3000 panel and a 15000 screen, a 12000 window shrinks to 11800, which fits only
        // from the panel's edge.
        p.width = screen.width - panelWidth - 200;
        p.left = panelWidth;
    }
    return p;
}

} // namespace decoder::viewer
