#pragma once
// A folder's listing as the directory and file boxes give it: its subfolders as full paths and
// its files with their lengths and modification times, the files' details read in one pass
// with one status query a file.
#include "platform/runtime/datetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hub {

struct FileEntry {
    std::string name;
    std::int64_t length = 0;              // 0 when it cannot be read
    std::optional<rt::DateTime> modified; // none when it cannot be read
};

struct FolderEntries {
    std::string folder;               // the folder the files lie in
    std::vector<std::string> folders; // full paths
    std::vector<FileEntry> files;
};

// The lengths and times of the named files of a Windows folder, in the names' order.
std::vector<FileEntry> fileDetails(const std::string& folder, const std::vector<std::string>& names);

} // namespace hub
