#include "platform/forms/screen_place.h"

#include "platform/system/instance_slot.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace forms {

namespace {

// How far each later copy's windows stand from the first's: past a title bar, so each one's
// title shows.
constexpr int kCopyStepPixels = 32;

int g_testCopy = -1;

} // namespace

void detail::setCopyForTests(int copy) { g_testCopy = copy; }

ScreenPlace keepOnScreen(double left, double top, int width, int height) {
    return placeWithin(left, top, width, height, Screen::AvailableAreas());
}

ScreenPlace placeForThisCopy(int left, int top, int width, int height) {
    // Headless windows share no screen with another copy.
    const bool headless = QGuiApplication::platformName() == "offscreen";
    if (headless && g_testCopy < 0) return {left, top};
    const int copy =
        headless ? g_testCopy : sys::displaySlot(QCoreApplication::applicationName().toStdString());
    return placeForCopy(left, top, width, height, copy, kCopyStepPixels * Screen::TwipsPerPixelX(),
                        Screen::AvailableAreas());
}

} // namespace forms
