#pragma once
// The hub's small list files in home: the recent lists lastload.ini and lastdirs.ini, the
// program list load2.ini and the New-menu list newmenu.ini. The pure rules are here; reading
// and writing the files is in list_file_io.h.
#include <string>
#include <vector>

namespace hub {

inline constexpr const char* kRecentFilesList = "lastload.ini";
inline constexpr const char* kRecentDirsList = "lastdirs.ini";
inline constexpr const char* kLoad2List = "load2.ini";
inline constexpr const char* kNewMenuList = "newmenu.ini";

// True when the path is a full one: ":" as its second character.
bool isFullPath(const std::string& path);

// The entry a file opened from the shown folder gets in the recent-files list.
std::string recentFileEntry(const std::string& item, const std::string& currentDir);

// Menu name of a Load2 program: the text after its last backslash less its last four characters.
std::string load2MenuName(const std::string& programPath);

// A New-menu item is template "^" caption. The caption is the text after the last "^"; the
// extension (with its dot) is the last four characters of the text before the first "^".
std::string newMenuCaption(const std::string& item);
std::string newMenuExtension(const std::string& item);

// The New menu's entries: the file's items (room for 19), then a separator and the edit entry.
inline constexpr std::size_t kMaxNewMenuFileItems = 19;
std::vector<std::string> newMenuEntryList(const std::vector<std::string>& fileItems);

} // namespace hub
