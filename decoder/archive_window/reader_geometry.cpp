#include "decoder/archive_window/reader_geometry.h"

#include "platform/forms/screen_place.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"

#include <algorithm>
#include <array>

namespace decoder {

namespace {

// Twips far past any screen; a larger stored value is cut to it before the fit.
constexpr double kMaxTwips = 1e9;

int twipsOf(const std::string& text) {
    return static_cast<int>(std::clamp(rt::roundHalfEven(rt::val(text)), -kMaxTwips, kMaxTwips));
}

void fitAxis(int& start, int& extent, int screen) {
    if (start + extent <= screen) return;
    if (extent > screen) {
        start = 0;
        extent = screen;
    } else {
        start = screen - extent;
    }
}

} // namespace

std::optional<ReaderGeometry> readReaderGeometry(const std::string& windowsPath) {
    const int n = rt::freeFile();
    if (n == 0 || !rt::openFile(windowsPath, rt::OpenMode::Input, n)) return std::nullopt;
    std::array<std::string, 4> values;
    bool any = false;
    std::string item;
    for (std::string& value : values) {
        if (rt::inputItem(n, item)) any = true;
        value = item; // at the end of the file the last value read stays
    }
    (void)rt::closeFile(n);
    if (!any) return std::nullopt;
    const ReaderGeometry g{twipsOf(values[0]), twipsOf(values[1]), twipsOf(values[2]), twipsOf(values[3])};
    if (g.width <= 0 || g.height <= 0) return std::nullopt;
    return g;
}

ReaderGeometry fitToScreen(ReaderGeometry g, int screenWidth, int screenHeight) {
    fitAxis(g.left, g.width, screenWidth);
    fitAxis(g.top, g.height, screenHeight);
    // A place left of or above the screen (a hand-edited book) comes onto it too.
    const forms::ScreenPlace at =
        forms::placeWithin(g.left, g.top, g.width, g.height, {{0, 0, screenWidth, screenHeight}});
    g.left = at.Left;
    g.top = at.Top;
    return g;
}

} // namespace decoder
