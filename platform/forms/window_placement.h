#pragma once
// Where a top-level window goes. A program places a window by its outer corner, as a user sees
// it: the window manager's frame (borders and title bar) around the client area. The frame is
// kept inside the work area, the screen less its panels, and a window larger than that is made
// to fit it. Pixels throughout; the moving inside is `placeWithin`'s (screen_place.h).
namespace forms {

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

// What the window manager puts around a window's client area.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FrameMargins&) const = default;
};

// The frame of a window whose frame corner is asked at (asked.x, asked.y) and whose client area
// is asked.width x asked.height: shrunk to the work area where it is larger, then moved inside
// it. A work area without size leaves the window as asked.
PixelBox placeFrame(const PixelBox& asked, const FrameMargins& margins, const PixelBox& workArea);

// The client area inside a frame.
PixelBox clientOf(const PixelBox& frame, const FrameMargins& margins);

} // namespace forms

namespace forms::detail {
// Tests on the headless platform, whose screens have no panels, give a work area here (an
// empty box takes it away again); without one, headless windows go where they are asked.
void setWorkAreaForTests(const PixelBox& area);
} // namespace forms::detail
