#pragma once
// One current directory per drive and a current drive, as the programs' statements see them.
// The host process's own working directory follows the current drive's current directory, so
// host calls with relative names and started programs see the same folder.
#include <string>

namespace sys {

// Upper-case letter of the current drive.
char currentDrive();

// "X:\..." current directory of the drive named by the first letter of `drive`, or of the
// current drive when `drive` is empty.
std::string CurDir(const std::string& drive = {});

// Makes the drive named by the first letter of `drive` current. False when it is not mapped
// or not ready.
bool ChDrive(const std::string& drive);

// Sets the current directory of the path's drive (the current drive stays as it is). False when
// the folder does not exist.
bool ChDir(const std::string& path);

// Forgets every drive's current directory; the current drive and its directory are taken from
// the host process's working directory. Called by reloadDrives.
void resetCurrentDirectories();

} // namespace sys
