#pragma once
// What the directory and file boxes hold for a folder: its subfolders as full paths and its
// files with their lengths and modification times, each in name order without regard to case.
// Hidden entries (names starting with ".") are left out, as the boxes leave them out. The
// folder is read in one pass with one status query an entry.
#include "platform/runtime/datetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hub {

struct FileEntry {
    std::string name;
    std::int64_t length = 0;
    std::optional<rt::DateTime> modified;
};

struct FolderEntries {
    std::string folder;               // the folder listed
    std::vector<std::string> folders; // full paths
    std::vector<FileEntry> files;
};

FolderEntries readFolderEntries(const std::string& folder);

} // namespace hub
