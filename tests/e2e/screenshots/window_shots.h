#pragma once
// Where the documentation's pictures go and how one is taken: a window, once it has settled,
// cut from the screen with its frame.
#include "tests/e2e/harness/desktop.h"

#include <string>

namespace docs_shots {

// The folder named by $DOCS_SCREENSHOTS_DIR, or docs-screenshots in the folder the program runs
// in (its build folder under ctest); made when missing.
std::string picturesFolder();

// Waits until the window's picture holds still for a moment (a window that keeps moving is taken
// as it is at the deadline), then saves it as <picturesFolder>/<name>.png. The file's path, or ""
// when it could not be saved.
std::string saveWindow(const e2e::Desktop& desktop, const e2e::Window& window, const std::string& name);
// The same for a picture that holds all the process's shown windows (a window and the message box
// over it): taken once the topmost of them holds the keyboard and the whole group holds still, while
// the first window is still shown.
std::string saveWindowsOf(const e2e::Desktop& desktop, pid_t pid, const e2e::Window& first,
                          const std::string& name);

// Puts the frame of `upper` (a message box) centred over the frame of `lower` (the window it
// belongs to) and waits until it is there. A box shown before the window manager has placed its
// window is centred on the screen, and afterwards on the window: which one comes first differs
// from run to run, so a picture of both puts the box there itself. False when it did not get there.
bool centreOver(const e2e::Desktop& desktop, const e2e::Window& upper, const e2e::Window& lower);

} // namespace docs_shots
