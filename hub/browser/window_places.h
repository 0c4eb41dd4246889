#pragma once
// Where the main window goes in its two modes: the full window at its saved place or centred,
// the minimal strip at its saved place or near the screen's bottom-left corner. A saved place
// that lies wholly off every screen counts as none; one partly off a screen is moved onto it, so
// the window never opens out of reach.
#include <optional>
#include <vector>

namespace hub {

// The places that change with the mode (twips); the full size is the design's.
inline constexpr int kToolbarFrameFullLeft = 1260; // Frame5
inline constexpr int kSurfaceFullTop = 420;        // main
// The toolbar frame's width and that of the pictures' box inside it in the full window; the
// minimal strip widens both where its restore and close pictures need it.
inline constexpr int kToolbarFrameFullWidth = 7035;    // Frame5
inline constexpr int kToolbarPicturesFullWidth = 6975; // Picture3
// The minimal strip is the toolbar frame less the 90 twips it reaches above the surface.
inline constexpr int kToolbarFrameOverhang = 90;
// The minimal strip's default distance from the screen's left and bottom edges.
inline constexpr int kMinimalDefaultMargin = 500;

// A rectangle in twips on the desktop.
struct Area {
    int left = 0, top = 0, width = 0, height = 0;
};

struct WindowPlace {
    int left = 0, top = 0;
    bool operator==(const WindowPlace&) const = default;
};

// Whether any part of a window at that place lies on one of the screens.
bool reachable(const Area& window, const std::vector<Area>& screens);

// A saved place moved just enough to lie wholly on the screen it shares most with.
WindowPlace savedPlaceOnScreen(double savedLeft, double savedTop, int width, int height,
                               const std::vector<Area>& screens);

// The full window's place: the saved place (kept on its screen) unless its top is 0 or missing (then centred on the
// main screen, the first of the list).
WindowPlace fullModePlace(std::optional<double> savedLeft, std::optional<double> savedTop, int width,
                          int height, const std::vector<Area>& screens);

// The minimal strip's place: the saved place (kept on its screen) unless its top is 0 or missing (then 500 twips
// from the main screen's left edge and 500 above its bottom).
WindowPlace minimalModePlace(std::optional<double> savedLeft, std::optional<double> savedTop, int width,
                             int height, const std::vector<Area>& screens);

// Whether a saved place may be used as it is (a top of 0 means none, as does a place off every
// screen).
bool usableSavedPlace(std::optional<double> savedLeft, std::optional<double> savedTop, int width, int height,
                      const std::vector<Area>& screens);

} // namespace hub
