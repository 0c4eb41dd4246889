/*
 * Computes positions, strip heights and paging ranges from an entry count or a slot number alone,
 * without touching a control. The label list and the picture grid share windowOf() for their
 * ranges and differ only in screen size and paging threshold. The label list starts paging above
 * 60 entries but then shows 54 at a time, so the two constants are not interchangeable.
 */
#include "hub/browser/view_layout.h"

#include "hub/shell/main_window_design.h"

#include <algorithm>

namespace hub {

namespace {

constexpr int kRowPitch = 197;
constexpr int kFirstRowOffset = 883;

} // namespace

TwipsPoint labelPlace(int index, bool paged) {
    const int rows = paged ? kPagedLabelRows : kLabelRows;
    // Index 55 of the paged layout would fall into a fourth column, so it leaves here before
    // kListColumnLefts is indexed.
    if (index > 3 * rows) return {kListColumnLefts[2] + kIconStripRoom, -100};
    const int column = (index - 1) / rows;
    // Rows count from 1: paged index 19 is column 1, row 1, with its top at 197 + 883 = 1080.
    const int row = (index - 1) % rows + 1;
    return {kListColumnLefts[column] + kIconStripRoom, row * kRowPitch + kFirstRowOffset};
}

bool labelListPaged(std::int64_t n) { return n > kLabelsOnScreen; }

int labelIconElement(int position, bool paged) {
    if (!paged) return position;
    // Each column passed skips two icons: position 19 uses icon 21, and position 37 uses icon 41.
    return position + 2 * ((position - 1) / kPagedLabelRows);
}

StripHeights iconStripHeights(std::int64_t n) {
    StripHeights h;
    if (n > kLabelsOnScreen) {
        h.strip[0] = h.strip[1] = h.strip[2] = kFullStripHeight;
        return h;
    }
    // The last strip holding entries is 200 twips a row (a full column makes it 4000); the
    // strips before it are full.
    for (int s = 0; s < 3; ++s) {
        const std::int64_t before = static_cast<std::int64_t>(s) * kLabelRows;
        // With 45 entries the first two strips are full and the third gets 5 * 200 = 1000 twips;
        // with 40 the second is the last one and gets 4000.
        if (n > before + kLabelRows)
            h.strip[s] = kFullStripHeight;
        else if (n > before)
            h.strip[s] = static_cast<int>(n - before) * kStripRowHeight;
    }
    return h;
}

std::int64_t labelScrollMax(std::int64_t n) { return n - kLabelsOnPage; }

std::int64_t pictureScrollMax(std::int64_t n) { return n - kPictureSlots; }

bool picturesPaged(std::int64_t n) { return n > kPictureSlots; }

namespace {

EntryWindow windowOf(std::int64_t n, std::int64_t firstShown, bool paged, std::int64_t screen) {
    if (!paged) return {0, n};
    const std::int64_t first = std::clamp<std::int64_t>(firstShown, 0, n);
    // With 70 labels and firstShown 60 the range is 60 to 70, a short page; a firstShown beyond
    // the listing gives an empty range.
    return {first, std::min(n, first + screen)};
}

} // namespace

EntryWindow labelWindow(std::int64_t n, std::int64_t firstShown) {
    return windowOf(n, firstShown, labelListPaged(n), kLabelsOnPage);
}

EntryWindow pictureWindow(std::int64_t n, std::int64_t firstShown) {
    return windowOf(n, firstShown, picturesPaged(n), kPictureSlots);
}

SlotPlaces pictureSlotPlaces(int slot) {
    static constexpr int imageLefts[3] = {60, 2730, 5400};
    static constexpr int captionLefts[3] = {930, 3600, 6240};
    // Slots fill column by column: slot 7 is column 1, row 1, with its image at 2730, 765.
    const int column = (slot - 1) / 5;
    const int row = (slot - 1) % 5;
    return {{imageLefts[column], 30 + 735 * row},
            {captionLefts[column], 60 + 735 * row},
            {captionLefts[column], 270 + 735 * row}};
}

} // namespace hub
