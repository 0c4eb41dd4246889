#pragma once
// The chooser's folder shortcuts apart from its window: the recent-directories list shared with
// the hub, read as whole lines for the recent page and rewritten by every Select, and the
// favourite folders the link maker keeps.
#include "common/favourite_folders.h"

#include <string>
#include <vector>

namespace decoder {

// lastdirs.ini in the program's folder.
std::string recentListPath(const std::string& programDir);

// The recent page's lines: every line of the list, whole (commas kept); the list is created
// empty when missing. None when it cannot be read.
std::vector<std::string> recentPageLines(const std::string& programDir);

// Puts the folder, spelled as given, at the top of the list (the hub's rules: at most 20 older
// items kept, the same folder in another case dropped).
void savthisdir(const std::string& programDir, const std::string& folder);

// Empties the list by deleting it.
void clearRecentList(const std::string& programDir);

// The favourite folders of the suite's favorites folder, "!" standing for the user's profile
// folder (found from the Windows folder and the user name).
common::FavouriteFolders chooserFavourites(const std::string& suiteRoot, const std::string& windowsDir,
                                           const std::string& userName);

} // namespace decoder
