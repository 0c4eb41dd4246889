#pragma once
// Root from which the user's own folders are reached, by kind of operating system.
#include <string>

namespace common {

// Kind 4: windowsDir "profiles\" user "\"; kind 5: the Windows drive root "documents and
// settings\"; kind 6: the Windows drive root "users\" user; any other kind: "".
// windowsDir ends with a backslash.
std::string profileRootFor(int osKind, const std::string& windowsDir, const std::string& userName);

// The user's own profile folder (no final backslash): the root itself when it already ends in
// the user's folder, else the root followed by the user name. "" when the root is empty.
std::string userProfileFolder(const std::string& profileRoot, const std::string& userName);

} // namespace common
