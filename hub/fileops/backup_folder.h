#pragma once
// Rules of the backup: where the backup directory is, what the typed folder name may become,
// and the messages on the way.
#include <string>

namespace hub {

// The typed name of the new backup folder cut to a plain folder name: what follows the last
// separator, without a drive, with the characters folder names cannot hold replaced by "_";
// "" when nothing usable remains.
std::string backupFolderName(const std::string& typed);

// Whether two folder paths name the same folder, ignoring case and a closing backslash.
bool sameFolder(const std::string& a, const std::string& b);

std::string backupDriveMissing(const std::string& backupDir);
std::string backupDirectoryMissing(const std::string& backupDir);
inline constexpr const char* kBackupNameNeeded =
    "You must have a name entered for new backup folder to be called.";
std::string backupFolderRefused(const std::string& typed);

} // namespace hub
