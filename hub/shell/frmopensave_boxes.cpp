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

void FrmOpensaveForm::driveBoxGo(const std::string& drive) { drvopensave.Drive(drive); }

std::vector<std::string> FrmOpensaveForm::driveBoxEntries() {
    std::vector<std::string> entries;
    for (int i = 0; i < drvopensave.ListCount(); ++i)
        entries.push_back(drvopensave.List(i));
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
