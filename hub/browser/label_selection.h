#pragma once
// Which labels of the label list are selected after a press: a plain press selects the pressed
// label alone, a range press every label between it and the last pressed one, and with the add
// modifier the new labels join those already selected.
#include "hub/browser/view_layout.h"

#include <array>

namespace hub {

// Selection marks of the sixty labels by window position; element 0 is unused.
using LabelMarks = std::array<bool, kLabelsOnScreen + 1>;

struct LabelPress {
    int position = 0;   // the pressed label, 1 to 60
    bool range = false; // Shift: from the last pressed label to this one
    bool add = false;   // Alt or Ctrl: keep what is selected already
};

// The marks after the press. `anchor` is the last pressed label, 0 when none was pressed since
// the list was drawn: a range then starts at label 1. A plain press on a label that is selected
// already keeps the whole selection, which a drag from it carries; a release there without a
// drag narrows it (releaseLabel).
LabelMarks pressLabel(const LabelMarks& before, int anchor, const LabelPress& press);
// The marks after a plain press on a selected label ends without a drag: that label alone.
LabelMarks releaseLabel(int position);

// The label beside icon e of the icon strips: the same number on a single page; on a paged list
// (18 rows a column) the middle and right strips skip two and four icons.
int labelOfIcon(int icon, bool paged);

} // namespace hub
