#pragma once
// A file named to a program that is not there at all, told apart from one that cannot be read.
#include <string>

namespace common {

// Nothing stands at the host path (a dangling link counts as nothing); "" is a path on a drive
// that is not there.
bool isMissing(const std::string& hostPath);

} // namespace common
