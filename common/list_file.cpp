/*
 * Reads small text files item by item and replaces them whole. writeListLines builds the full
 * contents in memory, and replaceTextFile checks the folder, converts the path to a host path and
 * hands over the bytes. A list that cannot be opened reads as empty, so callers cannot tell the
 * two apart from the result.
 */
#include "common/list_file.h"

#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"

namespace common {

void touchFile(const std::string& path) {
    const int n = rt::freeFile();
    // Append mode creates a missing file without truncating an existing one.
    if (n != 0 && rt::openFile(path, rt::OpenMode::Append, n)) rt::closeFile(n);
}

std::vector<std::string> readListItems(const std::string& path, std::size_t maxItems) {
    std::vector<std::string> items;
    const int n = rt::freeFile();
    if (n == 0 || !rt::openFile(path, rt::OpenMode::Input, n)) return items;
    std::string item;
    while (items.size() < maxItems && !rt::eof(n) && rt::inputItem(n, item)) items.push_back(item);
    rt::closeFile(n);
    return items;
}

bool replaceTextFile(const std::string& path, const std::string& bytes) {
    const auto slash = path.rfind('\\');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    // C:\a.txt leaves C: here, which would mean that drive's current folder rather than its root.
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    const std::optional<int> attributes = rt::getAttr(folder);
    if (!attributes || !(*attributes & rt::AttrDirectory)) return false;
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

bool isPlainTypedName(const std::string& name) {
    // Two dots are refused anywhere, so a..b fails too.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    return name.find_first_of("\\/:^,") == std::string::npos;
}

} // namespace common
