// The main window's own menu bar: nine labels that pop up the menu holder's submenus, and the
// file list's popup.
#include "hub/shell/main_window.h"
#include "hub/shell/menu_design.h"
#include "hub/shell/menu_holder.h"
#include "platform/forms/popup_menu.h"

#include "platform/runtime/numbers.h"

namespace hub {

namespace {

constexpr int kMenuBarLabels = 9;

} // namespace

void MainWindow::clearMenuHighlight() {
    for (int i = 1; i <= kMenuBarLabels; ++i)
        if (Label19.exists(i)) Label19[i].BackStyle(forms::vbTransparent);
    menuHighlight = 0;
}

void MainWindow::Label19_MouseMove(int Index, int, int, float, float) {
    if (menuHighlight == Index) return;
    if (menuHighlight != 0) clearMenuHighlight();
    menuHighlight = Index;
    Label19[Index].BackStyle(forms::vbOpaque);
}

void MainWindow::Label19_MouseDown(int Index, int, int, float, float) {
    Label19_MouseMove(Index, 0, 0, 0, 0);
    menuHolder.unload();
    MenuHolder& menus = *menuHolder;
    const forms::Label& label = Label19[Index];
    const int x =
        static_cast<int>(rt::roundHalfEven(label.Left() + Left())) / forms::Screen::TwipsPerPixelX() + 3;
    const int y = static_cast<int>(rt::roundHalfEven(label.Top() + Top() + label.Height())) /
                      forms::Screen::TwipsPerPixelY() -
                  2;
    // The title turns plain as the menu goes, before the chosen item opens any window.
    if (forms::Menu* submenu = menus.menuAt(Index - 1))
        forms::TrackPopupMenu(*submenu, x, y, [this] { clearMenuHighlight(); });
    // The pointer may have lit a title while a window the item opened was up: plain again (on the
    // next turn, when an item that unloaded this window has let it go).
    postCall([this] { clearMenuHighlight(); });
}

void MainWindow::gopoppy(float X, float Y) {
    MenuHolder& menus = *menuHolder; // a holder still loaded is used as it is
    const int x = static_cast<int>(rt::roundHalfEven(X + Left())) / forms::Screen::TwipsPerPixelX() + 3;
    const int y = static_cast<int>(rt::roundHalfEven(Y + Top())) / forms::Screen::TwipsPerPixelY() - 2;
    if (forms::Menu* submenu = menus.menuAt(kPopupMenu)) forms::TrackPopupMenu(*submenu, x, y);
}

void MainWindow::main_MouseDown(int Button, int, float X, float Y) {
    if (Button == forms::vbRightButton) gopoppy(X, Y);
}

void MainWindow::Image11_MouseDown(int Button, int, float X, float Y) {
    if (Button == forms::vbRightButton) gopoppy(X, Y);
}

void MainWindow::Label18_MouseDown(int, int Button, int, float X, float Y) {
    if (Button == forms::vbRightButton) gopoppy(X, Y);
}

} // namespace hub
