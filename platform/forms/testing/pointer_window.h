#pragma once
// The window that takes a control's pointer events, and a point of the control in it: what the
// test input of drags aims at.
#include "platform/forms/forms.h"

#include <QPoint>
#include <QWidget>

namespace forms::testing {

// A point (twips from the control's corner; its middle for a negative x) of the control, in
// the window that takes its pointer events.
QWidget* pointerWindow(Control& c, int xTwips, int yTwips, QPoint& local);

} // namespace forms::testing
