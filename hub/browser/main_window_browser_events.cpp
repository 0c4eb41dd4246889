// The file browser's handlers wired to the main window's controls.
#include "hub/shell/design_props.h"
#include "hub/shell/main_window.h"

namespace hub {

// Connects the browser controls' events to the window's member functions, which do the actual
// work. A handler wired to a control array gets the element's index ahead of the event's own
// arguments, and several lambdas drop arguments their handler has no use for. The drag pictures
// that the drive labels fetch later are stored here too.
void MainWindow::wireBrowserEvents() {
    on(Activate, &MainWindow::Form_Activate);
    on(Timer1.Tick, &MainWindow::timer1_Timer);
    on(Command17.Click, &MainWindow::Command17_Click);
    on(lblo.Click, &MainWindow::lblo_Click);
    on(dirOpenSave.Change, &MainWindow::dirOpenSave_Change);
    // Label5_Click counts on this wiring: choosing a different drive in the box runs the handler
    // from here, and it calls drvOpenSave_Change itself only when the box already named that
    // drive.
    on(drvopensave.Change, &MainWindow::drvOpenSave_Change);
    on(File1.PathChange, &MainWindow::file1_PathChange);
    on(File1.PatternChange, &MainWindow::file1_PatternChange);
    on(File1.Click, &MainWindow::File1_Click);
    on(File1.DblClick, &MainWindow::file1_DblClick);
    on(Label38.Click, &MainWindow::refreshLabel_Click);
    on(Label2.Click, &MainWindow::refreshLabel_Click);
    on(Label4.Click, &MainWindow::refreshLabel_Click);
    on(Label38.MouseMove, &MainWindow::Label38_MouseMove);

    on(Label5, &forms::Label::Click, &MainWindow::Label5_Click);
    // Hovering the label with index 0 sets driveHover to 1, because 0 means no label is lit;
    // main_MouseMove then clears the highlight through adrv.
    on(Label5, &forms::Label::MouseMove, &MainWindow::Label5_MouseMove);
    on(Label5, &forms::Label::DragOver, &MainWindow::Label5_DragOver);
    // A CD picture lies over its drive's label and takes the click. Index 1 makes Image3_Click
    // look for the second CD-ROM drive and run Label5_Click for it.
    on(Image3, &forms::Image::Click, &MainWindow::Image3_Click);

    on(Label20, &forms::Label::MouseDown, &MainWindow::Label20_MouseDown);
    on(Label20, &forms::Label::DblClick, &MainWindow::Label20_DblClick);
    on(Label20, &forms::Label::DragDrop, &MainWindow::Label20_DragDrop);
    Image10.on(&forms::Image::MouseDown, this, &MainWindow::Image10_MouseDown);
    Image10.on(&forms::Image::DblClick, this, &MainWindow::Label20_DblClick);

    on(Image7, &forms::Image::MouseDown, &MainWindow::Image7_MouseDown);
    on(Image7, &forms::Image::DblClick, &MainWindow::Image7_DblClick);
    on(Image7, &forms::Image::MouseMove, &MainWindow::Image7_MouseMove);
    on(Lab, &forms::Label::MouseDown, &MainWindow::Lab_MouseDown);
    Label18.forEach([this](forms::Label& text) {
        text.MouseMove = [this](int, int, float, float) { pictureGridBackground_MouseMove(); };
    });
    Picture2.MouseMove = [this](int, int, float, float) { pictureGridBackground_MouseMove(); };
    Picture2.MouseDown = [this](int Button, int, float X, float Y) { listArea_MouseDown(Button, X, Y); };

    ListView1.ItemClick = [this](forms::ListItem) { ListView1_ItemClick(); };
    on(ListView1.MouseMove, &MainWindow::ListView1_MouseMove);
    on(ListView1.MouseDown, &MainWindow::ListView1_MouseDown);
    // A release or a key may have changed the selection (a sweep, Ctrl+A): the name box follows.
    ListView1.MouseUp = [this](int, int, float, float) { showSelection(); };
    ListView1.KeyUp = [this](int&, int) { showSelection(); };
    on(ListView1.DblClick, &MainWindow::fivedouble);
    if (Image1.exists(4)) {
        // In manual mode the control accepts nothing by itself; the drop arrives as OLEDragDrop
        // and the handler decides what to do.
        Image1[4].OLEDropMode(forms::vbOLEDropManual);
        Image1[4].OLEDragDrop = [this](forms::DataObject& Data, int& Effect, int Button, int Shift, float X,
                                       float Y) { Image1_OLEDragDrop(4, Data, Effect, Button, Shift, X, Y); };
    }
    // The pointers of a dragged entry: plain, and over a drive that can take it.
    drvopensave.DragIcon(artPicture("dragfile"));
    // The two boxes merely hold these pictures: Label5_DragOver gives the dragged entry this one
    // on entering a drive label and drvopensave's on leaving.
    dirOpenSave.DragIcon(artPicture("dropfile"));

    on(txtOpenSave.Change, &MainWindow::txtOpenSave_Change);
    on(cmdopensave.Click, &MainWindow::cmdOpenSave_Click);
    on(Command15.KeyDown, &MainWindow::Command15_KeyDown);
}

} // namespace hub
