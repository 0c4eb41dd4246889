#pragma once
// The three toolbars, Blue, Red and Yellow: each a folder "toolbar1" to "toolbar3" in home.
#include <string>

namespace hub {

inline constexpr int kToolbarCount = 3;
inline constexpr int kToolbarButtons = 34;

// The folder of toolbar 0, 1 or 2.
inline std::string toolbarFolder(const std::string& homeDir, int toolbar) {
    return homeDir + "\\toolbar" + std::to_string(toolbar + 1);
}

} // namespace hub
