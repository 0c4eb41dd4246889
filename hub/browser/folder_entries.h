#pragma once
// What the directory and file boxes hold for a folder: its subfolders as full paths and its
// files' names, each in name order without regard to case.
#include <string>
#include <vector>

namespace hub {

struct FolderEntries {
    std::string folder;               // the folder listed
    std::vector<std::string> folders; // full paths
    std::vector<std::string> files;   // bare names
};

FolderEntries readFolderEntries(const std::string& folder);

} // namespace hub
