#pragma once
// Virtual drives: Windows-style paths ("C:\WINDOWS\x.ini", "z:\etc", relative names) mapped onto
// host folders. C: is the suite's own folder, Z: the host root, further letters mounted media.
#include <string>
#include <vector>

namespace sys {

// Values as GetDriveType reports them.
enum class DriveType {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6
};

struct Drive {
    char letter = 'C';    // upper case
    std::string hostRoot; // host folder the drive's root maps to, no trailing slash (except "/")
    DriveType type = DriveType::Fixed;
    std::string label; // volume label, may be empty
};

// Re-reads TORVANE_DRIVE_C, TORVANE_DRIVES and the drives file, forgets per-drive current
// directories. Called once implicitly on first use; tests call it after changing the environment.
void reloadDrives();

const std::vector<Drive>& drives();
const Drive* findDrive(char letter);

// Whether a drive is mapped and its root can be listed (a removable drive without a medium
// is not ready).
bool driveReady(char letter);

// Type of the drive named by the first letter of `root` ("D:\", "d"); NoRootDir when the
// letter is not mapped, Unknown for an empty name.
DriveType GetDriveTypeA(const std::string& root);

// "C:\a\b" with the current directory of the drive applied to relative paths and drive-relative
// forms ("c:x", "\x", "x"), "." and ".." folded; always "X:\..." with an upper-case letter.
std::string absolutePath(const std::string& windowsPath);

// Host path of a Windows path. Each component that does not exist under its exact name is
// matched without regard to case; missing components keep the case they were given.
// "" when the drive is not mapped.
std::string toHostPath(const std::string& windowsPath);

// Host path of one entry of a folder: the folder found as toHostPath finds it, then exactly the
// entry's own bytes inside it (a listing's name is an item of its folder, never read again as a
// path, nor matched to another name by case). "" when the drive is not mapped or the text names
// no single entry ("", ".", "..").
std::string entryHostPath(const std::string& windowsFolder, const std::string& name);

// Windows path of a host path (on the drive with the longest matching root; Z: at worst).
std::string toWindowsPath(const std::string& hostPath);

} // namespace sys
