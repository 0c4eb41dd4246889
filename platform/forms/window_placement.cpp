#include "platform/forms/window_placement.h"

#include <algorithm>

namespace forms {

namespace {

// One axis: a span of `size` asked to start at `start`, kept within [areaStart, areaStart + area).
void fitSpan(int& start, int& size, int areaStart, int area) {
    size = std::min(size, area);
    start = std::max(areaStart, std::min(start, areaStart + area - size));
}

} // namespace

PixelBox placeFrame(const PixelBox& asked, const FrameMargins& m, const PixelBox& workArea) {
    PixelBox frame{asked.x, asked.y, asked.width + m.left + m.right, asked.height + m.top + m.bottom};
    if (workArea.width <= 0 || workArea.height <= 0) return frame;
    fitSpan(frame.x, frame.width, workArea.x, workArea.width);
    fitSpan(frame.y, frame.height, workArea.y, workArea.height);
    return frame;
}

PixelBox clientOf(const PixelBox& frame, const FrameMargins& m) {
    return {frame.x + m.left, frame.y + m.top, std::max(0, frame.width - m.left - m.right),
            std::max(0, frame.height - m.top - m.bottom)};
}

} // namespace forms
