#pragma once
// Recent lists (recent files and folders): newest first, at most 21 lines. Recording an entry
// puts it first and keeps the first 20 old items other than it, compared without regard to case.
#include <string>
#include <vector>

namespace common {

// The list after recording entry (of at most 100 old items held).
std::vector<std::string> updatedRecentList(const std::vector<std::string>& oldItems,
                                           const std::string& entry);

// Records the entry at the top of the list file: every open file is closed, the file created
// when missing, read, and rewritten whole.
void recordRecentEntry(const std::string& listPath, const std::string& entry);

} // namespace common
