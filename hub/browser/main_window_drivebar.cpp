// The drive bar: one label a drive down the left edge of the file area, the current drive in
// cyan with a border, CD-ROM drives covered by a CD picture; its clicks switch drives.
#include "hub/browser/drive_bar_captions.h"
#include "hub/browser/name_text.h"
#include "hub/browser/navigation.h"
#include "hub/shell/design_props.h"
#include "hub/shell/main_window.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <algorithm>

namespace hub {

namespace {

constexpr int kDriveLabels = 16;
constexpr int kCdPictures = 4;
constexpr forms::Colour kCurrentDriveColour = 0xFFFF00;
constexpr forms::Colour kOtherDriveColour = 0xE0E0E0;
constexpr forms::Colour kDropTargetColour = 0x00FF00;

int driveLabelCount(MainWindow& f) { return std::min(f.drvopensave.ListCount(), kDriveLabels); }

void markCurrent(forms::Label& label) {
    label.BackColor(kCurrentDriveColour);
    label.BackStyle(forms::vbOpaque);
    label.BorderStyle(1);
}

// The pointer of the entry being dragged, in the label list and the picture grid.
void setDragIcons(MainWindow& f, const forms::Picture& icon) {
    if (f.Label20.exists(f.dragIndex)) f.Label20[f.dragIndex].DragIcon(icon);
    if (f.Image7.exists(f.dragIndex)) f.Image7[f.dragIndex].DragIcon(icon);
}

void markOther(forms::Label& label) {
    label.BackColor(kOtherDriveColour);
    label.BackStyle(forms::vbTransparent);
    label.BorderStyle(0);
}

} // namespace

namespace {

// The drive captions in the regular weight: in the bold stand-in font at this size a letter
// and its colon run together ("z:" reads as "z").
void useRegularWeight(forms::Control& c) {
    forms::Font font = c.Font();
    if (!font.Bold) return;
    font.Bold = false;
    c.Font(font);
}

} // namespace

void MainWindow::dch() {
    const std::string here = sys::CurDir();
    int cds = 0;
    useRegularWeight(drvopensave);
    for (int i = 0; i < driveLabelCount(*this); ++i) {
        const std::string entry = drvopensave.List(i);
        forms::Label& label = Label5[i];
        useRegularWeight(label);
        label.Caption(driveBarCaption(entry, here));
        if (label.Caption()[0] == ' ')
            markOther(label);
        else
            label.BackColor(kCurrentDriveColour);
        label.Visible(true);
        if (sys::GetDriveTypeA(entry.substr(0, 2)) == sys::DriveType::CdRom && ++cds <= kCdPictures) {
            forms::Image& cd = Image3[cds - 1];
            cd.Picture(artPicture("cd"));
            cd.Move(label.Left(), label.Top());
            cd.ZOrder(0);
            // The pictures stay hidden until they cover an optical drive's label.
            cd.Visible(true);
        }
    }
}

void MainWindow::dchtwo() {
    const std::string here = sys::CurDir();
    const std::string current = currentDriveCaption(here);
    for (int i = 0; i < driveLabelCount(*this); ++i) {
        forms::Label& label = Label5[i];
        if (namesCurrentDrive(label.Caption(), here)) {
            label.Caption(current);
            markCurrent(label);
        } else {
            markOther(label);
            if (label.Caption().empty() || label.Caption()[0] != ' ') label.Caption(" " + label.Caption());
        }
    }
}

void MainWindow::adrv() {
    const std::string current = currentDriveCaption(sys::CurDir());
    for (int i = 0; i < driveLabelCount(*this); ++i)
        if (Label5[i].Caption() != current) Label5[i].BackStyle(forms::vbTransparent);
    driveHover = 0;
}

void MainWindow::Label5_Click(int Index) {
    forms::Label& label = Label5[Index];
    if (label.Caption() == lowerAscii(lblo.Text().substr(0, 2))) {
        // The current drive's label goes to the drive's root.
        sys::ChDir(sys::CurDir().substr(0, 3));
        showFolder(*this, sys::CurDir());
        return;
    }
    label.BackStyle(forms::vbOpaque);
    label.BorderStyle(1);
    const std::string drive = driveOfCaption(label.Caption());
    label.Caption(drive);
    // Choosing another drive in the box runs its change handler; the box refuses a drive
    // without a medium.
    const std::string before = drvopensave.Drive();
    if (!drvopensave.Drive(drive))
        reportDriveNotResponding(*this);
    else if (drvopensave.Drive() == before)
        drvOpenSave_Change();
}

void MainWindow::Label5_MouseMove(int Index, int, int, float, float) {
    adrv();
    forms::Label& label = Label5[Index];
    if (label.Caption() != currentDriveCaption(sys::CurDir())) {
        Label13.Caption("Switch to drive " + label.Caption());
        label.BackStyle(forms::vbOpaque);
        driveHover = Index + 1;
    } else {
        Label13.Caption("Go to root directory of drive " + label.Caption());
    }
}

void MainWindow::Label5_DragOver(int Index, forms::Control*, float, float, int State) {
    adrv();
    forms::Label& label = Label5[Index];
    // Entering again before leaving must not take the green for the label's own colour.
    if (label.BackColor() != kDropTargetColour) driveLabelColour = label.BackColor();
    if (State == forms::vbEnter) {
        label.BackColor(kDropTargetColour);
        setDragIcons(*this, dirOpenSave.DragIcon());
    } else if (State == forms::vbLeave) {
        label.BackColor(driveLabelColour);
        setDragIcons(*this, drvopensave.DragIcon());
    }
    label.BackStyle(forms::vbOpaque);
}

void MainWindow::Image3_Click(int Index) {
    // The picture covers its drive's label: a click on it does what a click on the label does.
    const int wanted = Index + 1;
    int cds = 0;
    for (int i = 0; i < driveLabelCount(*this); ++i)
        if (sys::GetDriveTypeA(drvopensave.List(i).substr(0, 2)) == sys::DriveType::CdRom &&
            ++cds == wanted) {
            Label5_Click(i);
            return;
        }
}

} // namespace hub
