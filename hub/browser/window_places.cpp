/*
 * Chooses the main window's place from a saved position and the list of screens, all in twips.
 * Both mode functions first ask usableSavedPlace(); a usable place goes through keptOnScreen(),
 * which leaves the adjustment to placeWithin(), and otherwise a default is worked out from the
 * first screen. Nothing is stored here, so the caller must pass the current screens each time.
 */
#include "hub/browser/window_places.h"

#include "platform/forms/screen_place.h"

#include <algorithm>
#include <cmath>

namespace hub {

namespace {

// Without screens this is an empty area at 0, 0, and the default places are then worked out from
// that origin.
Area mainScreen(const std::vector<Area>& screens) { return screens.empty() ? Area{} : screens.front(); }

// Far beyond any desktop, and safe to make a whole number of.
int wholeTwips(double v) { return static_cast<int>(std::nearbyint(std::clamp(v, -1e9, 1e9))); }

WindowPlace keptOnScreen(double left, double top, int width, int height, const std::vector<Area>& screens) {
    std::vector<forms::Screen::Area> areas;
    for (const Area& s : screens) areas.push_back({s.left, s.top, s.width, s.height});
    const forms::ScreenPlace at = forms::placeWithin(left, top, width, height, areas);
    return {at.Left, at.Top};
}

} // namespace

WindowPlace savedPlaceOnScreen(double savedLeft, double savedTop, int width, int height,
                               const std::vector<Area>& screens) {
    return keptOnScreen(savedLeft, savedTop, width, height, screens);
}

bool reachable(const Area& window, const std::vector<Area>& screens) {
    for (const Area& s : screens) {
        // Edges that only touch count as apart: a window whose left equals the screen's right edge
        // shares no area with it. It is enough to be apart on one axis to be off this screen.
        const bool apartX = window.left >= s.left + s.width || window.left + window.width <= s.left;
        const bool apartY = window.top >= s.top + s.height || window.top + window.height <= s.top;
        if (!apartX && !apartY) return true;
    }
    return false;
}

bool usableSavedPlace(std::optional<double> savedLeft, std::optional<double> savedTop, int width, int height,
                      const std::vector<Area>& screens) {
    // Only the top decides whether a place was saved; a missing left is taken as 0 and the place
    // can still be used.
    if (!savedTop || *savedTop == 0) return false;
    // The bound of 1e9 in wholeTwips() leaves room in an int for the width and height that
    // reachable() adds.
    const Area window{wholeTwips(savedLeft.value_or(0)), wholeTwips(*savedTop), width, height};
    return reachable(window, screens);
}

WindowPlace fullModePlace(std::optional<double> savedLeft, std::optional<double> savedTop, int width,
                          int height, const std::vector<Area>& screens) {
    if (usableSavedPlace(savedLeft, savedTop, width, height, screens))
        return keptOnScreen(savedLeft.value_or(0), *savedTop, width, height, screens);
    const Area s = mainScreen(screens);
    // On a screen 15360 wide starting at 0, a window 9000 wide gets left 3180.
    return {s.left + (s.width - width) / 2, s.top + (s.height - height) / 2};
}

WindowPlace minimalModePlace(std::optional<double> savedLeft, std::optional<double> savedTop, int width,
                             int height, const std::vector<Area>& screens) {
    if (usableSavedPlace(savedLeft, savedTop, width, height, screens))
        return keptOnScreen(savedLeft.value_or(0), *savedTop, width, height, screens);
    const Area s = mainScreen(screens);
    // On a screen 11520 high starting at 0, a strip 900 high gets top 11520 - 900 - 500 = 10120.
    return {s.left + kMinimalDefaultMargin, s.top + s.height - height - kMinimalDefaultMargin};
}

} // namespace hub
