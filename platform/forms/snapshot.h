#pragma once
// A text picture of the windows a program shows, for tests that start a built program as a
// process: each shown form's caption, then the captions of its visible controls in order.
#include <string>

namespace forms {

// The environment variable that names the host file a program writes its snapshot to, once its
// first window is up.
inline constexpr const char* kSnapshotVariable = "TORVANE_FORMS_SNAPSHOT";

std::string snapshotText();

} // namespace forms
