#pragma once
// The suite's own C: drive laid out on first use: WINDOWS, the suite's home under Program Files
// with its work folder temp (favorites and zip-htx directory beside home), and the user's
// profile folder whose Desktop, Documents and so on lead to the real folders.
#include <string>

namespace sys {

// Creates what is missing below `hostRoot`; leaves everything that exists alone.
void prepareSuiteDrive(const std::string& hostRoot);

} // namespace sys
