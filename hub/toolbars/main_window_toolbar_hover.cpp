// The toolbar items under the pointer: the hint line and tooltip, the pressed look, and the
// item menu of the right button.
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_design.h"
#include "hub/shell/menu_holder.h"

#include "platform/runtime/numbers.h"
#include "platform/system/current_dir.h"

namespace hub {

namespace {

// The handlers below don't use this index to read toolButtonName or toolButtonFile.
constexpr int kHomeItem = 99;
constexpr const char* kPlayerItemCaption = "Zentrel Media XP 2002 Lite Version";

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int wholeTwips(double twips) { return static_cast<int>(rt::roundHalfEven(twips)); }

} // namespace

void MainWindow::toolbarItemMouseMove(int Index) {
    const bool home = Index == kHomeItem;
    std::string caption = home ? "Home directory" : toolButtonName[Index];
    if (caption == kPlayerItemCaption) caption = "Open the Melvox Media Player";
    // The stored target is compared, so a "*" target or a drive root never matches.
    const bool shownAlready = isShownFolderTarget(storedTarget(Index), sys::CurDir());
    // Only the hint line changes for the folder already shown; the tooltip keeps the caption.
    Label13.Caption(shownAlready ? "Previous directory" : caption);
    Image6[Index].ToolTipText(caption);
    // toolHover remembers the item, so further moves over it don't call hoverenter again.
    if (toolHover != Index) {
        hoverenter(Index);
        toolHover = Index;
    }
}

// The right button opens the item menu; other buttons only give the pressed look.
void MainWindow::toolbarItemMouseDown(int Index, int Button) {
    if (Button != forms::vbRightButton) {
        if (Visible()) Image6[Index].BorderStyle(1);
        return;
    }
    // Set before the menu opens, so that it is in place for a menu choice; empty for home.
    state().toolPopupFile = Index == kHomeItem ? std::string() : toolButtonFile[Index];
    const forms::Image& item = Image6[Index];
    // The menu is placed in pixels: at 15 twips a pixel, a sum of 3000 gives 200 + 3 = 203.
    const int x =
        wholeTwips(Left() + item.Left() + Frame5.Left() + 200) / forms::Screen::TwipsPerPixelX() + 3;
    const int y = wholeTwips(Top() + item.Top() + item.Height()) / forms::Screen::TwipsPerPixelY() - 2;
    if (forms::Menu* menu = menuHolder->menuAt(kToolbarItemMenu)) forms::TrackPopupMenu(*menu, x, y);
}

// Acts on entering and leaving only, since the pointer stays the same in between.
void MainWindow::showDropIcon(int State) {
    if (State == forms::vbOver) return;
    const forms::Picture icon = State == forms::vbEnter ? dirOpenSave.DragIcon() : drvopensave.DragIcon();
    // Each array is asked first, as dragIndex need not exist in both.
    if (Label20.exists(dragIndex)) Label20[dragIndex].DragIcon(icon);
    if (Image7.exists(dragIndex)) Image7[dragIndex].DragIcon(icon);
    ListView1.DragIcon(icon); // rows of the details view dragged
}

void MainWindow::wireToolbarEvents() {
    on(Image14, &forms::Image::Click, &MainWindow::Image14_Click);
    on(Image14, &forms::Image::MouseMove, &MainWindow::Image14_MouseMove);
    on(Image15.MouseDown, &MainWindow::Image15_MouseDown);
    on(Image15.MouseUp, &MainWindow::Image15_MouseUp);
    on(Image15.DragOver, &MainWindow::Image15_DragOver);
    on(Image15.DragDrop, &MainWindow::Image15_DragDrop);
    // Manual mode leaves the drop to the handler wired next.
    Image15.OLEDropMode(forms::vbOLEDropManual);
    on(Image15.OLEDragDrop, &MainWindow::Image15_OLEDragDrop);
}

} // namespace hub
