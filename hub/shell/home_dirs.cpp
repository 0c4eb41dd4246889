#include "hub/shell/home_dirs.h"

namespace hub {

HomeDirs homeDirsFor(const std::string& reportedWindowsDir) {
    HomeDirs d;
    d.windowsDir = reportedWindowsDir;
    if (d.windowsDir.empty() || d.windowsDir.back() != '\\') d.windowsDir += '\\';
    d.homeDir = d.windowsDir.substr(0, 1) + ":\\Program Files\\Torvane 2009\\system";
    // The search for the parent starts at the second-last character.
    const auto cut = d.homeDir.rfind('\\', d.homeDir.size() - 2);
    d.rootDir = cut == std::string::npos ? std::string() : d.homeDir.substr(0, cut);
    return d;
}

} // namespace hub
