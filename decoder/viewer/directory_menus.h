#pragma once
// The directory and help items that the thumbnail panel and every picture window carry in their
// menus. Each window declares its own items and wires thin handlers that call these:
//
//   File menu (its Click runs as it opens) ........ fillRecentItems(lastf)
//   "Change the directory of pictures to open" .... changeDirectoryOfPictures(window)
//   "Add another directory to the left preview window" ... addAnotherDirectory()
//   "Recently opened directories" item Index ....... chooseRecentDirectory(window, lastf, Index)
//   Help item Index ................................ helpItemChosen(Index)
//
// The window declares, under its "Recently opened directories" submenu, the item array
// `lastf` with item 0 only (caption ""), and calls createRecentItems(lastf) once in its load.
// Its Help menu holds the one item kAboutItem with the caption kAboutCaption.
#include "decoder/viewer/recent_directories.h"

#include "platform/forms/forms.h"

#include <string>

namespace decoder::viewer {

// The window whose menu the item was chosen in; a few items act differently in each.
enum class MenuWindow { Panel, PictureWindow };

inline constexpr int kAboutItem = 5;
inline constexpr const char* kAboutCaption = "About...";
inline constexpr const char* kAddDirectoryMessage =
    "   Using this option you can have more than one directory of pictures in the left picture "
    "preview window at the same time.";
inline constexpr const char* kAddDirectoryCaption =
    "Open an additional directory of pictures in the preview window";

// The recent list the viewer's menus use (lastdirs.ini in the program's folder).
RecentDirectories recentDirectories();

// Adds items 1 to 14 (empty), 15 ("-") and 16 ("Clear last opened directories list") after
// item 0.
void createRecentItems(forms::ControlArray<forms::Menu>& lastf);

// Items 0 to 14 show the list as it stands on disk now (empty captions past its end).
void fillRecentItems(forms::ControlArray<forms::Menu>& lastf);

// From the panel: the chooser comes up with an empty directory list and the panel closes.
// From a picture window: the panel closes first, then the chooser comes up the same way.
void changeDirectoryOfPictures(MenuWindow from);

// Tells what the item does, then brings up the chooser for one more directory, its list
// holding the directories the panel shows now, so the panel keeps them.
void addAnotherDirectory();

// Item 16 deletes the list. Any other item makes its directory current (an empty or vanished
// one leaves the current directory as it is) and shows it in the panel: the panel refills in
// place when chosen from the panel, and is closed and loaded again from a picture window. The
// current directory then goes to the top of the list.
void chooseRecentDirectory(MenuWindow from, forms::ControlArray<forms::Menu>& lastf, int index);

// kAboutItem shows the about box (not modal); other items do nothing.
void helpItemChosen(int index);

} // namespace decoder::viewer
