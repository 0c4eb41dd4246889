/*
 * Keeps the list files of the home directory: the record functions add an entry to a recent list,
 * and the read functions return a list's items. Paths are joined with a backslash, so homeDir
 * comes without a final one.
 */
#include "hub/shell/list_file_io.h"

#include "common/list_file.h"
#include "common/recent_list.h"
#include "hub/shell/list_files.h"

namespace hub {

namespace {

// The item is only compared with the list's own name; the entry is the text that gets stored.
void recordRecent(const std::string& homeDir, const char* listName, const std::string& item,
                  const std::string& entry) {
    // Opening the list itself must not rewrite it.
    if (item == listName) return;
    common::recordRecentEntry(homeDir + "\\" + listName, entry);
}

std::vector<std::string> readHomeList(const std::string& homeDir, const char* listName) {
    const std::string path = homeDir + "\\" + listName;
    common::touchFile(path);
    return common::readListItems(path);
}

} // namespace

void recordRecentFile(const std::string& homeDir, const std::string& item, const std::string& currentDir) {
    // The stored text is built from the item and the current directory, whereas folders are stored
    // as given.
    recordRecent(homeDir, kRecentFilesList, item, recentFileEntry(item, currentDir));
}

void recordRecentFolder(const std::string& homeDir, const std::string& item, const std::string& folderText) {
    recordRecent(homeDir, kRecentDirsList, item, folderText);
}

std::vector<std::string> readRecentFolders(const std::string& homeDir) {
    std::vector<std::string> folders;
    // Blank items are dropped here, while the two readers below return them.
    for (auto& item : readHomeList(homeDir, kRecentDirsList))
        if (!item.empty()) folders.push_back(std::move(item));
    return folders;
}

std::vector<std::string> readLoad2Programs(const std::string& homeDir) {
    return readHomeList(homeDir, kLoad2List);
}

std::vector<std::string> readNewMenuItems(const std::string& homeDir) {
    return readHomeList(homeDir, kNewMenuList);
}

} // namespace hub
