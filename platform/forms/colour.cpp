#include "platform/forms/colour.h"

#include <array>

namespace forms {

Colour resolveColour(Colour c) {
    if (!isSystemColour(c)) return c & 0xFFFFFF;
    // The standard (classic) Windows colour scheme, by system colour index.
    static constexpr std::array<Colour, 31> scheme = {
        RGB(192, 192, 192), // 0 scroll bars
        RGB(0, 128, 128),   // 1 desktop
        RGB(0, 0, 128),     // 2 active title bar
        RGB(128, 128, 128), // 3 inactive title bar
        RGB(192, 192, 192), // 4 menu bar
        RGB(255, 255, 255), // 5 window background
        RGB(0, 0, 0),       // 6 window frame
        RGB(0, 0, 0),       // 7 menu text
        RGB(0, 0, 0),       // 8 window text
        RGB(255, 255, 255), // 9 title bar text
        RGB(192, 192, 192), // 10 active border
        RGB(192, 192, 192), // 11 inactive border
        RGB(128, 128, 128), // 12 application workspace
        RGB(0, 0, 128),     // 13 highlight
        RGB(255, 255, 255), // 14 highlight text
        RGB(192, 192, 192), // 15 button face
        RGB(128, 128, 128), // 16 button shadow
        RGB(128, 128, 128), // 17 grey text
        RGB(0, 0, 0),       // 18 button text
        RGB(192, 192, 192), // 19 inactive title bar text
        RGB(255, 255, 255), // 20 3D highlight
        RGB(0, 0, 0),       // 21 3D dark shadow
        RGB(223, 223, 223), // 22 3D light
        RGB(0, 0, 0),       // 23 tooltip text
        RGB(255, 255, 225), // 24 tooltip background
        RGB(192, 192, 192), // 25
        RGB(0, 0, 255),     // 26 hot light
        RGB(0, 0, 128),     // 27 gradient active caption
        RGB(128, 128, 128), // 28 gradient inactive caption
        RGB(0, 0, 128),     // 29 menu highlight
        RGB(192, 192, 192), // 30 menu bar
    };
    const Colour index = c & 0xFFFFFF;
    return index < scheme.size() ? scheme[index] : vbBlack;
}

Colour QBColor(int index) {
    static constexpr std::array<Colour, 16> palette = {
        RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
        RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
        RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
    };
    return palette[static_cast<unsigned>(index) & 15];
}

} // namespace forms
