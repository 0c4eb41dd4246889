#pragma once
// The directory and file boxes as the listing reads them: their entries, each file with its
// length and time.
#include "hub/browser/folder_entries.h"

#include <cstdint>

namespace hub {

class MainWindow;

// What the boxes hold now (they are not refreshed).
FolderEntries readFolderBoxes(MainWindow& form);

// Held while a folder is read and listed: when that took long, the clicks and keys queued
// meanwhile are dropped as it ends.
class InputDuringListing {
public:
    InputDuringListing();
    ~InputDuringListing();
    InputDuringListing(const InputDuringListing&) = delete;
    InputDuringListing& operator=(const InputDuringListing&) = delete;

private:
    std::int64_t started_;
};

} // namespace hub
