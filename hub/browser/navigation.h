#pragma once
// Moving the main window to another folder. The shown folder is always the current directory:
// the directory box's change handler makes it current, empties the merge list, drops the cached
// thumbnails and rebuilds the listing.
#include <string>

namespace hub {

class MainWindow;

// Goes to the folder, also on another drive: the drive and folder are made current first, so
// the drive box's handler, which the move runs on the way, lands in that folder too. Going to
// the folder already shown lists it again; a folder that does not exist changes nothing.
void showFolder(MainWindow& f, const std::string& path);

// Tells the user that a drive does not answer and puts the drive box back on the current drive.
void reportDriveNotResponding(MainWindow& f);

} // namespace hub
