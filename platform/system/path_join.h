#pragma once
// Joining a directory and a name as the programs do throughout.
#include <string>

namespace sys {

// The directory, a backslash and the name; a drive root ("C:\", three characters) already ends
// in its backslash and gets none.
std::string joinPath(const std::string& directory, const std::string& name);

} // namespace sys
