#pragma once
// A file of the user's is replaced only when the user says so: the question asked before a
// program writes over a file that is already there, and the check that calls for it.

#include <string>
#include <sys/stat.h>

namespace common {

inline std::string replaceQuestion(const std::string& windowsPath) {
    return windowsPath + " already exists.\r Would you like to overwrite this file?";
}

// True when anything (a file, a folder, a link) holds the host path.
inline bool hostPathTaken(const std::string& hostPath) {
    struct stat st {};
    return !hostPath.empty() && ::lstat(hostPath.c_str(), &st) == 0;
}

} // namespace common
