/*
 * Works out a button's frame as relative line steps, the first two in one colour and the last two
 * in the other, swapped between the looks.
 */
#include "decoder/archive_window/button_frames.h"

namespace decoder {

FramePath framePath(double left, double top, double width, double height, FrameLook look) {
    constexpr std::uint32_t black = 0x000000, white = 0xFFFFFF;
    const std::uint32_t first = look == FrameLook::Pressed ? black : white;
    const std::uint32_t second = look == FrameLook::Pressed ? white : black;
    // A 32 by 32 button at 10, 20 starts at 9, 53 and runs through 11, 20, then 44, 20 and 44, 53
    // to 11, 53.
    return {left - 1,
            top + height + 1,
            {FrameLine{2, -(height + 1), first}, FrameLine{width + 1, 0, first},
             FrameLine{0, height + 1, second}, FrameLine{-(width + 1), 0, second}}};
}

} // namespace decoder
