#pragma once
// The desktop's trash (the freedesktop.org trash layout), in place of the recycle bin.
#include <string>

namespace sys {

// Moves the file or folder to the trash, with the record that lets the desktop restore it.
// Items on the home file system go to the home trash ($XDG_DATA_HOME/Trash), others to the
// ".Trash-<uid>" folder at the top of their own file system. False, nothing moved, on failure,
// with errno telling why.
[[nodiscard]] bool moveToTrash(const std::string& windowsPath);

// The same for one entry of a folder, by the entry's own name (entryHostPath): never a path read
// from the name, never another name that differs only in case.
[[nodiscard]] bool moveEntryToTrash(const std::string& windowsFolder, const std::string& name);

// Host folder of the home trash.
std::string homeTrashFolder();

} // namespace sys
