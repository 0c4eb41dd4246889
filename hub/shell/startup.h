#pragma once
// What the splash does before anything is shown: the three directories, the setup marker in
// home, and the current directory left as the program found it.
#include "hub/shell/home_dirs.h"

#include <string>

namespace hub {

inline constexpr const char* kSetupMarker = "configvx.dat";

// Computes the directories from the system's Windows directory, makes sure the marker exists
// in home (by its full path: nothing is created elsewhere when home is missing) and reads it
// through, then restores the start drive and directory.
HomeDirs prepareHome();

// The message, shown once a start, when the suite's drive C: could not be made (a home folder
// that cannot be written): where it was to be made and why. "" while the drive stands.
std::string suiteDriveWarning();
inline constexpr const char* kSuiteDriveWarningTitle = "Drive C: not made";

} // namespace hub
