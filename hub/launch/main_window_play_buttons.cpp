// The two play pictures beside the toolbar: one plays the music CD in the media player, the
// other plays the selected music through the temporary playlist.
#include "hub/launch/music_list.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/program_starts.h"

namespace hub {

namespace {

constexpr const char* kNoMusic = "You have not selected any music files to play.";

// The music list plays at once through the temporary playlist; the window comes back to the
// folder it shows.
void playMusicList(MainWindow& f) {
    // Nothing to play starts nothing, in every view.
    if (f.List9.ListCount() == 0) {
        forms::MsgBox(kNoMusic, forms::vbOKOnly, "");
        return;
    }
    f.openPlaylistFace(false);
    f.option4_Click();
}

} // namespace

void MainWindow::Image12_MouseDown(int, int, float, float) { Image12.BorderStyle(1); }

void MainWindow::Image12_MouseMove(int, int, float, float) {
    Label13.Caption("Play a music CD with the Melvox Media Player");
}

void MainWindow::Image12_MouseUp(int, int, float, float) {
    Image12.BorderStyle(0);
    // From home and back again: the directory box is not touched, so the listing stays.
    static_cast<void>(startFromHome(mediaPlayerStart(state().homeDir, "?$"), state().homeDir));
}

void MainWindow::Image13_MouseDown(int, int, float, float) { Image13.BorderStyle(1); }

void MainWindow::Image13_MouseMove(int, int, float, float) {
    Label13.Caption("Play selected music files with the Melvox Media Player");
}

void MainWindow::Image13_MouseUp(int, int, float, float) { clickplaybutton(); }

void MainWindow::Image13_DragOver(forms::Control*, float, float, int State) {
    adrv();
    showDropIcon(State);
}

void MainWindow::Image13_DragDrop(forms::Control*, float, float) { clickplaybutton(); }

void MainWindow::Image13_OLEDragDrop(forms::DataObject& Data, int&, int, int, float, float) {
    if (!Data.fromOutside()) {
        clickplaybutton();
        return;
    }
    // Files from another program are what the user wants to hear.
    Image13.BorderStyle(0);
    addDroppedMusic(*this, Data.Files());
    playMusicList(*this);
}

void MainWindow::clickplaybutton() {
    Image13.BorderStyle(0);
    collectSelectedMusic(*this, true);
    playMusicList(*this);
}

void MainWindow::wireLaunchEvents() {
    on(Image6, &forms::Image::DragOver, &MainWindow::Image6_DragOver);
    on(Image6, &forms::Image::DragDrop, &MainWindow::Image6_DragDrop);
    Image6.forEach([this](forms::Image& item) { item.OLEDropMode(forms::vbOLEDropManual); });
    on(Image6, &forms::Image::OLEDragDrop, &MainWindow::Image6_OLEDragDrop);
    on(Image12.MouseDown, &MainWindow::Image12_MouseDown);
    on(Image12.MouseMove, &MainWindow::Image12_MouseMove);
    on(Image12.MouseUp, &MainWindow::Image12_MouseUp);
    on(Image13.MouseDown, &MainWindow::Image13_MouseDown);
    on(Image13.MouseMove, &MainWindow::Image13_MouseMove);
    on(Image13.MouseUp, &MainWindow::Image13_MouseUp);
    on(Image13.DragOver, &MainWindow::Image13_DragOver);
    on(Image13.DragDrop, &MainWindow::Image13_DragDrop);
    Image13.OLEDropMode(forms::vbOLEDropManual);
    on(Image13.OLEDragDrop, &MainWindow::Image13_OLEDragDrop);
}

} // namespace hub
