#pragma once
// The suite's programs by the names they are built and started under.
#include <string>
#include <vector>

namespace sys {

// Bare program names: "torvane", "zentreluue", ...
const std::vector<std::string>& suiteProgramNames();

// Pages that lie in home beside the programs: help pages and the suite's read-me.
const std::vector<std::string>& suitePageNames();

// The suite's home "C:\Program Files\Torvane 2009\system".
std::string suiteHomeDir();

// The folder holding the running executable (where the built programs lie beside one another).
std::string ownExecutableFolder();

} // namespace sys
