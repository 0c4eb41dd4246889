#include "decoder/reader/clear_place.h"

#include <algorithm>

namespace decoder {

namespace {

// `start` moved so that `length` lies within [areaStart, areaEnd] (the area's start when it is
// longer than the area).
int within(int start, int length, int areaStart, int areaEnd) {
    return std::max(areaStart, std::min(start, areaEnd - length));
}

std::optional<TwipsBox> besideOf(int width, int height, const TwipsBox& keep, const TwipsBox& area) {
    if (width > area.width || height > area.height) return std::nullopt;
    const int acrossTop = within(keep.top + (keep.height - height) / 2, height, area.top, area.bottom());
    const int upLeft = within(keep.left + (keep.width - width) / 2, width, area.left, area.right());
    const TwipsBox sides[] = {
        {keep.left - width, acrossTop, width, height}, // left of it
        {keep.right(), acrossTop, width, height},      // right of it
        {upLeft, keep.bottom(), width, height},        // below it
        {upLeft, keep.top - height, width, height},    // above it
    };
    for (const TwipsBox& b : sides)
        if (b.left >= area.left && b.right() <= area.right() && b.top >= area.top &&
            b.bottom() <= area.bottom())
            return b;
    return std::nullopt;
}

} // namespace

std::optional<TwipsBox> placeClearOf(int width, int height, const std::vector<TwipsBox>& keepClear,
                                     const TwipsBox& area) {
    for (const TwipsBox& keep : keepClear)
        if (auto place = besideOf(width, height, keep, area)) return place;
    return std::nullopt;
}

} // namespace decoder
