#pragma once
// Simulated user input on controls and forms, and pictures of them, for headless tests. Input
// goes through the window system's event path, as a real user's would.
#include "platform/forms/control.h"
#include "platform/forms/picture.h"

#include <functional>
#include <string>
#include <vector>

namespace forms::testing {

// A left click in the middle of a control (windowless controls through their container).
void click(Control& c);
void doubleClick(Control& c);
// A left click queued as the window system queues one: it reaches the control when the event
// loop next takes user input, not before this returns. Pauses that hold input leave it queued.
void queueClick(Control& c);
// Press, move and release at points in twips relative to the control.
void mouseDown(Control& c, int xTwips, int yTwips, int button = vbLeftButton, int shift = 0);
void mouseMove(Control& c, int xTwips, int yTwips, int button = 0);
void mouseUp(Control& c, int xTwips, int yTwips, int button = vbLeftButton);
void drag(Control& c, int fromX, int fromY, int toX, int toY);
// Types text into the focused part of a control (keys and characters, one by one).
void typeText(Control& c, const std::string& text);
// Presses one key (a vbKey code such as 13 or 27, or a letter).
void pressKey(Control& c, int vbKey, int shift = 0);
// Presses one key in the control's window as the window system delivers it: to whatever part of
// the window holds the keyboard, which need not be the control.
void pressKeyInWindow(Control& c, int vbKey, int shift = 0);
// Holds one key down in the control's window: its press, the repeats the keyboard sends while it
// stays down (marked as such by the window system), then its release.
void holdKeyInWindow(Control& c, int vbKey, int shift = 0, int repeats = 20);
// Presses the window's close box: the window system asks the form to close.
void pressCloseBox(Control& form);

// The captions of a form's menu bar as it shows now (none without a visible bar); a frame's bar
// shows its active child's menus.
std::vector<std::string> menuBarCaptions(Control& form);

// Opens a menu of the form's bar as a click on it would (its Click runs as it opens), then the
// submenus named by the further captions of path, each beside its item. Returns the captions of
// the last menu opened as it shows ("-" for a separator; none when a caption is not found).
// When hostPngPath is given, the window with the open menus is saved there. The menus are
// closed again before it returns.
std::vector<std::string> openMenu(Control& form, const std::vector<std::string>& path,
                                  const std::string& hostPngPath = "");

// Renders a control (or form) as it shows now, windowless children and children included.
Picture grab(Control& c);
bool grabPng(Control& c, const std::string& hostPath);
// The colour of a grabbed picture at a point in pixels, -1 outside.
std::int32_t pixel(const Picture& p, int xPx, int yPx);
// How many pixels of a grab of the control have exactly this colour (0xBBGGRR).
int pixelsOfColour(Control& c, std::int32_t colour);

// How many objects of the window system the form's window holds now (its widgets, menus, their
// items, timers): a form used the same way again holds the same number.
int objectsHeldBy(Control& form);

// Whether the form's window tells the window manager its size is fixed (its least and most sizes
// alike, at its size now) and asks for no maximise button: no window manager then offers to
// resize, maximise or fill the screen with it.
bool keepsItsSize(Control& form);

// Whether the whole of a control shows in its window now, nothing of it cut by the window's edge
// or scrolled out of view.
bool inView(Control& c);
// Scrolls the control's window by the arrows of its scroll bars, a step at a time as a user
// does, until the whole control shows; false when it cannot be brought into view.
bool scrollToShow(Control& c);

// Lets queued work run (deferred deletions of unloaded forms, repaints).
void settle();
// Runs fn on the next turn of the event loop: inside a modal Show or a popup that is about to
// start, as a user acting on the window would.
void post(std::function<void()> fn);

} // namespace forms::testing
