#pragma once
// Where a window goes so that it leaves a part of another window uncovered: the book reader in
// the create wizard's sizing round opens beside the wizard, whose "Next >" the user needs next.
#include <optional>
#include <vector>

namespace decoder {

// A box on the desktop in twips.
struct TwipsBox {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const TwipsBox&) const = default;
};

// The place (left, top) of a window `width` x `height`, frame included, wholly inside `area`
// and clear of the first box of `keepClear` that leaves room beside it: left of it, right of it,
// below it or above it, in that order, centred on it along the other side and kept in the area.
// Nothing when no box leaves room for the window.
std::optional<TwipsBox> placeClearOf(int width, int height, const std::vector<TwipsBox>& keepClear,
                                     const TwipsBox& area);

} // namespace decoder
