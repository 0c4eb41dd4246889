#pragma once
// The mouse on a list whose click may refill its rows (a folder list whose click goes into the
// folder). A double click is one action: when the rows were refilled after its first press, its
// second press is the double click alone, never a press on whatever row the refill put under
// the pointer, and moves with the button still held select nothing.
#include <functional>

class QAbstractItemView;

namespace forms::detail {

struct ListPresses {
    // Set: the list takes its left presses itself (the row under the pointer, -1 for none), so
    // the view never selects a row the press's own refill slid under the pointer; every double
    // click then goes to doubleClicked.
    std::function<void(int row)> pressed;
    // The double click: the row under the pointer and whether the rows are those the first
    // press found. Without pressed, only double clicks after a refill come here.
    std::function<void(int row, bool sameRows)> doubleClicked;
};

// Installs on the view's viewport; install it before the control's own bridge, which then hears
// the mouse first. The rows count as refilled when the view's model says its rows changed.
void guardListPresses(QAbstractItemView* view, ListPresses hooks);

} // namespace forms::detail
