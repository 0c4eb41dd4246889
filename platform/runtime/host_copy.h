#pragma once
// Safe copies and renames on host paths, shared by FileCopy and by Name across file systems.
#include <string>

namespace rt {

// Whether a copy is flushed to the disk before it is renamed into place: where an old file is
// replaced or a source is about to be deleted; a brand-new file may leave it to the system.
enum class Flush { Yes, No };

// Copies the host file `source` into a new file with a unique hidden name in `folder`: bytes,
// permission bits and modification time, flushed to disk (unless told not to) and its length
// checked against the source. On success `copyPath` names the copy; on failure nothing is left
// behind and the Err record says why.
bool copyBeside(const std::string& source, const std::string& folder, std::string& copyPath,
                Flush flush = Flush::Yes);

// Renames `from` to `to` unless `to` exists (no window in which an existing file is replaced).
// Returns 0 or the host errno (EEXIST when `to` exists).
int renameNoReplace(const std::string& from, const std::string& to);

} // namespace rt
