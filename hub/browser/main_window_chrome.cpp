// The main window's own chrome: the title picture that drags the window and closes it on a
// double-click at its left end, the minimise and minimal-mode pictures, the minimal strip's
// restore and close pictures and its drag by the home item, and the hover resets of the bare
// surface that switch off the highlights other controls leave behind.
#include "hub/browser/desktop_screens.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include <algorithm>

namespace hub {

namespace {

constexpr forms::Colour kShowFilesColour = 0x800000; // navy
constexpr forms::Colour kRefreshColour = 0x008000;   // green
constexpr forms::Colour kNameColour = 0x800080;      // purple
constexpr int kHomeItem = 99;
// dragActive while the window system moves the window.
constexpr int kSystemDrag = 2;
// A double-click on the title this far from its left end (twips) closes the window.
constexpr float kCloseAreaWidth = 600;
constexpr int kFullCorner = 23;      // the region's corner ellipse, pixels
constexpr int kFullFrameRadius = 20; // the raised frame's corner radius, pixels

// The minimal strip's restore and close pictures keep their own sizes at the strip's right end:
// the pictures' box and the frame around it widen to hold them whole, and a picture reaching
// below the box moves up onto its foot.
void fitStripToItsPictures(MainWindow& f) {
    int right = kToolbarPicturesFullWidth;
    for (int i : {0, 1}) {
        forms::Image& picture = f.Image16[i];
        right = std::max(right, picture.Left() + picture.Width());
        if (picture.Top() + picture.Height() > f.Picture3.Height())
            picture.Top(std::max(0, f.Picture3.Height() - picture.Height()));
    }
    f.Picture3.Width(right);
    f.Frame5.Width(kToolbarFrameFullWidth + right - kToolbarPicturesFullWidth);
}

} // namespace

bool MainWindow::inMinimalMode() { return Width() == Frame5.Width(); }

void MainWindow::beginWindowDrag(float X, float Y) {
    dragActive = 1;
    dragX = X;
    dragY = Y;
    // Where the window system places the windows itself, it moves this one too.
    if (startSystemMove()) dragActive = kSystemDrag;
}

bool MainWindow::followPointer(float X, float Y) {
    if (dragActive == 1) Move(static_cast<int>(X + Left() - dragX), static_cast<int>(Y + Top() - dragY));
    // After a move by the window system its place is read back while the pointer is still on the handle.
    return dragActive == 1 || dragActive == kSystemDrag;
}

// ---- Title drag and close

void MainWindow::Image5_MouseDown(int, int, float X, float Y) { beginWindowDrag(X, Y); }

void MainWindow::Image5_MouseMove(int, int, float X, float Y) {
    if (menuHighlight != 0) clearMenuHighlight();
    Label13.Caption("");
    if (followPointer(X, Y)) {
        state().settings.programLeft = Left();
        state().settings.programTop = Top();
    }
}

void MainWindow::Image5_MouseUp(int, int, float X, float Y) {
    if (dragActive == kSystemDrag) Image5_MouseMove(0, 0, X, Y);
    dragActive = 0;
}

void MainWindow::Image5_DblClick() {
    if (dragX < kCloseAreaWidth) forms::Unload(*this);
}

// ---- Minimise, minimal mode and back

void MainWindow::Image17_MouseDown(int, int, float, float) { Image17.BorderStyle(1); }

void MainWindow::Image17_MouseUp(int, int, float, float) {
    Image17.BorderStyle(0);
    WindowState(forms::vbMinimized);
}

void MainWindow::Image8_MouseDown(int, int, float, float) { Image8.BorderStyle(1); }

void MainWindow::Image8_MouseUp(int, int, float, float) {
    Image8.BorderStyle(0);
    AutoRedraw(true);
    ScaleMode(forms::vbPixels);
    Picbuf1.Visible(false);
    // A square outline of the full size, which the strip then lies inside, and a square frame.
    const int widthPx = forms::twipsToPixels(Width());
    const int heightPx = forms::twipsToPixels(Height());
    SetRoundRegion(0, 0, widthPx, heightPx, 0, 0);
    roundborder(static_cast<float>(heightPx - 2), static_cast<float>(widthPx - 2), -1, 0, 0, 0);
    ScaleMode(forms::vbTwips);
    Frame5.Left(0);
    main.Top(0);
    Image16[0].Visible(true);
    Image16[1].Visible(true);
    fitStripToItsPictures(*this);
    const int width = Frame5.Width();
    const int height = Frame5.Height() - kToolbarFrameOverhang;
    const HubSettings& s = state().settings;
    const WindowPlace at = minimalModePlace(s.barviewLeft, s.barviewTop, width, height, desktopScreens());
    Move(at.left, at.top, width, height);
}

void MainWindow::Image16_MouseDown(int Index, int, int, float, float) { Image16[Index].BorderStyle(1); }

void MainWindow::Image16_MouseUp(int Index, int, int, float, float) {
    Image16[Index].BorderStyle(0);
    if (Index == 0)
        fly();
    else
        forms::Unload(*this);
}

void MainWindow::fly() {
    Image16[0].Visible(false);
    Image16[1].Visible(false);
    ScaleMode(forms::vbTwips);
    Frame5.Left(kToolbarFrameFullLeft);
    Frame5.Width(kToolbarFrameFullWidth);
    Picture3.Width(kToolbarPicturesFullWidth);
    main.Top(kSurfaceFullTop);
    const HubSettings& s = state().settings;
    const WindowPlace at =
        fullModePlace(s.programLeft, s.programTop, kMainWindowWidth, kMainWindowHeight, desktopScreens());
    Move(at.left, at.top, kMainWindowWidth, kMainWindowHeight);
    AutoRedraw(true);
    ScaleMode(forms::vbPixels);
    const int widthPx = forms::twipsToPixels(Width());
    const int heightPx = forms::twipsToPixels(Height());
    SetRoundRegion(0, 0, widthPx, heightPx, kFullCorner, kFullCorner);
    roundborder(static_cast<float>(heightPx - 2), static_cast<float>(widthPx - 2), -1, 0, 0,
                kFullFrameRadius);
    ScaleMode(forms::vbTwips);
}

// ---- The home item as the minimal strip's handle; a release elsewhere launches the item

void MainWindow::image6_MouseDown(int Index, int Button, int, float X, float Y) {
    if (Index == kHomeItem && inMinimalMode())
        beginWindowDrag(X, Y);
    else
        toolbarItemMouseDown(Index, Button);
}

void MainWindow::Image6_MouseMove(int Index, int, int, float X, float Y) {
    if (Index == kHomeItem && inMinimalMode()) {
        if (menuHighlight != 0) clearMenuHighlight();
        Label13.Caption("");
        if (followPointer(X, Y)) {
            state().settings.barviewLeft = Left();
            state().settings.barviewTop = Top();
        }
        return;
    }
    toolbarItemMouseMove(Index);
}

void MainWindow::image6_MouseUp(int Index, int Button, int, float X, float Y) {
    Image6[Index].BorderStyle(0);
    if (Index != kHomeItem || !inMinimalMode()) {
        // The right button's release belongs to the item menu its press popped up.
        if (Button != forms::vbRightButton) launchToolbarItem(Index);
        return;
    }
    if (dragActive == kSystemDrag) Image6_MouseMove(Index, 0, 0, X, Y);
    dragActive = 0;
}

// ---- Hover resets

void MainWindow::main_MouseMove(int, int, float, float) {
    Label13.Caption("");
    selec.ForeColor(kShowFilesColour);
    Label38.ForeColor(kRefreshColour);
    lblopensave[0].ForeColor(kNameColour);
    if (driveHover != 0) adrv();
    if (menuHighlight != 0) clearMenuHighlight();
    if (toolHover != 0) toolHover = 0;
    Label111.Caption("Open");
}

void MainWindow::Label15_MouseMove(int, int, float, float) {
    if (menuHighlight != 0) clearMenuHighlight();
}

void MainWindow::Picbuf1_MouseMove(int, int, float, float) {
    // The File label stays lit: the pointer reaches the preview from the File menu.
    if (menuHighlight != 0 && menuHighlight != 1) clearMenuHighlight();
}

void MainWindow::ccool() {
    const forms::Colour surface = main.BackColor();
    Label13.BackColor(surface);
    Label2.BackColor(surface);
    Label15.BackColor(surface);
    selec.BackColor(surface);
    lblopensave[0].BackColor(surface);
    Label38.BackColor(surface);
}

void MainWindow::wireChromeEvents() {
    on(Image5.MouseDown, &MainWindow::Image5_MouseDown);
    on(Image5.MouseMove, &MainWindow::Image5_MouseMove);
    on(Image5.MouseUp, &MainWindow::Image5_MouseUp);
    on(Image5.DblClick, &MainWindow::Image5_DblClick);
    on(Image17.MouseDown, &MainWindow::Image17_MouseDown);
    on(Image17.MouseUp, &MainWindow::Image17_MouseUp);
    on(Image8.MouseDown, &MainWindow::Image8_MouseDown);
    on(Image8.MouseUp, &MainWindow::Image8_MouseUp);
    on(Image16, &forms::Image::MouseDown, &MainWindow::Image16_MouseDown);
    on(Image16, &forms::Image::MouseUp, &MainWindow::Image16_MouseUp);
    on(Image6, &forms::Image::MouseDown, &MainWindow::image6_MouseDown);
    on(Image6, &forms::Image::MouseMove, &MainWindow::Image6_MouseMove);
    on(Image6, &forms::Image::MouseUp, &MainWindow::image6_MouseUp);
    on(main.MouseMove, &MainWindow::main_MouseMove);
    on(Label15.MouseMove, &MainWindow::Label15_MouseMove);
    on(Picbuf1.MouseMove, &MainWindow::Picbuf1_MouseMove);
}

} // namespace hub
