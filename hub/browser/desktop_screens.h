#pragma once
// The screens of the desktop as the window places take them: the parts windows may use.
#include "hub/browser/window_places.h"

#include "platform/forms/app.h"

#include <vector>

namespace hub {

inline std::vector<Area> desktopScreens() {
    std::vector<Area> areas;
    for (const forms::Screen::Area& a : forms::Screen::AvailableAreas())
        areas.push_back({a.Left, a.Top, a.Width, a.Height});
    return areas;
}

} // namespace hub
