#pragma once
// A text picture of the windows a program shows, for tests that start a built program as a
// process: each shown form's caption, then the captions of its visible controls in order; a
// picture of its first window to look at; and the texts of the message boxes it shows.
#include <string>

namespace forms {

// The environment variable that names the host file a program writes its snapshot to, once its
// first window is up.
inline constexpr const char* kSnapshotVariable = "TORVANE_FORMS_SNAPSHOT";

// With this variable holding a number of milliseconds, the snapshot is written again at that
// pace while the program answers (the file's time says when it last did).
inline constexpr const char* kSnapshotPeriodVariable = "TORVANE_FORMS_SNAPSHOT_EVERY";

// The environment variable that names a host PNG file: the first shown window's picture, written
// just before the snapshot.
inline constexpr const char* kScreenshotVariable = "TORVANE_FORMS_SCREENSHOT";

// The environment variable that names a host file each message box adds its title and text to
// as it shows (a line with the title, the text, then a line holding a form feed), so that a test
// sees what the user is told.
inline constexpr const char* kMessageLogVariable = "TORVANE_FORMS_MESSAGES";

// The environment variable that, set (to anything but ""), holds a program's moving parts still,
// for pictures that must come out the same on every run (the docs' pictures): the text caret is
// neither drawn nor blinks, and the launcher's dots take one fixed course that ends.
inline constexpr const char* kStillVariable = "TORVANE_FORMS_STILL";

// True when kStillVariable is set.
bool holdingStill();

std::string snapshotText();

// Saves a picture of the first shown form's window as PNG; false when none is shown or the file
// cannot be written.
bool saveScreenshot(const std::string& hostPath);

} // namespace forms
