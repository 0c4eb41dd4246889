#pragma once
// The suite's own C: drive laid out on first use: WINDOWS, the suite's home under Program Files
// with its work folder temp (favorites and zip-htx directory beside home), and the user's
// profile folder whose Desktop, Documents and so on lead to the real folders.
#include <string>

namespace sys {

// Creates what is missing below `hostRoot`; leaves everything that exists alone.
void prepareSuiteDrive(const std::string& hostRoot);

// "" while the suite's drive C: stands as a folder; else where it was to be made and why it
// could not be ("/home/ann/.local/share/torvane/c: Permission denied"), as its last making left it.
std::string suiteDriveProblem();

} // namespace sys
