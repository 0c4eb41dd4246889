#pragma once
// The five-second check for a changed folder. It compares counts: a new file or folder is
// noticed; the window also compares the files' names, so a file renamed by another program is
// noticed too.
#include <cstddef>
#include <string>

namespace hub {

// Whether the check reads the folder at all: not while the auto-search is off, and never on
// drive A:, where every read would spin up a floppy.
bool autoRefreshPolls(int autoSearch, const std::string& currentDir);

// What the boxes hold now against what the listing was built from.
struct FolderCounts {
    std::size_t files = 0;
    std::size_t folders = 0;
};

// Whether the listing must be rebuilt: the number of files or of folders differs.
bool folderChanged(const FolderCounts& now, const FolderCounts& listed);

} // namespace hub
