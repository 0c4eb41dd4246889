#pragma once
// The two views that the main window draws itself from the listing, one page at a time.
#include <string>

namespace hub {

class MainWindow;

// The label list (view 1) of a listing of n entries.
void drawLabelList(MainWindow& f, int n);
// The picture grid (view 2) of a listing of n entries.
void drawPictureGrid(MainWindow& f, int n);

// The hyperlink target's icon path: "rt$" stands for the root directory and "!" for the
// user's profile folder (when the system has one); other markers stay as written.
std::string hyperlinkIconTarget(const std::string& target);

} // namespace hub
