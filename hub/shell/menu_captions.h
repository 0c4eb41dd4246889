#pragma once
// Captions of the menu holder's items that its load builds from the drive box and the list files.
#include <string>

namespace hub {

// The last items of the recent-files and recent-folders menus: choosing one empties its list.
inline constexpr const char* kClearRecentFilesCaption = "Clear last opened file list";
inline constexpr const char* kClearRecentFoldersCaption = "Clear last opened directory list";

// The copy/move submenu's item for drive box entry i: "on drive a:" for the first entry, "onto
// drive c:" for every later one (the entry's first two characters).
std::string driveItemCaption(int entryIndex, const std::string& driveEntry);

// A recent file as its item shows it: from the character before the item's last ":" to its end,
// so only the full path from its drive letter on. "" for an item without a drive colon.
std::string recentFileCaption(const std::string& item);

// The last n characters of a text (all of it when shorter), folded to lower case: how item
// types are told.
std::string lowerTail(const std::string& text, std::size_t n);

} // namespace hub
