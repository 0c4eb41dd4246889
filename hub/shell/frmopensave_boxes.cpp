// The directory, drive and file boxes as the commands use them. The shown folder is always the
// current directory, so the boxes' state is read from it and going to a folder makes it current,
// empties the merge list and rebuilds the listing.
#include "hub/shell/frmopensave.h"

#include "common/list_file.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <cctype>

namespace hub {

std::string FrmOpensaveForm::dirBoxPath() { return sys::CurDir(); }

void FrmOpensaveForm::dirBoxGo(const std::string& path) {
    if (!sys::ChDrive(path) || !sys::ChDir(path))
        return;
    List4.Clear();
    refreshlist();
}

void FrmOpensaveForm::driveBoxGo(const std::string& drive) { sys::ChDrive(drive); }

std::vector<std::string> FrmOpensaveForm::driveBoxEntries() {
    std::vector<std::string> entries;
    for (const sys::Drive& d : sys::drives()) {
        std::string entry{static_cast<char>(std::tolower(static_cast<unsigned char>(d.letter))), ':'};
        if (!d.label.empty())
            entry += " [" + d.label + "]";
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> FrmOpensaveForm::fileBoxEntries() {
    std::vector<std::string> names;
    for (std::string name = rt::dir(common::joinDirAndName(sys::CurDir(), "*.*")); !name.empty(); name = rt::dir())
        names.push_back(name);
    return names;
}

bool FrmOpensaveForm::dirBoxHasSubfolders() {
    const std::string folder = sys::CurDir();
    for (std::string name = rt::dir(common::joinDirAndName(folder, "*.*"), rt::AttrDirectory); !name.empty();
         name = rt::dir()) {
        if (name == "." || name == "..")
            continue;
        const auto attributes = rt::getAttr(common::joinDirAndName(folder, name));
        if (attributes && (*attributes & rt::AttrDirectory))
            return true;
    }
    return false;
}

} // namespace hub
