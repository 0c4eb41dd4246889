#pragma once
// The window manager's side of placing a top-level window: its frame and the work area.
#include "platform/forms/window_placement.h"

#include <QPoint>
#include <QWidget>

#include <optional>

namespace forms::detail {

// The frame around a top-level window. Measured once the window manager has framed it; before
// that the frame last measured on a framed window stands in (measured then reports false).
// Frameless windows have none.
FrameMargins frameMarginsOf(const QWidget& window, bool& measured);

// The work area of the screen at a point (the screen less its panels); empty on the headless
// platform unless a test set one.
PixelBox workAreaAt(QPoint point);

// A window the program once minimised keeps asking an X window manager (its WM_HINTS) to map it
// minimised, also after the user restored it from the task bar: shown again after a hide, it
// would come back iconified. Called before a window is shown in another state; nothing elsewhere.
void clearMinimisedStart(QWidget& window);

// Whether an X window manager keeps the window minimised now (its WM_STATE), for a form about to
// be hidden whose state-change events may have missed a restore; nullopt where it cannot tell.
std::optional<bool> minimisedByWindowManager(QWidget& window);

// A window just shown without activating, once on screen, asks an X window manager to stack it
// below the window the user works in when that is another program's (a message box): the window
// manager puts a new window on top even when it leaves the keyboard where it was. Nothing
// elsewhere.
void stayBelowTheActiveWindow(QWidget& window);

} // namespace forms::detail
