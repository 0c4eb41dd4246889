// How the hub opens the search window: the caption chooses its purpose, Label5 shows the folder
// the hyperlinks go to, and a file search starts from the given drive and folder.
#include "hub/search/search_window.h"
#include "hub/shell/pending_windows.h"

namespace hub {

void searchWindowShow(const std::string& caption, const std::string& shownFolder, const std::string& drive,
                      const std::string& folder) {
    SearchWindow& f = *searchWindow;
    f.Caption(caption);
    f.Label5.Caption(shownFolder);
    if (!drive.empty()) (void)f.drvList.Drive(drive);
    if (!folder.empty()) (void)f.dirList.Path(folder);
    f.Show(forms::vbModal);
    // Closing discards the found list: the next opening starts from the design.
    (void)searchWindow.unload();
}

} // namespace hub
