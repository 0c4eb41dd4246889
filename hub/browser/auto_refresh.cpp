/*
 * Plain tests on values passed in, keeping no state, so a caller can run them at every check.
 */
#include "hub/browser/auto_refresh.h"

#include "hub/browser/name_text.h"

namespace hub {

bool autoRefreshPolls(int autoSearch, const std::string& currentDir) {
    // Lower-casing makes "A:\" match as well; an empty folder still polls.
    return autoSearch != 0 && lowerAscii(currentDir.substr(0, 2)) != "a:";
}

bool folderChanged(const FolderCounts& now, const FolderCounts& listed) {
    return now.files != listed.files || now.folders != listed.folders;
}

} // namespace hub
