#pragma once
// The host file an open command's element names.
#include <string>

namespace media {

// Windows paths go through the drive table; a host path is taken as it stands.
std::string hostPathOf(const std::string& element);

} // namespace media
