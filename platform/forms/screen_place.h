#pragma once
// Stored window places brought back within reach: a place saved on a screen since unplugged, or
// edited by hand in a settings file, could open a window where nobody can get at it.
#include "platform/forms/app.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace forms {

struct ScreenPlace {
    int Left = 0, Top = 0;
    bool operator==(const ScreenPlace&) const = default;
};

// The place nearest to `left`, `top` (any value) at which a window `width` x `height` lies wholly
// inside one of `areas`: the one it overlaps most, else the first. A window larger than its area
// keeps the area's left or top edge, so its title and menus stay reachable. Any one unit: twips
// for stored places, pixels for a window's frame (`placeFrame`).
// Plain arithmetic, kept inline so that logic libraries without windows can use it.
inline ScreenPlace placeWithin(double left, double top, int width, int height,
                               const std::vector<Screen::Area>& areas) {
    if (areas.empty()) return {0, 0};
    // Twips of one axis shared by the window and an area (not positive when they lie apart).
    const auto shared = [](double start, int length, int areaStart, int areaLength) {
        return std::min(start + length, static_cast<double>(areaStart) + areaLength) -
               std::max(start, static_cast<double>(areaStart));
    };
    const auto clamp = [](double start, int length, int areaStart, int areaLength) {
        const double last = static_cast<double>(areaStart) + std::max(0, areaLength - length);
        if (!(start >= areaStart)) return areaStart; // also a NaN read from a damaged file
        return static_cast<int>(std::lround(std::min(start, last)));
    };
    const Screen::Area* best = &areas.front();
    double bestShared = 0;
    for (const Screen::Area& a : areas) {
        const double across = shared(left, width, a.Left, a.Width),
                     down = shared(top, height, a.Top, a.Height);
        if (across > 0 && down > 0 && across * down > bestShared) {
            bestShared = across * down;
            best = &a;
        }
    }
    return {clamp(left, width, best->Left, best->Width), clamp(top, height, best->Top, best->Height)};
}

// Where a later copy of a program shows a window the first copy shows at `left`, `top`: `copy`
// steps down and to the right, so that both can be seen; where that would leave the areas, the
// other ways round (up and left, then the two mixed); a window that cannot move inside them
// stays where `placeWithin` keeps it. Copy 0 stays where it is asked.
inline ScreenPlace placeForCopy(int left, int top, int width, int height, int copy, int step,
                                const std::vector<Screen::Area>& areas) {
    if (copy <= 0 || areas.empty()) return {left, top};
    const int d = copy * step;
    const ScreenPlace tries[] = {
        {left + d, top + d}, {left - d, top - d}, {left + d, top - d}, {left - d, top + d}};
    for (const ScreenPlace& at : tries)
        if (placeWithin(at.Left, at.Top, width, height, areas) == at) return at;
    return placeWithin(tries[0].Left, tries[0].Top, width, height, areas);
}

// `placeWithin` on the areas of this desktop's screens that windows may use.
ScreenPlace keepOnScreen(double left, double top, int width, int height);

// `placeForCopy` for this process: the how-manieth copy of this program it is on its display
// (claimed when a window first shows, never waited for), on this desktop's areas (twips).
ScreenPlace placeForThisCopy(int left, int top, int width, int height);

} // namespace forms

namespace forms::detail {
// Headless tests play the how-manieth copy here (-1: the process's own again, which headless is
// always the first).
void setCopyForTests(int copy);
} // namespace forms::detail
