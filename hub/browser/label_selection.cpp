/*
 * Computes label marks from the marks before, the anchor and the press, and maps icon numbers to
 * labels; it keeps no state, so the caller stores the result and the anchor.
 */
#include "hub/browser/label_selection.h"

#include <algorithm>

namespace hub {

LabelMarks pressLabel(const LabelMarks& before, int anchor, const LabelPress& press) {
    const int p = std::clamp(press.position, 1, kLabelsOnScreen);
    if (!press.add && !press.range && before[static_cast<std::size_t>(p)]) return before;
    LabelMarks marks{};
    // Without the add modifier the marks start empty, so a range replaces the old selection.
    if (press.add) marks = before;
    if (press.range) {
        // The range works in both directions: label 3 pressed with anchor 7 marks 3 to 7.
        const int from = anchor == 0 ? 1 : std::min(p, anchor);
        const int to = anchor == 0 ? p : std::max(p, anchor);
        for (int i = std::max(from, 1); i <= std::min(to, kLabelsOnScreen); ++i)
            marks[static_cast<std::size_t>(i)] = true;
    } else {
        marks[static_cast<std::size_t>(p)] = true;
    }
    return marks;
}

LabelMarks releaseLabel(int position) {
    LabelMarks marks{};
    marks[static_cast<std::size_t>(std::clamp(position, 1, kLabelsOnScreen))] = true;
    return marks;
}

int labelOfIcon(int icon, bool paged) {
    if (!paged || icon < 20) return icon;
    // On a paged list icon 25 belongs to label 23 and icon 45 to label 41.
    return icon < 40 ? icon - 2 : icon - 4;
}

} // namespace hub
