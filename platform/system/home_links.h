#pragma once
// The suite's home on the C: drive holds its programs under the names they are started by
// ("quellion.exe", and the bare "quellion"), as links to the built executables.
#include <ostream>
#include <string>
#include <vector>

namespace sys {

struct HomeLinksResult {
    std::vector<std::string> linked;  // programs whose links now point into the build
    std::vector<std::string> missing; // programs not built (yet)
    bool ok = true;                   // false when a link could not be made
};

// Makes or renews the links in home for every suite program and page present in the host folder
// `binFolder`; links left from an earlier build whose program or page is gone are removed. A file in
// home that is not a link is left alone.
HomeLinksResult installHomeLinks(const std::string& binFolder);

} // namespace sys
