#pragma once
// The window chrome's part of the hub's main window: the title drag under way and the menu
// title lit in its own menu bar.
namespace hub {

struct ChromePart {
    int menuHighlight = 0;      // the menu bar's title lit, 0 for none
    int dragActive = 0;         // 1 while the window follows the pointer
    float dragX = 0, dragY = 0; // the press that began the drag, twips in the pressed control
};

} // namespace hub
