#pragma once
// The user's real folders on the host: home, and the desktop's named folders (Desktop, Documents,
// Music, ...) as the freedesktop user-dirs settings give them.
#include <string>

namespace sys {

enum class UserFolder { Desktop, Documents, Downloads, Music, Pictures, Videos };

// HOME, else the password file's home of the user, else "/".
std::string hostHomeFolder();

// Host path of the folder: the XDG_*_DIR variable, then $XDG_CONFIG_HOME/user-dirs.dirs, then the
// usual name under home. The folder need not exist.
std::string hostUserFolder(UserFolder folder);

// The name the folder has in a Windows profile ("Desktop", "Documents", ...).
const char* profileFolderName(UserFolder folder);

} // namespace sys
