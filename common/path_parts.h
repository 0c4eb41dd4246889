#pragma once
// A path cut into its folder and name at the last backslash, as the programs take apart the
// path on their command line.
#include <string>

namespace common {

// The final character never counts as the cut ("C:\a\" gives "C:\" and "a\"); a folder that is a
// bare drive ("C:") gets its backslash. Without such a backslash the folder is empty and the
// name is the whole path.
struct PathParts {
    std::string folder;
    std::string name;
};
PathParts splitPath(const std::string& path);

// The folder above `dir`: everything before its last backslash, the final character never
// counting; "C:" for a folder directly below a drive's root; "" for a root or a bare name.
std::string parentFolder(const std::string& dir);

} // namespace common
