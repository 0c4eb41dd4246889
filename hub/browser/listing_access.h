#pragma once
// The folder boxes the listing is built from, as the browser's procedures on the main window
// read them.
#include "hub/browser/folder_entries.h"

namespace hub {

class FrmOpensaveForm;

// The folder boxes' contents: what they held at their last refresh.
const FolderEntries& folderBoxes(const FrmOpensaveForm& form);
// Re-reads the current directory into the folder boxes.
void refreshFolderBoxes(const FrmOpensaveForm& form);

} // namespace hub
