#pragma once
// Giving a new file everything but the contents of the file it is to replace: owner, group, mode,
// access lists and other extended attributes, and the file system's flags. Only where all of it
// takes, and is seen to have taken, may the new file replace the old one by a rename.
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace sys {

// Gives the new file on `newFd` the owner, group, extended attributes (the access list among
// them) and flags of the old file at `oldPath` (whose status is `old`), and the mode `mode`;
// true only when the new file is then seen to hold all of them exactly.
[[nodiscard]] bool makeAlike(const std::string& oldPath, const struct stat& old, int newFd, mode_t mode);

} // namespace sys
