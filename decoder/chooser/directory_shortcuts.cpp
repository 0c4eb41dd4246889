/*
 * Reaches the recent-directories list and the favourite folders through the common helpers,
 * holding nothing in memory between calls. recentListPath is the one place that builds the list's
 * path, so reading, recording and clearing all work on the same file.
 */
#include "decoder/chooser/directory_shortcuts.h"

#include "common/list_file.h"
#include "common/profile_root.h"
#include "common/recent_list.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/path_join.h"

namespace decoder {

std::string recentListPath(const std::string& programDir) {
    return sys::joinPath(programDir, "lastdirs.ini");
}

std::vector<std::string> recentPageLines(const std::string& programDir) {
    const std::string list = recentListPath(programDir);
    // Input mode opens a file that exists, so a missing list is made first.
    common::touchFile(list);
    std::vector<std::string> lines;
    const int file = rt::freeFile();
    if (!rt::openFile(list, rt::OpenMode::Input, file)) return lines;
    std::string line;
    while (!rt::eof(file) && rt::lineInput(file, line)) lines.push_back(line);
    rt::closeFile(file);
    return lines;
}

void savthisdir(const std::string& programDir, const std::string& folder) {
    common::recordRecentEntry(recentListPath(programDir), folder);
}

void clearRecentList(const std::string& programDir) { (void)rt::kill(recentListPath(programDir)); }

common::FavouriteFolders chooserFavourites(const std::string& suiteRoot, const std::string& windowsDir,
                                           const std::string& userName) {
    std::string windows = windowsDir;
    // "C:\Windows" gains its closing backslash and "C:\" stays as it is; an empty folder stays
    // empty rather than turning into the root "\".
    if (!windows.empty() && windows.back() != '\\') windows += '\\';
    const std::string profile =
        common::userProfileFolder(common::profileRootFor(6, windows, userName), userName);
    return common::readFavouriteFolders(sys::joinPath(suiteRoot, "favorites"), profile);
}

} // namespace decoder
