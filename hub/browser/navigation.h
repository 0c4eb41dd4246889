#pragma once
// Moving the main window to another folder or drive. The shown folder is always the current
// directory: a move makes the folder current, empties the merge list, drops the cached
// thumbnails and rebuilds the listing.
#include <string>

namespace hub {

class FrmOpensaveForm;

// Shows the folder; a folder that cannot be made current leaves the previous listing.
void showFolder(FrmOpensaveForm& f, const std::string& path);

// Switches to the drive ("d:", "D:\x") and shows its current directory (its root instead of a
// current directory of C:\WINDOWS). A drive that is missing or holds no medium is reported and
// the window stays where it was.
void switchDrive(FrmOpensaveForm& f, const std::string& drive);

// Whether the drive named by the first letter is mapped and its root can be read.
bool driveReady(const std::string& drive);

} // namespace hub
