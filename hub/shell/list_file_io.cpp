#include "hub/shell/list_file_io.h"

#include "hub/shell/list_files.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"

namespace hub {

namespace {

constexpr std::size_t kRecentItemsRead = 100;

void recordRecent(const std::string& homeDir, const char* listName, const std::string& item,
                  const std::string& entry) {
    if (item == listName)
        return;
    rt::closeAllFiles();
    const std::string path = homeDir + "\\" + listName;
    touchFile(path);
    writeListLines(path, updatedRecentList(readListItems(path, kRecentItemsRead), entry));
}

std::vector<std::string> readHomeList(const std::string& homeDir, const char* listName) {
    const std::string path = homeDir + "\\" + listName;
    touchFile(path);
    return readListItems(path);
}

} // namespace

void touchFile(const std::string& path) {
    const int n = rt::freeFile();
    if (n != 0 && rt::openFile(path, rt::OpenMode::Append, n))
        rt::closeFile(n);
}

std::vector<std::string> readListItems(const std::string& path, std::size_t maxItems) {
    std::vector<std::string> items;
    const int n = rt::freeFile();
    if (n == 0 || !rt::openFile(path, rt::OpenMode::Input, n))
        return items;
    std::string item;
    while (items.size() < maxItems && !rt::eof(n) && rt::inputItem(n, item))
        items.push_back(item);
    rt::closeFile(n);
    return items;
}

bool replaceTextFile(const std::string& path, const std::string& bytes) {
    const auto slash = path.rfind('\\');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    if (folder.size() == 2 && folder[1] == ':')
        folder += '\\';
    const std::optional<int> attributes = rt::getAttr(folder);
    if (!attributes || !(*attributes & rt::AttrDirectory))
        return false;
    const std::string host = sys::toHostPath(sys::absolutePath(path));
    return !host.empty() && sys::replaceFileContents(host, bytes);
}

bool writeListLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return replaceTextFile(path, bytes);
}

void recordRecentFile(const std::string& homeDir, const std::string& item, const std::string& currentDir) {
    recordRecent(homeDir, kRecentFilesList, item, recentFileEntry(item, currentDir));
}

void recordRecentFolder(const std::string& homeDir, const std::string& item, const std::string& folderText) {
    recordRecent(homeDir, kRecentDirsList, item, folderText);
}

std::vector<std::string> readRecentFolders(const std::string& homeDir) {
    std::vector<std::string> folders;
    for (auto& item : readHomeList(homeDir, kRecentDirsList))
        if (!item.empty())
            folders.push_back(std::move(item));
    return folders;
}

std::vector<std::string> readLoad2Programs(const std::string& homeDir) { return readHomeList(homeDir, kLoad2List); }

std::vector<std::string> readNewMenuItems(const std::string& homeDir) { return readHomeList(homeDir, kNewMenuList); }

Hyperlink readHyperlinkFile(const std::string& path) {
    const auto items = readListItems(path, 1);
    return items.empty() ? Hyperlink{} : splitHyperlinkItem(items.front());
}

bool writeHyperlinkFile(const std::string& folder, const std::string& target, const std::string& caption) {
    if (!isPlainTypedName(caption))
        return false;
    return replaceTextFile(joinDirAndName(folder, caption + kHyperlinkExtension), hyperlinkLine(target, caption));
}

} // namespace hub
