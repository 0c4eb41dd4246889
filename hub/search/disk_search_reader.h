#pragma once
// The search's folder reader over the virtual drives: one pass over a folder gives its
// subfolders and the files the file box would show for the pattern, both in the boxes' order.
// Links to folders are never entered, and a search from the host's root leaves out the kernel's
// process and device file systems.
#include "hub/fileops/file_search.h"

#include "platform/forms/disk_entries.h"

namespace hub {

class DiskSearchReader : public SearchReader {
public:
    explicit DiskSearchReader(const std::string& pattern) : matcher_(pattern) {}
    std::optional<SearchFolder> read(const std::string& folder) override;

private:
    forms::FilePatternMatcher matcher_;
};

} // namespace hub
