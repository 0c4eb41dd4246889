/*
 * Turns a folder of link files into parallel lists of captions and paths, and writes such links.
 * Reading sorts the file names, parses each file and keeps the targets that are existing folders;
 * writing appends the backslash by which reading later recognises a folder.
 */
#include "common/favourite_folders.h"

#include "common/hyperlink.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"

#include <algorithm>

namespace common {

namespace {

bool isDriveRoot(const std::string& path) { return path.size() == 3 && path[1] == ':' && path[2] == '\\'; }

bool folderExists(const std::string& path) {
    const std::optional<int> attributes = rt::getAttr(path);
    return attributes && (*attributes & rt::AttrDirectory);
}

std::vector<std::string> linkFiles(const std::string& favoritesDir) {
    std::vector<std::string> names;
    // The call with a pattern starts the listing; the bare calls continue it until an empty name
    // comes back.
    for (std::string name = rt::dir(sys::joinPath(favoritesDir, "*.hyp")); !name.empty(); name = rt::dir())
        names.push_back(name);
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return sys::foldCase(a) < sys::foldCase(b);
    });
    return names;
}

} // namespace

FavouriteFolders readFavouriteFolders(const std::string& favoritesDir, const std::string& profileFolder) {
    FavouriteFolders lists;
    for (const std::string& file : linkFiles(favoritesDir)) {
        const Hyperlink link = readHyperlinkFile(sys::joinPath(favoritesDir, file));
        std::string target = link.target;
        if (target.empty() || target.back() != '\\') continue;
        if (!isDriveRoot(target)) target.pop_back();
        if (target[0] == '!') target = profileFolder + target.substr(1);
        if (!folderExists(target)) continue;
        // Both lists grow only after every skip above, which keeps their indexes matched.
        lists.paths.push_back(target);
        lists.names.push_back(link.caption);
    }
    return lists;
}

bool writeFolderLink(const std::string& favoritesDir, const std::string& folder,
                     const std::string& screenName) {
    return writeHyperlinkFile(favoritesDir, folder + "\\", screenName);
}

} // namespace common
