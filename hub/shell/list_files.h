#pragma once
// The hub's small list files in home: the recent lists lastload.ini and lastdirs.ini (newest
// first, at most 21 lines), the program list load2.ini and the New-menu list newmenu.ini.
// The pure rules are here; reading and writing the files is in list_file_io.h.
#include <string>
#include <vector>

namespace hub {

inline constexpr const char* kRecentFilesList = "lastload.ini";
inline constexpr const char* kRecentDirsList = "lastdirs.ini";
inline constexpr const char* kLoad2List = "load2.ini";
inline constexpr const char* kNewMenuList = "newmenu.ini";

// A directory and a name joined with a backslash, unless the directory is a drive root.
std::string joinDirAndName(const std::string& dir, const std::string& name);

// True when the path is a full one: ":" as its second character.
bool isFullPath(const std::string& path);

// The entry a file opened from the shown folder gets in the recent-files list.
std::string recentFileEntry(const std::string& item, const std::string& currentDir);

// The list after recording entry: the entry first, then the first 20 old items (of at most
// 100 held) other than the entry, compared without regard to case.
std::vector<std::string> updatedRecentList(const std::vector<std::string>& oldItems,
                                           const std::string& entry);

// Menu name of a Load2 program: the text after its last backslash less its last four characters.
std::string load2MenuName(const std::string& programPath);

// A New-menu item is template "^" caption. The caption is the text after the last "^"; the
// extension (with its dot) is the last four characters of the text before the first "^".
std::string newMenuCaption(const std::string& item);
std::string newMenuExtension(const std::string& item);

// The New menu's entries: the file's items (room for 19), then a separator and the edit entry.
inline constexpr std::size_t kMaxNewMenuFileItems = 19;
std::vector<std::string> newMenuEntries(const std::vector<std::string>& fileItems);

// A name the user typed that is to become a file name in the shown folder: it must not be
// empty and must not hold a folder separator, "..", a drive colon, or the list separators
// "^" and ",".
bool isPlainTypedName(const std::string& name);

} // namespace hub
