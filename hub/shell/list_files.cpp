/*
 * Turns names and list items into recent-list entries, menu captions and file extensions by plain
 * string rules that touch no file and keep no state.
 */
#include "hub/shell/list_files.h"
#include "platform/system/path_join.h"

#include <algorithm>

namespace hub {

bool isFullPath(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

std::string recentFileEntry(const std::string& item, const std::string& currentDir) {
    return isFullPath(item) ? item : sys::joinPath(currentDir, item);
}

std::string load2MenuName(const std::string& programPath) {
    const auto slash = programPath.rfind('\\');
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    // "C:\Games\chess.exe" gives "chess"; a name of four characters or fewer gives an empty
    // string, and the test keeps the unsigned length from wrapping below zero.
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    return name;
}

std::string newMenuCaption(const std::string& item) {
    const auto caret = item.rfind('^');
    return caret == std::string::npos ? item : item.substr(caret + 1);
}

std::string newMenuExtension(const std::string& item) {
    const std::string templateName = item.substr(0, item.find('^'));
    return templateName.size() > 4 ? templateName.substr(templateName.size() - 4) : templateName;
}

std::vector<std::string> newMenuEntryList(const std::vector<std::string>& fileItems) {
    // The copy stops at the limit, so 25 items in the file give 19 + 2 = 21 entries.
    std::vector<std::string> entries(
        fileItems.begin(),
        fileItems.begin() + static_cast<std::ptrdiff_t>(std::min(fileItems.size(), kMaxNewMenuFileItems)));
    entries.push_back("^-");
    entries.push_back("^&Edit New menu items");
    return entries;
}

} // namespace hub
