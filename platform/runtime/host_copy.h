#pragma once
// Safe copies and renames on host paths, shared by FileCopy and by Name across file systems.
#include <string>

namespace rt {

// Copies the host file `source` into a new file with a unique hidden name in `folder`: bytes,
// permission bits and modification time, flushed to disk and its length checked against the
// source. On success `copyPath` names the copy; on failure nothing is left behind and the Err
// record says why.
bool copyBeside(const std::string& source, const std::string& folder, std::string& copyPath);

// Renames `from` to `to` unless `to` exists (no window in which an existing file is replaced).
// Returns 0 or the host errno (EEXIST when `to` exists).
int renameNoReplace(const std::string& from, const std::string& to);

} // namespace rt
