#pragma once
// What the file area shows for the item last pressed: the Open button's picture, the size and
// date texts, and the name box, which for a hyperlink shows its caption while the commands keep
// acting on the file itself (MainWindow::nameBoxName).
#include <string>

namespace hub {

class MainWindow;

bool isFolderEntry(const std::string& name);
// The entry's full path in the shown folder.
std::string entryPath(const std::string& name);
// The path's large shell icon, drawn into the icon buffer and shown on the Open button.
void showLargeIcon(MainWindow& f, const std::string& path);
// Size and date texts of a file; a date that cannot be read leaves the previous one.
void showItemDetails(MainWindow& f, const std::string& path);
// Shows the caption in the name box in place of the entry's name on disk.
void showHyperlinkCaption(MainWindow& f, const std::string& caption, const std::string& nameOnDisk);
// A new press: the name box shows a name on disk again.
void forgetHyperlinkCaption(MainWindow& f);
// The first look at an item pressed in the label list or clicked in the list view: its name in
// the name box and, for a file, the plain Open picture with its size and date. A folder keeps
// the texts of the file before.
void showPressedEntry(MainWindow& f, const std::string& name);
// The name box, size and date texts for a selected entry: a hyperlink file shows its caption and
// its target's size and date.
void showSelectedEntry(MainWindow& f, const std::string& name);

} // namespace hub
