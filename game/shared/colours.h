#pragma once
// Colours as the line controls hold them: 32-bit, either RGB (red + 256 x green + 65536 x blue)
// or a system-colour reference with the high bit set; the rules compare them as whole values.
#include <cstdint>

namespace game {

using Colour = std::uint32_t;

inline constexpr Colour kRedLine = 0x0000FF;
inline constexpr Colour kBlueLine = 0xFF0000;
inline constexpr Colour kFlashGreen = 0x00FF00;
// The status line shows Red's messages in a darker orange-red than Red's lines.
inline constexpr Colour kRedStatus = 0x0040C0;
inline constexpr Colour kBlueStatus = 0xFF0000;
// The line default colour, system window text: not RGB black.
inline constexpr Colour kWindowText = 0x80000008;

} // namespace game
