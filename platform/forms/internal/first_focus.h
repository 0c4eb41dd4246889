#pragma once
// The control a window's keys go to as it becomes active. The toolkit gives them to the first
// control of the tab order that is shown, even one a panel shown over it hides wholly (a page
// of the window put away under another): keys would then reach a control the user cannot see.
class QWidget;

namespace forms::detail {

// True when a shown window stacked above the widget, or above one of the panels holding it,
// covers it wholly.
bool coveredByPanel(const QWidget& w);

// Unless the window's focus is on a control that can take keys now, gives the keyboard to the
// first control of its tab order that is shown, enabled and not covered.
void focusFirstReachable(QWidget& window);

} // namespace forms::detail
