// The archive window's picture buttons: their frames, pressed pictures and hints, the action on
// release, the program-icon button, and the press on a row (the popup, the program's icon).
#include "decoder/archive_window/archive_window.h"

#include "decoder/archive_window/button_frames.h"
#include "decoder/archive_window/button_pictures.h"
#include "decoder/archive_window/entry_copies.h"
#include "decoder/archive_window/visible_rows.h"

#include "platform/forms/shell_icons.h"
#include "platform/system/ascii_case.h"

#include <array>

namespace decoder {

namespace {

// The position is the button's index, so the order must match the switch in pictureButtonUp. Slot
// 0 only fills the gap before button 1. The lookups use at(), which throws for an index past 4.
const std::array<const char*, 5> kHints = {
    "",
    "Open or play selected program or file",
    "Move all these files to a new directory and exit",
    "Repack the contents of this compressed file and exit",
    "Exit without repacking the contents",
};

} // namespace

// The frame is drawn on Picture1 around the control, not inside it, so the control's place must be
// in Picture1's coordinates. Each line is an offset from where the last one ended, which makes the
// order of path.lines part of the shape.
void ArchiveWindow::drawFrame(forms::Control& control, FrameLook look) {
    const FramePath path = framePath(control.Left(), control.Top(), control.Width(), control.Height(), look);
    Picture1.DrawWidth(1);
    Picture1.CurrentX(path.startX);
    Picture1.CurrentY(path.startY);
    for (const FrameLine& line : path.lines)
        Picture1.LineTo(Picture1.CurrentX() + line.dx, Picture1.CurrentY() + line.dy, line.colour);
}

void ArchiveWindow::pressframe(forms::Control& control) { drawFrame(control, FrameLook::Pressed); }
void ArchiveWindow::raiseframe(forms::Control& control) { drawFrame(control, FrameLook::Raised); }

// The hit area and the picture over it both come here with the same index, so a press on either
// looks the same.
void ArchiveWindow::pictureButtonDown(int index) {
    pressframe(Image1[index]);
    if (index == 3) Image2[3].Picture(repackPicture(true));
    if (index == 4) Image2[4].Picture(exitPicture(true));
    Image2[index].Refresh();
}

// The frame and picture go back before the action runs, because the action may take a while or
// leave the window.
void ArchiveWindow::pictureButtonUp(int index) {
    raiseframe(Image1[index]);
    if (index == 3) Image2[3].Picture(repackPicture());
    // Every release acts, wherever the pointer is then.
    switch (index) {
    case 1: openentry(); break;
    case 2: mover(); break;
    case 3: repackexit(); break;
    case 4: gogo(); break;
    default: break;
    }
}

void ArchiveWindow::Image1_MouseDown(int Index, int, int, float, float) { pictureButtonDown(Index); }
void ArchiveWindow::image2_MouseDown(int Index, int, int, float, float) { pictureButtonDown(Index); }
void ArchiveWindow::Image1_MouseUp(int Index, int, int, float, float) { pictureButtonUp(Index); }
void ArchiveWindow::image2_MouseUp(int Index, int, int, float, float) { pictureButtonUp(Index); }
void ArchiveWindow::Image1_MouseMove(int Index, int, int, float, float) { Label13.Caption(kHints.at(Index)); }
void ArchiveWindow::image2_MouseMove(int Index, int, int, float, float) { Label13.Caption(kHints.at(Index)); }
void ArchiveWindow::Picture1_MouseMove(int, int, float, float) { Label13.Caption(""); }
void ArchiveWindow::List7_MouseMove(int, int, float, float) { Label13.Caption(""); }

// The frames are drawings on Picture1, not controls, so each paint has to draw them again. All
// four come back raised.
void ArchiveWindow::Picture1_Paint() {
    for (int i = 1; i <= 4; ++i) raiseframe(Image1[i]);
}

// ---- The program-icon button: a second "open"

void ArchiveWindow::Picture9_MouseDown(int, int, float, float) { pressframe(Image1[1]); }

// The icon has no frame of its own: it borrows button 1's, so both show the press and both lead to
// openentry.
void ArchiveWindow::Picture9_MouseUp(int, int, float, float) {
    raiseframe(Image1[1]);
    openentry();
}

void ArchiveWindow::Picture9_MouseMove(int, int, float, float) { Label13.Caption(kHints[1]); }

// ---- A press on a row

void ArchiveWindow::List7_MouseDown(int Button, int, float X, float Y) {
    // X and Y count from List7's corner, so the offsets of List7 and Picture1 are added to reach
    // the form's coordinates. With the design's places, a press at 100, 50 opens the menu at 440,
    // 650.
    if (Button == forms::vbRightButton) {
        // The popup acts on the row selected before.
        PopupMenu(menu("dvd"), static_cast<int>(Picture1.Left() + List7.Left() + X),
                  static_cast<int>(Picture1.Top() + List7.Top() + Y));
        return;
    }
    // The row is the one the press selects, which the list takes once the press is handled.
    postCall([this] {
        // This carries the selection to the full list, adding the scroll offset, while
        // showProgramIcon reads the shown row itself.
        selectPressedRow();
        showProgramIcon();
    });
}

void ArchiveWindow::showProgramIcon() {
    const int shown = List7.ListIndex();
    const std::string name = shown < 0 ? std::string() : entryNameOfRow(List7.List(shown));
    // Only the last three characters count, in lower case: "SETUP.EXE" gives "exe". The size check
    // keeps the subtraction from wrapping round on shorter names.
    const std::string tail = sys::lowerAscii(name.size() >= 3 ? name.substr(name.size() - 3) : name);
    const std::optional<OwnCopy> copy =
        tail == "exe" ? ownCopy(session.workDir, name, program().zip.extractedFiles) : std::nullopt;
    const forms::Picture icon = copy ? forms::ExtractIcon(copy->path, 0) : forms::Picture();
    // No selection, another ending, no copy or no icon in the file all arrive here as an empty
    // picture and hide the button.
    if (icon.empty()) {
        Picture9.Visible(false);
        return;
    }
    Picture9.Picture(forms::Picture()); // cleared, as the empty label's picture
    Picture9.Cls();
    Picture9.Visible(true);
    // Picture9 has AutoRedraw on, so the icon goes into its kept image and Refresh then brings it
    // to the screen.
    forms::DrawIcon(Picture9, icon, 0, 0);
    Picture9.Refresh();
}

} // namespace decoder
