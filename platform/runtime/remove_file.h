#pragma once
// Deleting one file: the routine every program uses instead of deleting through the host
// itself, so that a failure is reported the same way everywhere (by the result and the Err
// record) and a folder is never taken for a file.
#include <string>

namespace rt {

// Deletes the host file of exactly that name (no wildcards); a link is removed itself, never
// what it points to. Folders are refused (75); 53 when there is no such file, 76 when its
// folder is missing; other host failures give their own numbers.
[[nodiscard]] bool removeHostFile(const std::string& hostPath);

// The same for a Windows path on the virtual drives.
[[nodiscard]] bool removeFile(const std::string& windowsPath);

// The same for one entry of a folder, by the entry's own name: never a path read from it, never
// another name that differs only in case (sys::entryHostPath). 52 for a text that names no entry.
[[nodiscard]] bool removeFolderFile(const std::string& windowsFolder, const std::string& name);

} // namespace rt
