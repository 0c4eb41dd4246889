#pragma once
// What the system tells a program about itself: the Windows directory, the version, the user,
// the user's profile folder and short forms of paths.
#include <string>

namespace sys {

// "C:\WINDOWS": no trailing backslash, as the system reports it.
std::string GetWindowsDirectoryA();

// The version record of the NT family whose profile folders live in "users\".
struct OsVersionInfo {
    long majorVersion = 6;
    long minorVersion = 1;
    long buildNumber = 7601;
    long platformId = 2;
    std::string csdVersion;
};
OsVersionInfo GetVersionExA();

// The logon name of the user running the program ("" when it cannot be told).
std::string userName();

// Fills `buffer` as the system call does: its size is the room available; on success it holds
// the name followed by a NUL. False, buffer untouched, when the name and its NUL do not fit.
bool GetUserNameA(std::string& buffer);

// The user's profile folder "C:\users\<name>".
std::string profileRoot();

// Short form of a path: there are no separate short names, so an existing path is its own short
// form; "" when the path does not exist. Relative paths count from the current directory.
std::string GetShortPathNameA(const std::string& path);

} // namespace sys
