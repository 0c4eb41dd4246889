#pragma once
// The one-pixel 3-D frame around a picture button's hit area: from one unit left of the control
// and one below it, up (two to the right at once), right, down and left again.
#include <array>
#include <cstdint>

namespace decoder {

enum class FrameLook { Pressed, Raised }; // pressed: left and top black; raised: left and top white

struct FrameLine {
    double dx, dy;
    std::uint32_t colour;
};

struct FramePath {
    double startX, startY;
    std::array<FrameLine, 4> lines; // relative steps from the start
};

FramePath framePath(double left, double top, double width, double height, FrameLook look);

} // namespace decoder
