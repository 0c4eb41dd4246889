#pragma once
// The three directories every hub routine rests on, computed once at start from the
// Windows directory: home lies on the Windows drive whatever the program file's own place.
#include <string>

namespace hub {

struct HomeDirs {
    std::string windowsDir; // always ends with a backslash
    std::string homeDir;    // "X:\Program Files\Torvane 2009\system", no final backslash
    std::string rootDir;    // homeDir without its last component
};

// From the Windows directory as the system reports it ("" when the call failed).
HomeDirs homeDirsFor(const std::string& reportedWindowsDir);

} // namespace hub
