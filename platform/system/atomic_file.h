#pragma once
// Replacing a file safely: the new contents go to a file beside it, are flushed, and only then
// take the old file's place, so a failure never leaves a half-written or empty file behind.
#include <string>

namespace sys {

// Writes `bytes` as the new contents of the host file, creating its folder. False on failure,
// in which case the old file is untouched.
[[nodiscard]] bool replaceFileContents(const std::string& hostPath, const std::string& bytes);

// The whole host file ("" when it cannot be read).
std::string readHostFile(const std::string& hostPath);

} // namespace sys
