#pragma once
// Moves a window without a title bar of the window manager's by a press held on one of its
// controls: the window follows the pointer, or the window system moves it where programs may not
// place their own windows.
#include "platform/forms/forms.h"

namespace hub {

class WindowDrag {
public:
    // A press at (X, Y), twips in a control that keeps its place in the window.
    void begin(forms::Form& window, float X, float Y);
    // Moves the window to the pointer at (X, Y) in the same control; whether a drag is on (after a
    // move by the window system, the window's place is read back while the pointer is still there).
    bool follow(forms::Form& window, float X, float Y);
    // The press is released; true when the window system moved the window (its place is read back).
    bool end();
    // Where the press that began the drag was, twips in the pressed control.
    float pressX() const { return x_; }

private:
    enum { kNone, kFollowing, kBySystem } state_ = kNone;
    float x_ = 0, y_ = 0;
};

} // namespace hub
