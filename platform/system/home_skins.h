#pragma once
// The suite's skins (pictures for the hub's main surface) are copied into home, where the hub's
// skin panel and its random and sequential starts find them. They are the user's to change or
// delete: a file already there is never replaced, and a skin installed once and deleted since
// does not come back.
#include <string>
#include <vector>

namespace sys {

// The file in home that names every skin installed so far, one a line.
inline constexpr const char* kInstalledSkinsFile = "skins.lst";

struct HomeSkinsResult {
    std::vector<std::string> copied; // names copied into home this time
    bool ok = true;                  // false when a copy failed
};

// Copies each file of the host folder `skinsFolder` into home under its name, unless home holds
// a file of that name or the name is already in the installed list.
HomeSkinsResult installHomeSkins(const std::string& skinsFolder);

} // namespace sys
