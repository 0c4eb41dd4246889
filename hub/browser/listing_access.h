#pragma once
// The directory and file boxes as the listing reads them: their entries, each file with its
// length and time.
#include "hub/browser/folder_entries.h"

namespace hub {

class MainWindow;

// What the boxes hold now (they are not refreshed).
FolderEntries readFolderBoxes(MainWindow& form);

} // namespace hub
