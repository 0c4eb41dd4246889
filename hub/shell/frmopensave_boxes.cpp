// The directory, drive and file boxes as the commands use them. The shown folder is always the
// current directory: going to a folder makes it current, empties the merge list and rebuilds the
// listing; the folders and files are those the boxes held at their last refresh.
#include "hub/shell/frmopensave.h"

#include "hub/browser/listing_access.h"
#include "hub/browser/navigation.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <cctype>

namespace hub {

std::string FrmOpensaveForm::dirBoxPath() { return sys::CurDir(); }

void FrmOpensaveForm::dirBoxGo(const std::string& path) { showFolder(*this, path); }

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
    for (const FileEntry& file : folderBoxes(*this).files)
        names.push_back(file.name);
    return names;
}

bool FrmOpensaveForm::dirBoxHasSubfolders() { return !folderBoxes(*this).folders.empty(); }

} // namespace hub
