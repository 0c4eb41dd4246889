// Drops onto the drive bar, the recent-directory box and the path box: each opens the copy/move
// window on what was dropped, bound for the drive's root or the shown folder. The hub's own
// drags bring its selection; a drop from another program brings its own files.
#include "hub/browser/drive_bar_captions.h"
#include "hub/shell/main_window.h"
#include "hub/shell/pending_windows.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <filesystem>

namespace hub {

namespace {

constexpr forms::Colour kDropTargetColour = 0x00FF00; // a drive label under the hub's own drag

// The dropped items in the forms the copy/move window takes: a folder as "\" and its full path,
// a file as its full path.
[[nodiscard]] bool addDroppedItems(const forms::DataObject& data) {
    std::vector<std::string> items;
    for (const std::string& path : data.Files()) {
        std::error_code ec;
        const std::string host = sys::toHostPath(path);
        const bool folder = !host.empty() && std::filesystem::is_directory(host, ec);
        items.push_back(folder ? "\\" + path : path);
    }
    return copyMoveSetItems(items);
}

// What was dropped into the copy/move window's list: the selection for the hub's own drag, the
// dropped files for another program's.
[[nodiscard]] bool addDropped(MainWindow& f, const forms::DataObject* data) {
    if (data && data->fromOutside()) return addDroppedItems(*data);
    return f.selectionToCopyMove();
}

void dropOnDrive(MainWindow& f, int Index, const forms::DataObject* data) {
    forms::Label& label = f.Label5[Index];
    // The colour from before the hub's own drag turned the label green; a drop from another
    // program finds the label as it was.
    if (label.BackColor() == kDropTargetColour) label.BackColor(f.driveLabelColour);
    const std::string drive = driveOfCaption(label.Caption());
    if (!addDropped(f, data)) return;
    if (!namesCurrentDrive(label.Caption(), sys::CurDir())) label.BackStyle(forms::vbTransparent);
    copyMoveShow({.caption = "..to the " + drive + " drive",
                  .sourceFolder = sys::CurDir(),
                  .destination = drive + "\\"});
}

void dropOnShownFolder(MainWindow& f, const forms::DataObject* data) {
    const std::string caption = "..to " + f.lblo.Text();
    if (!addDropped(f, data)) return;
    copyMoveShow({.caption = caption, .sourceFolder = sys::CurDir(), .destination = sys::CurDir() + "\\"});
}

} // namespace

void MainWindow::Label5_DragDrop(int Index, forms::Control*, float, float) {
    dropOnDrive(*this, Index, nullptr);
}

void MainWindow::Label5_OLEDragDrop(int Index, forms::DataObject& Data, int&, int, int, float, float) {
    dropOnDrive(*this, Index, &Data);
}

void MainWindow::lblo_DragDrop(forms::Control*, float, float) { dropOnShownFolder(*this, nullptr); }

void MainWindow::lblo_OLEDragDrop(forms::DataObject& Data, int&, int, int, float, float) {
    dropOnShownFolder(*this, &Data);
}

void MainWindow::Text2_DragDrop(forms::Control*, float, float) { dropOnShownFolder(*this, nullptr); }

void MainWindow::Text2_OLEDragDrop(forms::DataObject& Data, int&, int, int, float, float) {
    dropOnShownFolder(*this, &Data);
}

void MainWindow::wireDropEvents() {
    // Files dragged from other programs may land on these too.
    Label5.forEach([](forms::Label& label) { label.OLEDropMode(forms::vbOLEDropManual); });
    lblo.OLEDropMode(forms::vbOLEDropManual);
    Text2.OLEDropMode(forms::vbOLEDropManual);
    on(Label5, &forms::Label::DragDrop, &MainWindow::Label5_DragDrop);
    on(Label5, &forms::Label::OLEDragDrop, &MainWindow::Label5_OLEDragDrop);
    on(lblo.DragDrop, &MainWindow::lblo_DragDrop);
    on(lblo.OLEDragDrop, &MainWindow::lblo_OLEDragDrop);
    on(Text2.DragDrop, &MainWindow::Text2_DragDrop);
    on(Text2.OLEDragDrop, &MainWindow::Text2_OLEDragDrop);
}

} // namespace hub
