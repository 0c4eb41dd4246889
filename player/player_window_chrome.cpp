// The main window's chrome: the menu bar's highlight, the title and play-bar drags, the window
// buttons, the play bar and the way back, the transport pictures and the progress bar.
#include "player/menu_holder.h"
#include "player/player_window.h"

#include "platform/forms/app.h"
#include "platform/forms/screen_place.h"
#include "platform/media/mci.h"
#include "platform/runtime/numbers.h"

#include <algorithm>

namespace player {

namespace {

constexpr int kBarShift = 840; // the transport row sits this much further left in the play bar

} // namespace

void PlayerWindow::wireChrome() {
    on(Label19, &forms::Label::MouseMove, &PlayerWindow::Label19_MouseMove);
    on(Label19, &forms::Label::MouseDown, &PlayerWindow::Label19_MouseDown);
    on(Image8, &forms::Image::MouseDown, &PlayerWindow::Image8_MouseDown);
    on(Image8, &forms::Image::MouseUp, &PlayerWindow::Image8_MouseUp);
    on(Image2, &forms::Image::MouseDown, &PlayerWindow::Image2_MouseDown);
    on(Image2, &forms::Image::MouseUp, &PlayerWindow::Image2_MouseUp);
    on(Image1.MouseDown, &PlayerWindow::Image1_MouseDown);
    on(Image1.MouseMove, &PlayerWindow::Image1_MouseMove);
    // Letting go ends the drag, and the window's place needs no saving here, because
    // Image1_MouseMove stores it after each step it moves the bar.
    Image1.MouseUp = [this](int, int, float, float) { dragging = 0; };
    Image5.MouseDown = [this](int, int, float x, float y) { titleDown(pointerTwips(x), pointerTwips(y)); };
    Image5.MouseMove = [this](int, int, float x, float y) { titleMove(pointerTwips(x), pointerTwips(y)); };
    Image5.MouseUp = [this](int, int, float, float) {
        dragging = 0;
        settings.programLeft = Left();
        settings.programTop = Top();
    };
    // The label's own position is added so that the grab point and the later moves are measured
    // from the same origin; titleMove uses only their difference.
    Label90.MouseDown = [this](int, int, float x, float y) {
        titleDown(pointerTwips(x) + Label90.Left(), pointerTwips(y) + Label90.Top());
    };
    Label90.MouseMove = [this](int, int, float x, float y) {
        titleMove(pointerTwips(x) + Label90.Left(), pointerTwips(y) + Label90.Top());
    };
    Label90.MouseUp = [this](int, int, float, float) { dragging = 0; };
    MouseMove = [this](int, int, float, float) { clearHighlight(); };
    Image4.MouseMove = [this](int, int, float, float) {
        clearHighlight();
        tmroff();
    };
    on(Picture4.MouseDown, &PlayerWindow::Picture4_MouseDown);
    // Both pictures share one pair of handlers, so the x that arrives is measured inside whichever
    // of the two is under the pointer.
    on(Picture20.MouseDown, &PlayerWindow::Picture4_MouseDown);
    on(Picture4.MouseMove, &PlayerWindow::Picture4_MouseMove);
    on(Picture20.MouseMove, &PlayerWindow::Picture4_MouseMove);
    on(Command14.GotFocus, &PlayerWindow::Command14_GotFocus);
}

// A value of 10 comes out as 200 while the window's scale is points, and as 10 while it is twips.
float PlayerWindow::pointerTwips(float v) const {
    // The Wave effect draws the window in points; the drags and zones work in twips.
    return static_cast<float>(ScaleX(v, ScaleMode(), forms::vbTwips));
}

void PlayerWindow::tmroff() {
    engine.tmroff();
    // Off first, then whatever the engine's flag says: a timer that was running is stopped and
    // started instead of being left as it was.
    Timer3.Enabled(false);
    Timer3.Enabled(engine.controls.effectsTimerOn);
    Picture5.Visible(false);
    showEngine();
}

// Effect 4 sets the scales and then falls through to share effect 2's thin pen, empty fill and
// kept picture. Effect 3 draws straight to the screen with a solid fill. Other effects leave the
// drawing modes as they were last set.
void PlayerWindow::applyEffectDrawing(int effect) {
    switch (effect) {
    case 4:
        ScaleMode(forms::vbPoints);
        Picture3.ScaleMode(forms::vbPoints);
        Picture20.ScaleMode(forms::vbTwips);
        [[fallthrough]];
    case 2:
        Picture3.DrawWidth(1);
        Picture3.FillStyle(forms::vbFSTransparent);
        Picture3.AutoRedraw(true);
        break;
    case 3:
        Picture3.FillStyle(forms::vbFSSolid);
        Picture3.DrawWidth(3);
        Picture3.AutoRedraw(false);
        break;
    default: break;
    }
}

// A menuHighlight of 0 means no title is lit. The early return keeps this cheap, as it runs on
// nearly every pointer move over the window.
void PlayerWindow::clearHighlight() {
    if (menuHighlight == 0) return;
    for (int i = 1; i <= 4; ++i) Label19[i].BackStyle(forms::vbTransparent);
    menuHighlight = 0;
}

void PlayerWindow::Label19_MouseMove(int Index, int, int, float, float) {
    if (Index == 0 || Index == menuHighlight) return;
    // The old title must be cleared before the new index is stored, because clearHighlight sets
    // menuHighlight back to 0.
    clearHighlight();
    menuHighlight = Index;
    Label19[Index].BackStyle(forms::vbOpaque);
}

void PlayerWindow::Label19_MouseDown(int Index, int Button, int Shift, float X, float Y) {
    Label19_MouseMove(Index, Button, Shift, X, Y);
    MenuHolder& menus = *menuHolder;
    // Effect 4 may have left the window in points. The sums below add the label's place to the
    // window's, so both must be in twips before they are turned into pixels. At 15 twips a pixel,
    // a label at 300 in a window at 1500 gives 1800 / 15 + 3 = 123.
    ScaleMode(forms::vbTwips);
    const forms::Label& label = Label19[Index];
    const int x = rt::clng(label.Left() + Left()) / rt::clng(forms::Screen::TwipsPerPixelX()) + 3;
    const int y =
        rt::clng(label.Top() + Top() + label.Height()) / rt::clng(forms::Screen::TwipsPerPixelY()) - 2;
    // "View" asks for the menu before the first, which does not exist.
    if (forms::Menu* submenu = menus.menuAt(Index - 1)) forms::TrackPopupMenu(*submenu, x, y);
    // The menu is gone, and so is any window its item opened and waited for: the title is plain
    // (on the next turn, when an item that unloaded this window has let it go).
    postCall([this] { clearHighlight(); });
}

void PlayerWindow::titleDown(float x, float y) {
    dragging = 1;
    dragX = rt::clng(x);
    dragY = rt::clng(y);
}

void PlayerWindow::titleMove(float x, float y) {
    clearHighlight();
    if (dragging != 1) return;
    // The window moves by the pointer's distance from the grab point: grabbed at 200 and now at
    // 260, it goes 60 to the right. The control travels with it, so the pointer reads 200 again
    // and dragX stays unchanged for the whole drag.
    Move(Left() + static_cast<int>(x) - dragX, Top() + static_cast<int>(y) - dragY);
    settings.programTop = Top();
    settings.programLeft = Left();
}

void PlayerWindow::Image1_MouseDown(int, int, float x, float y) {
    x = pointerTwips(x);
    y = pointerTwips(y);
    dragging = 1;
    dragX = rt::clng(x);
    dragY = rt::clng(y);
}

void PlayerWindow::Image1_MouseMove(int, int, float x, float y) {
    x = pointerTwips(x);
    y = pointerTwips(y);
    // Image1 drags the window only as the play bar. In the full window a press still sets
    // dragging, but moving the pointer just refreshes the tooltip below.
    if (barMode == "small") {
        clearHighlight();
        if (dragging == 1) {
            Move(Left() + static_cast<int>(x) - dragX, Top() + static_cast<int>(y) - dragY);
            settings.barviewTop = Top();
            settings.barviewLeft = Left();
        }
    }
    std::vector<std::string> rows;
    int k = -1;
    // The tooltip follows the list in use: List8's rows and selection while it is visible,
    // otherwise the engine's songs and the selected one.
    if (List8.Visible()) {
        for (int i = 0; i < List8.ListCount(); ++i) rows.push_back(List8.List(i));
        k = List8.ListIndex();
    } else {
        rows = engine.songs.shown;
        k = engine.songs.selected();
    }
    Image1.ToolTipText(barTooltip(rows, k, x, y));
}

void PlayerWindow::Image8_MouseDown(int Index, int, int, float, float) { Image8[Index].BorderStyle(1); }

void PlayerWindow::Image8_MouseUp(int Index, int, int, float, float) {
    Image8[Index].BorderStyle(0);
    // toPlayBar places the controls with twip numbers, so the window must leave points first.
    ScaleMode(forms::vbTwips);
    switch (Index) {
    case 0: WindowState(forms::vbMinimized); break;
    case 1: toPlayBar(); break;
    case 3: forms::Unload(*this); break;
    default: break;
    }
}

void PlayerWindow::toPlayBar() {
    Hide();
    Image5.Visible(false);
    Label90.Visible(false);
    Image1.Move(0, 0);
    barMode = "small";
    // The buttons shift relative to where they stand, unlike the fixed places below: one at 1000
    // goes to 160, and toFullWindow adds the same 840 back.
    for (int i = 0; i <= 5; ++i) Image2[i].Move(Image2[i].Left() - kBarShift, 30);
    Image2[4].Visible(true);
    Image2[5].Visible(true);
    Picture4.Move(120, 255);
    Label10.Move(480, 10);
    Label1.Move(2110, 10);
    Move(Left(), Top(), 3255, 345);
    // The full window's place is saved before the bar goes to its own, so toFullWindow can return
    // to it. A stored bar coordinate counts only when above 0, and left and top are judged
    // separately.
    settings.programTop = Top();
    settings.programLeft = Left();
    // The bar goes to its own stored place, or stays where the window was; a place below or
    // beside every screen is brought back onto one.
    placeOnScreen(settings.barviewLeft.value_or(0) > 0 ? *settings.barviewLeft : Left(),
                  settings.barviewTop.value_or(0) > 0 ? *settings.barviewTop : Top());
    engine.controls.cdIconTimerOn = false;
    Timer1.Enabled(false);
    rounder();
    Show();
}

// The present width and height decide what fits, so callers set the window's size before calling
// this.
void PlayerWindow::placeOnScreen(double left, double top) {
    const forms::ScreenPlace at = forms::keepOnScreen(left, top, Width(), Height());
    Move(at.Left, at.Top);
}

void PlayerWindow::toFullWindow() {
    ScaleMode(forms::vbTwips);
    // Without this check a call in the full window would push the buttons another 840 to the right
    // and overwrite the bar's stored place.
    if (barMode != "small") return;
    Hide();
    // Stored before the window is resized and moved, while Left and Top still describe the bar.
    settings.barviewLeft = Left();
    settings.barviewTop = Top();
    Image2[4].Visible(false);
    Image2[5].Visible(false);
    Move(Left(), Top(), 5070, 3300);
    placeOnScreen(settings.programLeft.value_or(0), settings.programTop.value_or(0));
    Image1.Move(870, 2820);
    Picture4.Move(1080, 3075);
    Label10.Move(1320, 2830);
    Label1.Move(2950, 2830);
    for (int i = 0; i <= 5; ++i) Image2[i].Move(Image2[i].Left() + kBarShift, 2850);
    Image5.Visible(true);
    Label90.Visible(true);
    barMode = "big";
    rounder();
    Show();
    // toPlayBar switched these two off; they come back only while List8 is showing.
    if (List8.Visible()) {
        engine.controls.cdIconTimerOn = true;
        Timer1.Enabled(true);
    }
}

void PlayerWindow::Image2_MouseDown(int Index, int, int, float, float) { Image2[Index].BorderStyle(1); }

void PlayerWindow::Image2_MouseUp(int Index, int, int, float, float) {
    Image2[Index].BorderStyle(0);
    switch (Index) {
    case 0: // stop; the CD waits paused at its track's start (with the CD's own part)
        engine.controls.barElapsedTime = " ";
        if (engine.playSource == PlaySource::MusicCd)
            engine.cdTransportStop();
        else
            engine.astop();
        break;
    case 1: // pause
        engine.apause();
        engine.controls.cdIconTimerOn = false;
        engine.controls.cdIconResting = true;
        break;
    case 2:
        if (List8.Visible()) {
            engine.aplay();
            (void)media::mciSend("play mp3");
        } else {
            engine.transportPlay();
        }
        break;
    case 3:
        if (engine.playSource == PlaySource::MusicCd) {
            engine.controls.barElapsedTime = ":00";
            engine.cdTransportNext();
        } else {
            engine.transportNext();
        }
        break;
    case 4: toFullWindow(); break;
    // Returns at once, so showEngine does not touch the controls of a window that has just been
    // unloaded.
    case 5: forms::Unload(*this); return;
    default: break;
    }
    showEngine();
}

void PlayerWindow::Picture4_MouseDown(int, int, float x, float) {
    if (engine.playSource == PlaySource::MusicCd) {
        engine.cdSeekTo(x);
        showEngine();
    } else {
        engine.seekTo(x);
    }
}

void PlayerWindow::Picture4_MouseMove(int, int, float x, float) {
    // The track's length is stored as text one place past cdTrack, so cdTrack 0 reads entry 1. The
    // index stops at 199, however high cdTrack goes.
    const double length = engine.playSource == PlaySource::MusicCd
                              ? rt::val(engine.trackLengths[std::min(engine.cdTrack + 1, 199)])
                              : engine.songLength;
    Picture4.ToolTipText(seekTooltip(length, x));
}

// Gaining the focus closes the window only when focusCommand is already 1; otherwise it does
// nothing.
void PlayerWindow::Command14_GotFocus() {
    if (focusCommand == 1) forms::Unload(*this);
}

} // namespace player
