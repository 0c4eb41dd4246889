#pragma once
// Simulated input on list views and list boxes, as a user's clicks on rows and column headers.
#include "platform/forms/listview.h"

namespace forms::testing {

// Clicks (or double-clicks) the row at `index` (from 1) of a list view in its current style.
void clickItem(ListView& view, int index, int button = vbLeftButton, int shift = 0);
void doubleClickItem(ListView& view, int index);
// Queues a double click on the point of the row at `index` as the view shows it now: the
// window gets it when its events next run, as a user's click made while the program is busy.
void queueDoubleClickItem(ListView& view, int index);
// Double-clicks the shown row `row` (from 0, as the box shows its rows) of a list box or a
// folder box, as a user's double click reaches it.
void doubleClickRow(Control& box, int row);
// A double click and one more press at once on the same point (the row `row` when it began).
void tripleClickRow(Control& box, int row);
// Presses the row at `index`, pulls it a little down with the button held and lets go over
// `target` (at a point of it in twips), as a user drags a row onto another control.
void dragItem(ListView& view, int index, Control& target, int xTwips = 60, int yTwips = 60);
// Clicks the header of column `index` (from 1) of a report view.
void clickColumnHeader(ListView& view, int index);
// Pixels the place of row `index` (from 1) in the view as shown leaves beside its icon and its
// whole text; negative when the text is cut.
int itemTextRoom(ListView& view, int index);

// The pixels of a list box's rows that its height cuts off: 0 when it shows whole rows.
int cutRowPixels(Control& box);

} // namespace forms::testing
