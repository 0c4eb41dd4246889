#pragma once
// The plain files of a host folder by name, in the order a file list box shows them.
#include <string>
#include <vector>

namespace decodelib {

std::vector<std::string> listFiles(const std::string& hostFolder);

} // namespace decodelib
