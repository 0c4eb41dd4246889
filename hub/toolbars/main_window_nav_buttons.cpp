// The main window's fixed picture buttons: Open (with its icon and caption), the two Back
// pictures, Close and the trash; and the toolbar strip's hover reset.
#include "hub/shell/main_window.h"

#include "platform/system/current_dir.h"

namespace hub {

namespace {

enum class PictureButton { Open = 1, Back = 2, Close = 3, Trash = 4, BackAboveOpen = 5 };

constexpr const char* kOpenHint = "Open selected program, file or directory";
constexpr const char* kBackHint = "Backout one folder or directory";

} // namespace

void MainWindow::Image1_MouseDown(int Index, int, int, float, float) { Image1[Index].BorderStyle(1); }

void MainWindow::Image1_MouseMove(int Index, int, int, float, float) {
    switch (static_cast<PictureButton>(Index)) {
    case PictureButton::Open:
        Label13.Caption(kOpenHint);
        Label111.Caption("Open");
        break;
    case PictureButton::Back: Label13.Caption(kBackHint); break;
    case PictureButton::Close: Label13.Caption("Exit the program"); break;
    case PictureButton::Trash: Label13.Caption("Click to erase or drop here"); break;
    case PictureButton::BackAboveOpen:
        Label13.Caption(kBackHint);
        Label111.Caption("Back");
        break;
    }
}

void MainWindow::Image1_MouseUp(int Index, int, int, float, float) {
    if (inMinimalMode()) fly();
    Image1[Index].BorderStyle(0);
    switch (static_cast<PictureButton>(Index)) {
    case PictureButton::Open: openSelection(); break;
    case PictureButton::Back:
    case PictureButton::BackAboveOpen:
        // In a drive's root the folder stays as it is.
        if (sys::ChDir("..")) dirBoxGo(sys::CurDir());
        break;
    case PictureButton::Close: forms::Unload(*this); break;
    case PictureButton::Trash: delfiles(); break;
    }
}

void MainWindow::Image1_DragOver(int Index, forms::Control* Source, float, float, int State) {
    if (static_cast<PictureButton>(Index) != PictureButton::Trash || State == forms::vbOver) return;
    // Over the trash the dragged entry shows the "drop here" pointer; leaving gives the plain one back.
    const forms::Picture icon = State == forms::vbEnter ? Label38.DragIcon() : drvopensave.DragIcon();
    if (Source) Source->DragIcon(icon);
}

void MainWindow::Image1_DragDrop(int Index, forms::Control*, float, float) {
    // What is dragged is the selection the drag started with.
    if (static_cast<PictureButton>(Index) == PictureButton::Open) aload(SelectionAction::Open);
    if (static_cast<PictureButton>(Index) == PictureButton::Trash) aload(SelectionAction::Delete);
}

void MainWindow::Image9_MouseDown(int, int, float, float) { Image1[1].BorderStyle(1); }

void MainWindow::Image9_MouseMove(int, int, float, float) {
    // The File label stays lit: the pointer reaches the Open button from the File menu.
    if (menuHighlight != 0 && menuHighlight != 1) clearMenuHighlight();
    Image1_MouseMove(static_cast<int>(PictureButton::Open), 0, 0, 0, 0);
}

void MainWindow::Image9_MouseUp(int, int, float, float) {
    Image1[1].BorderStyle(0);
    openSelection();
}

void MainWindow::Label111_MouseUp(int, int, float, float) { openSelection(); }

void MainWindow::Picture3_MouseMove(int, int, float, float) {
    if (driveHover != 0) adrv();
    if (menuHighlight != 0) clearMenuHighlight();
    Label13.Caption("");
    Label111.Caption("Open");
}

void MainWindow::wireButtonEvents() {
    on(Image1, &forms::Image::MouseDown, &MainWindow::Image1_MouseDown);
    on(Image1, &forms::Image::MouseMove, &MainWindow::Image1_MouseMove);
    on(Image1, &forms::Image::MouseUp, &MainWindow::Image1_MouseUp);
    on(Image1, &forms::Image::DragOver, &MainWindow::Image1_DragOver);
    on(Image1, &forms::Image::DragDrop, &MainWindow::Image1_DragDrop);
    on(Image9.MouseDown, &MainWindow::Image9_MouseDown);
    on(Image9.MouseMove, &MainWindow::Image9_MouseMove);
    on(Image9.MouseUp, &MainWindow::Image9_MouseUp);
    on(Label111.MouseUp, &MainWindow::Label111_MouseUp);
    on(Picture3.MouseMove, &MainWindow::Picture3_MouseMove);
    // The icon and the caption lie on the Open picture, made after them with its array.
    Image9.ZOrder(0);
    Label111.ZOrder(0);
    // The "Refresh" label carries the pointer a drag shows over the trash.
    Label38.DragIcon(dirOpenSave.DragIcon());
}

} // namespace hub
