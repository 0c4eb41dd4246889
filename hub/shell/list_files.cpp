#include "hub/shell/list_files.h"

#include "platform/system/name_case.h"

#include <algorithm>

namespace hub {

namespace {

constexpr std::size_t kRecentItemsHeld = 100;
constexpr std::size_t kRecentOldItemsKept = 20;

} // namespace

std::string joinDirAndName(const std::string& dir, const std::string& name) {
    return dir.size() == 3 ? dir + name : dir + "\\" + name;
}

bool isFullPath(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

std::string recentFileEntry(const std::string& item, const std::string& currentDir) {
    return isFullPath(item) ? item : joinDirAndName(currentDir, item);
}

std::vector<std::string> updatedRecentList(const std::vector<std::string>& oldItems,
                                           const std::string& entry) {
    const std::size_t held = std::min(oldItems.size(), kRecentItemsHeld);
    const std::size_t kept = std::min(held, kRecentOldItemsKept);
    std::vector<std::string> list{entry};
    for (std::size_t i = 0; i < kept; ++i)
        if (!sys::sameNameIgnoringCase(oldItems[i], entry))
            list.push_back(oldItems[i]);
    return list;
}

std::string load2MenuName(const std::string& programPath) {
    const auto slash = programPath.rfind('\\');
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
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

std::vector<std::string> newMenuEntries(const std::vector<std::string>& fileItems) {
    std::vector<std::string> entries(fileItems.begin(),
                                     fileItems.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             fileItems.size(), kMaxNewMenuFileItems)));
    entries.push_back("^-");
    entries.push_back("^&Edit New menu items");
    return entries;
}

bool isPlainTypedName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    return name.find_first_of("\\/:^,") == std::string::npos;
}

} // namespace hub
