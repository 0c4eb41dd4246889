/*
 * Tracks a held press as a small state machine: begin picks who moves the window, follow acts on
 * it and end resets it.
 */
#include "hub/shell/window_drag.h"

namespace hub {

void WindowDrag::begin(forms::Form& window, float X, float Y) {
    state_ = kFollowing;
    x_ = X;
    y_ = Y;
    if (window.startSystemMove()) state_ = kBySystem;
}

bool WindowDrag::follow(forms::Form& window, float X, float Y) {
    // X - x_ is the pointer's travel: pressed at 100, now at 130, a window at 500 goes to 530.
    if (state_ == kFollowing)
        window.Move(static_cast<int>(X + window.Left() - x_), static_cast<int>(Y + window.Top() - y_));
    return state_ != kNone;
}

bool WindowDrag::end() {
    const bool bySystem = state_ == kBySystem;
    state_ = kNone;
    return bySystem;
}

} // namespace hub
