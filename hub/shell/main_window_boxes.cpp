// The directory, drive and file boxes as the commands use them. The shown folder is always the
// current directory: going to a folder makes it current, empties the merge list and rebuilds the
// listing; the folders and files are those the boxes held at their last refresh (the files
// those that match the file box's pattern).
#include "hub/shell/main_window.h"

#include "hub/browser/navigation.h"

namespace hub {

std::string MainWindow::dirBoxPath() { return dirOpenSave.Path(); }

void MainWindow::dirBoxGo(const std::string& path) { showFolder(*this, path); }

void MainWindow::driveBoxGo(const std::string& drive) { drvopensave.Drive(drive); }

std::vector<std::string> MainWindow::driveBoxEntries() {
    std::vector<std::string> entries;
    for (int i = 0; i < drvopensave.ListCount(); ++i) entries.push_back(drvopensave.List(i));
    return entries;
}

std::vector<std::string> MainWindow::fileBoxEntries() {
    std::vector<std::string> names;
    for (int i = 0; i < File1.ListCount(); ++i) names.push_back(File1.List(i));
    return names;
}

bool MainWindow::dirBoxHasSubfolders() { return dirOpenSave.ListCount() > 0; }

} // namespace hub
