#include "hub/browser/folder_entries.h"

#include "common/list_file.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace hub {

namespace {

template <class T, class NameOf>
void sortByFoldedName(std::vector<T>& items, NameOf nameOf) {
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        keys.emplace_back(sys::foldCase(nameOf(items[i])), i);
    std::sort(keys.begin(), keys.end());
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(items[key.second]));
    items = std::move(sorted);
}

} // namespace

FolderEntries readFolderEntries(const std::string& folder) {
    FolderEntries entries;
    entries.folder = folder;
    const std::string host = sys::toHostPath(folder);
    DIR* dir = host.empty() ? nullptr : ::opendir(host.c_str());
    if (!dir)
        return entries;
    std::vector<std::string> folderNames;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        struct stat st {};
        // Links count as what they point to; a dangling one as a file.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 &&
            ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            folderNames.push_back(name);
        else
            entries.files.push_back({name, static_cast<std::int64_t>(st.st_size),
                                     rt::localDateTimeFromEpoch(static_cast<std::int64_t>(st.st_mtime))});
    }
    ::closedir(dir);
    sortByFoldedName(folderNames, [](const std::string& n) -> const std::string& { return n; });
    sortByFoldedName(entries.files, [](const FileEntry& f) -> const std::string& { return f.name; });
    entries.folders.reserve(folderNames.size());
    for (const std::string& name : folderNames)
        entries.folders.push_back(common::joinDirAndName(folder, name));
    return entries;
}

} // namespace hub
