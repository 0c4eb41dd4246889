#pragma once
// Window handles: numbers that stand for a form's or control's window (Control::hWnd), for the
// services that place windows of their own inside one.
#include <cstdint>

class QWidget;

namespace forms {

struct WindowRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The window's place on the screen in pixels; false for a handle that names no window.
bool GetWindowRect(std::int64_t hWnd, WindowRect& rect);

// The platform's own widget behind a handle, for the platform's other modules only; nullptr
// when the window is gone.
QWidget* windowOfHandle(std::int64_t hWnd);

} // namespace forms
