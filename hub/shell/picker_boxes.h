#pragma once
// The drive, folder and file boxes of the hub's small pickers (the setup wizard's anti-virus page
// and the skin panel's picture picker) follow one another as the main window's boxes do.
#include "platform/forms/forms.h"

namespace hub {

// The folder box moves to the drive chosen in the drive box; a drive that does not answer gets
// the main window's message and the drive box goes back to the folder box's drive.
void dirFollowsDrive(forms::DriveListBox& drive, forms::DirListBox& dir);

// A click on a folder of the folder box opens it at once.
void openClickedFolder(forms::DirListBox& dir);

// The folder box's path joined with the file box's selected name ("" when none is selected).
std::string chosenFile(const forms::DirListBox& dir, const forms::FileListBox& file);

} // namespace hub
