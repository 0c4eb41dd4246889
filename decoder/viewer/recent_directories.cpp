/*
 * Reads the stored directory list into menu captions and passes adding and clearing on to the
 * shared list functions; the object holds just the program folder, never the list itself.
 */
#include "decoder/viewer/recent_directories.h"

#include "decoder/chooser/directory_shortcuts.h"

#include "common/list_file.h"

#include <utility>

namespace decoder::viewer {

std::string recentMenuCaption(const std::string& item) {
    if (item.size() < 2) return {};
    // The search starts one before the end, which the size test keeps from wrapping: "1:C:\a" has
    // that colon at 3, so the caption starts at 2, "C:\a".
    const auto colon = item.rfind(':', item.size() - 2);
    if (colon == std::string::npos || colon == 0) return {};
    return item.substr(colon - 1);
}

RecentDirectories::RecentDirectories(std::string programDir) : programDir_(std::move(programDir)) {}

std::vector<std::string> RecentDirectories::menuCaptions() const {
    std::vector<std::string> captions;
    for (const std::string& item : common::readListItems(recentListPath(programDir_), kRecentDirectoryItems))
        captions.push_back(recentMenuCaption(item));
    captions.resize(kRecentDirectoryItems);
    return captions;
}

void RecentDirectories::record(const std::string& folder) const { savthisdir(programDir_, folder); }

void RecentDirectories::clear() const { clearRecentList(programDir_); }

} // namespace decoder::viewer
