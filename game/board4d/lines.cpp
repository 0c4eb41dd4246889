/*
 * Fills a plain table of line looks with the window's starting state and hands out entries by
 * array and index. Constructor, reads and changes all go through at(), while rows B1 to B8 keep
 * the LineLook defaults.
 */
#include "game/board4d/lines.h"

#include "game/board4d/tesseract.h"

#include <cassert>

namespace game::board4d {

LineTable::LineTable() {
    for (int view = 1; view <= kViews; ++view)
        for (int i = 1; i <= 12; ++i) {
            at({mainView(view), i}) = {true, 1, LineStyle::Solid, designColour(view)};
            at({secondView(view), i}) = {true, 1, LineStyle::Solid, designColour(view)};
        }
    for (int p = 1; p <= kPositions; ++p) {
        at({LineArray::Pow, p}) = {false, 1, LineStyle::Dashed, 0xC0C0C0};
        at({LineArray::Slam, p}) = {false, 1, LineStyle::Solid, 0xC0C0C0};
        const LineRef cheat = cheatLine(p);
        // Of the cheat lines, those in Line1 and Line2 start hidden: position 1 maps to Line1(4)
        // and is hidden, position 2 maps to A3(3) and is shown.
        const bool figure = cheat.array == LineArray::Line1 || cheat.array == LineArray::Line2;
        at(cheat) = {!figure, 1, LineStyle::Solid, cheatOwnColour(p)};
    }
}

LineLook& LineTable::at(LineRef line) {
    assert(static_cast<int>(line.array) < kLineArrays && line.index >= 0 && line.index <= 32);
    return lines_[static_cast<std::size_t>(line.array)][static_cast<std::size_t>(line.index)];
}

const LineLook& LineTable::at(LineRef line) const {
    assert(line.index >= 0 && line.index <= 32);
    return lines_[static_cast<std::size_t>(line.array)][static_cast<std::size_t>(line.index)];
}

} // namespace game::board4d
