/*
 * Turns an asked frame corner and client size into a frame fitted to the work area, and a frame
 * back into its client area.
 */
#include "platform/forms/window_placement.h"

#include "platform/forms/screen_place.h"

#include <algorithm>

namespace forms {

PixelBox placeFrame(const PixelBox& asked, const FrameMargins& m, const PixelBox& workArea) {
    // A client 1000 wide with margins of 5 and 5 makes a frame of 1010; a work area 800 wide cuts
    // it to 800, leaving a client of 790.
    PixelBox frame{asked.x, asked.y, asked.width + m.left + m.right, asked.height + m.top + m.bottom};
    if (workArea.width <= 0 || workArea.height <= 0) return frame;
    // Fitted to the work area first, so that moving it inside keeps every edge there.
    frame.width = std::min(frame.width, workArea.width);
    frame.height = std::min(frame.height, workArea.height);
    const ScreenPlace at = placeWithin(frame.x, frame.y, frame.width, frame.height,
                                       {{workArea.x, workArea.y, workArea.width, workArea.height}});
    frame.x = at.Left;
    frame.y = at.Top;
    return frame;
}

PixelBox clientOf(const PixelBox& frame, const FrameMargins& m) {
    // A frame smaller than its margins gives size 0, not a negative one.
    return {frame.x + m.left, frame.y + m.top, std::max(0, frame.width - m.left - m.right),
            std::max(0, frame.height - m.top - m.bottom)};
}

} // namespace forms
