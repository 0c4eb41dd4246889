#pragma once
// Reading and writing the hub's list files in home.
#include <string>
#include <vector>

namespace hub {

// Records a file opened from the shown folder (item relative to it, or a full path) at the top
// of lastload.ini in home.
void recordRecentFile(const std::string& homeDir, const std::string& item, const std::string& currentDir);

// Records the folder shown in the recent-folder box at the top of lastdirs.ini in home; item is
// the name being opened, which only guards against recording the list itself.
void recordRecentFolder(const std::string& homeDir, const std::string& item, const std::string& folderText);

// The non-empty items of lastdirs.ini, creating it empty when missing.
std::vector<std::string> readRecentFolders(const std::string& homeDir);

// The items of load2.ini and newmenu.ini, each created empty when missing.
std::vector<std::string> readLoad2Programs(const std::string& homeDir);
std::vector<std::string> readNewMenuItems(const std::string& homeDir);

} // namespace hub
