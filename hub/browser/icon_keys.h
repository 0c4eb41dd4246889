#pragma once
// Keys of the listing's icons in the list view's image list. Each file's icon is kept under its
// name; the folder icon under a key no file name can have (names never hold "/"), so a file
// named like it cannot take its place. Files of one type share one drawing of their icon.
#include <string>

namespace hub {

inline constexpr const char* kFolderIconKey = "/folder";

// The key of a listed file's icon: its name.
inline const std::string& fileIconKey(const std::string& name) { return name; }

// What decides a file's icon: "" for files whose icon is their own (programs, icons, links and
// launchers draw their own picture), else the lower-cased text after the last ".", with a
// marker for names without one.
std::string iconTypeOf(const std::string& name);

} // namespace hub
