#pragma once
// Windows paths of the statements turned into host paths through the virtual drives, with the
// Err record filled when that fails. Used by the file statements and the file-system statements.
#include <string>
#include <sys/stat.h>

namespace rt {

// Host path of a Windows path; false with Err 68 when its drive is not mapped, Err 75 when the
// path is empty.
bool hostPathOf(const std::string& windowsPath, std::string& hostPath);

// Splits a Windows path into the host folder and the last component as given (a name or a
// wildcard pattern). A path ending in "\" or naming just a drive ("C:") has an empty name.
// Same failures as hostPathOf.
bool splitHostFolder(const std::string& windowsPath, std::string& hostFolder, std::string& name);

// "folder/name", with no doubled "/" at the host root.
std::string hostChild(const std::string& hostFolder, const std::string& name);

// Read-only as Windows sees it: nobody may write the file. Checked by the runtime itself, so a
// read-only file stays protected also for a process that could write it anyway.
bool isReadOnly(const struct stat& st);

// The number to report for a missing file: 53 when its folder exists, else 76.
int missingFileError(const std::string& hostPath);

} // namespace rt
