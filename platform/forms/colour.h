#pragma once
// Colours as the programs store them: red + 256 * green + 65536 * blue. Values with the high bit
// set (&H80000000 + n) name a system colour; properties keep such values raw and only drawing
// resolves them to a real colour.
#include <cstdint>

namespace forms {

using Colour = std::uint32_t;

constexpr Colour RGB(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Colour vbBlack = 0x000000, vbWhite = 0xFFFFFF, vbRed = 0x0000FF, vbGreen = 0x00FF00,
                 vbBlue = 0xFF0000, vbYellow = 0x00FFFF, vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00;

// System colours.
constexpr Colour vbScrollBars = 0x80000000, vbDesktop = 0x80000001, vbActiveTitleBar = 0x80000002,
                 vbMenuBar = 0x80000004, vbWindowBackground = 0x80000005, vbWindowFrame = 0x80000006,
                 vbMenuText = 0x80000007, vbWindowText = 0x80000008, vbTitleBarText = 0x80000009,
                 vbHighlight = 0x8000000D, vbHighlightText = 0x8000000E, vbButtonFace = 0x8000000F,
                 vbButtonShadow = 0x80000010, vbGrayText = 0x80000011, vbButtonText = 0x80000012,
                 vb3DHighlight = 0x80000014, vbInfoText = 0x80000017, vbInfoBackground = 0x80000018;

constexpr bool isSystemColour(Colour c) { return (c & 0x80000000u) != 0; }

// The 24-bit colour a value draws as: plain colours as they are, system colours from the
// standard colour scheme; an unknown system index draws black.
Colour resolveColour(Colour c);

// QBColor: the 16 colours of the classic palette, 0 to 15.
Colour QBColor(int index);

} // namespace forms
