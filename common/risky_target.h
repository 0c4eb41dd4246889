#pragma once
// Whether opening a file would run it: programs and scripts by their extension, files with the
// executable bit, and files whose first bytes mark a program (ELF, MZ) or a script ("#!").
#include <string>

namespace common {

// hostPath: the file on the host; name: its name as the user sees it (for the extension).
bool runsWhenOpened(const std::string& hostPath, const std::string& name);

} // namespace common
