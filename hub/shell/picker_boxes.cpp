/*
 * Keeps a picker's drive, folder and file boxes in step and reads the chosen path from them.
 */
#include "hub/shell/picker_boxes.h"

#include "platform/forms/disk_entries.h"
#include "platform/system/path_join.h"

namespace hub {

void dirFollowsDrive(forms::DriveListBox& drive, forms::DirListBox& dir) {
    const std::string chosen = drive.Drive().substr(0, 2);
    // Readiness is tested first, so the folder box is not sent to a drive that does not answer.
    if (!chosen.empty() && forms::driveReady(chosen[0]) && dir.Path(chosen)) return;
    forms::MsgBox("   Drive not responding", forms::vbOKOnly, "Device unavailable");
    (void)drive.Drive(dir.Path().substr(0, 1));
}

void openClickedFolder(forms::DirListBox& dir) {
    const int index = dir.ListIndex();
    // An index of -1 means no row is selected.
    if (index != -1) (void)dir.Path(dir.List(index));
}

std::string chosenFile(const forms::DirListBox& dir, const forms::FileListBox& file) {
    const std::string name = file.FileName();
    return name.empty() ? std::string() : sys::joinPath(dir.Path(), name);
}

} // namespace hub
