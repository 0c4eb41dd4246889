#pragma once
// Short and full forms of a path, as handed to programs that want the short one.
#include <string>

namespace common {

// The short form of an existing path; "" when it does not exist. A relative name counts from
// the current directory.
std::string ShortFileName(const std::string& sLongFile);

// The full form of a path (relative names from the current directory); "" for an empty one.
std::string LongFileName(const std::string& lpFileName);

} // namespace common
