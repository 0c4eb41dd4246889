#pragma once
// The "Show files..." panel's file-type groups: the patterns each check box adds to the file
// list's pattern, the hint shown while the pointer is over it, and the join of the checked ones.
#include <array>
#include <string>

namespace hub {

inline constexpr int kFileTypeGroups = 9;

// Box 1 to 9 ("Programs" ... "System files"); "" for any other number.
std::string groupPatterns(int box);
std::string groupHint(int box);

// The patterns of the checked boxes (checked[0] is box 1) joined by ";", the compressed group
// before the text group.
std::string joinCheckedGroups(const std::array<bool, kFileTypeGroups>& checked);

// The pattern the file list is given: an empty one lists every file, as "*.*" does.
std::string listingPattern(const std::string& pattern);

} // namespace hub
