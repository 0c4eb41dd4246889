// Where the main window goes in full and minimal mode, with and without a saved place.
#include "hub/browser/window_places.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using hub::Area;
using hub::WindowPlace;

// A 1920 x 1080 screen (28800 x 16200 twips) and a second one to its right.
const std::vector<Area> kScreens = {{0, 0, 28800, 16200}, {28800, 0, 19200, 16200}};

// A saved place gives way to the default when its top is missing or 0, even if its left is usable,
// or when the window would overlap no screen. A window that overlaps a screen only in part is
// pushed back until it lies wholly on it.
TEST(WindowPlaces, FullAndMinimalModeFromSavedOrDefaultPlaces) {
    struct Case {
        const char* what;
        bool minimal;
        std::optional<double> left, top;
        WindowPlace expected;
    };
    // Touching an edge is not overlapping. A full window at -9000 ends at -9000 + 8970 = -30 and
    // is centred, while at -8000 it still shows 970 twips and moves to 0. A top of 16200 is
    // already below the screen.
    const Case cases[] = {
        {"minimal, nothing saved: 500 from the left, 500 above the bottom",
         true,
         {},
         {},
         {500, 16200 - 700 - 500}},
        {"minimal, saved top 0 counts as none", true, 3000, 0, {500, 15000}},
        {"minimal, saved place", true, 4000, 9000, {4000, 9000}},
        {"minimal, saved on the second screen", true, 30000, 2000, {30000, 2000}},
        {"minimal, saved off every screen", true, 90000, 9000, {500, 15000}},
        {"minimal, saved above the screens", true, 4000, -5000, {500, 15000}},
        {"full, nothing saved: centred", false, {}, {}, {(28800 - 8970) / 2, (16200 - 6100) / 2}},
        {"full, top 0: centred", false, 1234, 0, {9915, 5050}},
        {"full, saved place", false, 1500, 2500, {1500, 2500}},
        {"full, partly off the screen: moved onto it", false, -8000, 100, {0, 100}},
        {"full, partly below the screen: moved onto it", false, 2000, 15000, {2000, 16200 - 6100}},
        {"minimal, partly past the second screen's edge", true, 45000, 2000, {48000 - 7035, 2000}},
        {"full, wholly left of every screen", false, -9000, 100, {9915, 5050}},
        {"full, below every screen", false, 100, 16200, {9915, 5050}},
    };
    for (const Case& c : cases) {
        // The sizes passed here, 7035 x 700 and 8970 x 6100, are the ones the expected places are
        // worked out from.
        const WindowPlace at = c.minimal ? hub::minimalModePlace(c.left, c.top, 7035, 700, kScreens)
                                         : hub::fullModePlace(c.left, c.top, 8970, 6100, kScreens);
        EXPECT_EQ(at, c.expected) << c.what << ": got " << at.left << "," << at.top;
    }
}

} // namespace
