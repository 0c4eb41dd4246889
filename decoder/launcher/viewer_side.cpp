/*
 * Fills the launcher's folder link window with the picture's name and target folder, captions it
 * for copying and shows it.
 */
#include "decoder/launcher/viewer_side.h"

#include "decoder/launcher/folder_link_window.h"

namespace decoder {

void ViewerSide::copyPictureOut(const std::string& name, const std::string& folder) {
    FolderLinkWindow& copy = *folderLinkWindow;
    copy.Caption(kCopyFaceCaption);
    copy.Command1.Caption("Copy here");
    copy.Label1.Caption(name);
    copy.Label2.Caption(folder);
    copy.Show();
}

} // namespace decoder
