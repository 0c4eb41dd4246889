#pragma once
// The picture window's arithmetic, apart from the window: the viewing area and scroll bars for a
// window size and display size, zoom steps and levels, the window size for a picture, and where
// an opener puts a new window.
#include <array>
#include <string>

namespace decoder::viewer {

// The display mode: the menu items sm(1) and sm(2).
enum class DisplayMode { Stretch = 1, Normal = 2 };

inline constexpr int kBarThickness = 255;     // twips
inline constexpr int kMaxDisplaySide = 32767; // pixels: zoom stops before a side passes it
inline constexpr int kMaxBarValue = 32767;    // a scroll bar's 16-bit range

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct TwipsPerPixel {
    int x = 15, y = 15;
};

// One scroll bar as the layout leaves it. `max` is the bar's maximum; a picture that needs more
// than the bar's range moves `step` pixels a value, so value * step is the offset in pixels.
struct BarLayout {
    bool visible = false;
    int place = 0;  // the horizontal bar's top, the vertical bar's left (twips)
    int length = 0; // its width or height (twips)
    int max = 0;
    int step = 1;
    bool operator==(const BarLayout&) const = default;
};

struct PicLayout {
    Size area;    // the viewing area Picture1 (twips)
    Size display; // Image1 (pixels)
    BarLayout h, v;
    bool barsTouched = true; // false: the bars were switched off and keep their values
};

// The layout for a window (twips) showing the display box at `display` pixels.
PicLayout layoutPicture(Size window, Size display, TwipsPerPixel tpp, DisplayMode mode, bool barsOn);

// The window size for a display box of `display` pixels: + 120 across, + 500 down.
Size windowForDisplay(Size display, TwipsPerPixel tpp);

// A zoom step (1.1 in, 0.9 out) on the present size, kept exact between steps; false (nothing
// changes) where a side would pass kMaxDisplaySide or fall below one pixel.
struct Zoom {
    double width = 0, height = 0;
    Size shown() const;
};
bool zoomStep(Zoom& zoom, double factor);
// Zoom level i (1 to 19) of the natural size; false where it would pass kMaxDisplaySide.
bool zoomLevel(Zoom& zoom, Size natural, int level);

struct ZoomLevel {
    const char* caption;
    double factor;
};
inline constexpr std::array<ZoomLevel, 19> kZoomLevels{{{"20% (1 to 5)", 0.2},
                                                        {"25% (1 to 4)", 0.25},
                                                        {"33% (1 to 3)", 0.33},
                                                        {"50% (1 to 2)", 0.5},
                                                        {"66% (2 to 3)", 0.66},
                                                        {"75% (3 to 4)", 0.75},
                                                        {"100% (1 to 1)", 1},
                                                        {"120% (1.2 to 1)", 1.2},
                                                        {"125% (1.25 to 1)", 1.25},
                                                        {"150% (1.5 to 1)", 1.5},
                                                        {"166% (1.66 to 1)", 1.66},
                                                        {"175% (1.75 to 1)", 1.75},
                                                        {"200% (2 to 1)", 2},
                                                        {"250% (2.5 to 1)", 2.5},
                                                        {"300% (3 to 1)", 3},
                                                        {"350% (3.5 to 1)", 3.5},
                                                        {"400% (4 to 1)", 4},
                                                        {"450% (4.5 to 1)", 4.5},
                                                        {"500% (5 to 1)", 5}}};

// Where a new picture window goes. The panel's opener keeps the frame's left unless it overlaps
// the panel or runs past the right edge and fits with margins 1300 down and 200 across; the
// chooser's always starts at the panel's width with margins 1350 and 500. A window for a tiny
// picture is made as wide as the smallest window whose title shows some of its caption beside
// the title's buttons.
inline constexpr int kSmallestWindowWidth = 1500; // twips
struct Placement {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Placement&) const = default;
};
enum class Opener { Panel, Chooser };
Placement placeNewWindow(Opener opener, Size window, int frameLeft, int panelWidth, Size screen);

} // namespace decoder::viewer
