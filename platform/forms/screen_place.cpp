#include "platform/forms/screen_place.h"

namespace forms {

ScreenPlace keepOnScreen(double left, double top, int width, int height) {
    return placeWithin(left, top, width, height, Screen::AvailableAreas());
}

} // namespace forms
