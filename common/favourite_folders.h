#pragma once
// The favourite folders: the folder links (.hyp) in the suite's favorites folder, read back as
// the screen names and folder paths the file chooser lists side by side.
#include <string>
#include <vector>

namespace common {

struct FavouriteFolders {
    std::vector<std::string> names; // screen names, shown
    std::vector<std::string> paths; // folder paths at the same index
};

// Reads favoritesDir's .hyp files in name order: the first item split at its first "^"; only a
// target ending in a backslash (a folder) counts, that backslash dropped unless it is a drive's
// root; a leading "!" stands for `profileFolder`; a folder that no longer exists is left out.
FavouriteFolders readFavouriteFolders(const std::string& favoritesDir, const std::string& profileFolder);

// The line a folder link holds: the folder as listed, a backslash (a root already has its own,
// so it shows two), "^" and the screen name. Written as screenName.hyp in favoritesDir; false
// when the name is not a plain one or the write failed.
bool writeFolderLink(const std::string& favoritesDir, const std::string& folder,
                     const std::string& screenName);

} // namespace common
