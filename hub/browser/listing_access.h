#pragma once
// The browser's view of the current listing and of the folder boxes it is built from, shared by
// its procedures on the main window.
#include "hub/browser/folder_entries.h"
#include "hub/browser/listing_store.h"

namespace hub {

class FrmOpensaveForm;

// The rows of the window's current listing.
ListingStore& listingStore(const FrmOpensaveForm& form);

// The folder boxes' contents: what they held at their last refresh.
const FolderEntries& folderBoxes(const FrmOpensaveForm& form);
// Re-reads the current directory into the folder boxes.
void refreshFolderBoxes(const FrmOpensaveForm& form);

} // namespace hub
