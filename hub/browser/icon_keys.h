#pragma once
// Keys of the listing's icons in the list view's image list. A file whose icon is its own
// (programs, icons, links, hyperlinks) keeps it under its name; files of one type share one
// image under the type's key. The folder icon and the type keys hold "/", which no file name
// can, so a file named like them cannot take their place.
#include <string>

namespace hub {

inline constexpr const char* kFolderIconKey = "/folder";

// The key of a listed file's own icon: its name.
inline const std::string& fileIconKey(const std::string& name) { return name; }

// The key of the icon that the files of a type share (the type as iconTypeOf gives it).
inline std::string typeIconKey(const std::string& type) { return "/type/" + type; }

// What decides a file's icon: "" for files whose icon is their own (programs, icons, links and
// launchers draw their own picture), else the lower-cased text after the last ".", with a
// marker for names without one.
std::string iconTypeOf(const std::string& name);

} // namespace hub
