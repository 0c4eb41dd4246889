#pragma once
// The copy/move window's title.
#include <string>

namespace hub {

// The title for a caption that names only where the files go ("..to the c: drive"), so that the
// task bar and the window's title say what the window is for.
inline std::string copyMoveTitle(const std::string& caption) {
    return caption.compare(0, 2, "..") == 0 ? "Copy or move files " + caption : caption;
}

} // namespace hub
