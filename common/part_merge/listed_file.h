#pragma once
// A file of a merge list: the name the list shows and where it lies on the host.
#include <string>

namespace part_merge {

struct ListedFile {
    std::string name;     // as the list holds it, for messages
    std::string hostPath; // the file itself
};

} // namespace part_merge
