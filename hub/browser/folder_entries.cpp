#include "hub/browser/folder_entries.h"

#include "common/list_file.h"
#include "platform/runtime/filesystem.h"

namespace hub {

FolderEntries readFolderEntries(const std::string& folder) {
    FolderEntries entries;
    entries.folder = folder;
    const std::string pattern = common::joinDirAndName(folder, "*.*");
    for (std::string name = rt::dir(pattern, rt::AttrDirectory); !name.empty(); name = rt::dir()) {
        if (name == "." || name == "..")
            continue;
        const std::string path = common::joinDirAndName(folder, name);
        const std::optional<int> attributes = rt::getAttr(path);
        if (attributes && (*attributes & rt::AttrDirectory))
            entries.folders.push_back(path);
    }
    for (std::string name = rt::dir(pattern); !name.empty(); name = rt::dir())
        entries.files.push_back(name);
    return entries;
}

} // namespace hub
