// The file browser's handlers wired to the main window's controls.
#include "hub/shell/design_props.h"
#include "hub/shell/frmopensave.h"

namespace hub {

// Connects control events to this form's member functions. Handlers whose parameters match the
// event are bound directly; the lambdas adapt the others by dropping arguments or adding a fixed
// index. Every lambda captures the form itself, so none may run after the form is destroyed.
void FrmOpensaveForm::wireBrowserEvents() {
    on(Activate, &FrmOpensaveForm::Form_Activate);
    on(Timer1.Tick, &FrmOpensaveForm::timer1_Timer);
    on(Command17.Click, &FrmOpensaveForm::Command17_Click);
    on(lblo.Click, &FrmOpensaveForm::lblo_Click);
    on(dirOpenSave.Change, &FrmOpensaveForm::dirOpenSave_Change);
    on(drvopensave.Change, &FrmOpensaveForm::drvOpenSave_Change);
    on(File1.PathChange, &FrmOpensaveForm::file1_PathChange);
    on(File1.PatternChange, &FrmOpensaveForm::file1_PatternChange);
    on(File1.Click, &FrmOpensaveForm::File1_Click);
    on(File1.DblClick, &FrmOpensaveForm::file1_DblClick);
    // Three labels share one handler, so a change to it affects a click on any of them.
    on(Label38.Click, &FrmOpensaveForm::refreshLabel_Click);
    on(Label2.Click, &FrmOpensaveForm::refreshLabel_Click);
    on(Label4.Click, &FrmOpensaveForm::refreshLabel_Click);
    on(Label38.MouseMove, &FrmOpensaveForm::Label38_MouseMove);

    // These bindings name the event through a member pointer of the control's class instead of
    // through one control's own event.
    on(Label5, &forms::Label::Click, &FrmOpensaveForm::Label5_Click);
    on(Label5, &forms::Label::MouseMove, &FrmOpensaveForm::Label5_MouseMove);
    on(Label5, &forms::Label::DragOver, &FrmOpensaveForm::Label5_DragOver);
    on(Image3, &forms::Image::Click, &FrmOpensaveForm::Image3_Click);

    on(Label20, &forms::Label::MouseDown, &FrmOpensaveForm::Label20_MouseDown);
    on(Label20, &forms::Label::DblClick, &FrmOpensaveForm::Label20_DblClick);
    Image10.on(&forms::Image::MouseDown, this, &FrmOpensaveForm::Image10_MouseDown);
    // A double-click on Image10 runs the handler of Label20, so both must keep passing arguments
    // that it accepts.
    Image10.on(&forms::Image::DblClick, this, &FrmOpensaveForm::Label20_DblClick);

    on(Image7, &forms::Image::MouseDown, &FrmOpensaveForm::Image7_MouseDown);
    on(Image7, &forms::Image::DblClick, &FrmOpensaveForm::Image7_DblClick);
    on(Image7, &forms::Image::MouseMove, &FrmOpensaveForm::Image7_MouseMove);
    on(Lab, &forms::Label::MouseDown, &FrmOpensaveForm::Lab_MouseDown);
    on(Lab, &forms::Label::MouseMove, &FrmOpensaveForm::Lab_MouseMove);
    // The handler takes no arguments, so button, shift state and pointer position are dropped
    // here, as they are for Picture2 below.
    Label18.forEach([this](forms::Label& text) {
        text.MouseMove = [this](int, int, float, float) { pictureGridBackground_MouseMove(); };
    });
    Picture2.MouseMove = [this](int, int, float, float) { pictureGridBackground_MouseMove(); };
    // Picture2 and ListView1 send their presses to the same handler, which gets the button and the
    // position but not the shift state or which of the two was pressed.
    Picture2.MouseDown = [this](int Button, int, float X, float Y) { listArea_MouseDown(Button, X, Y); };

    // The clicked item is not passed on, so the handler cannot learn the row from its arguments.
    ListView1.ItemClick = [this](forms::ListItem) { ListView1_ItemClick(); };
    on(ListView1.MouseMove, &FrmOpensaveForm::ListView1_MouseMove);
    ListView1.MouseDown = [this](int Button, int, float X, float Y) { listArea_MouseDown(Button, X, Y); };
    on(ListView1.DblClick, &FrmOpensaveForm::fivedouble);
    // Element 4 is looked up first because the array may lack it; the drop setup is then skipped.
    // Manual drop mode leaves it to the OLEDragDrop handler to deal with the data. The index 4 is
    // written into the call because the event does not carry it, and Effect goes by reference so
    // that the handler can change it.
    if (Image1.exists(4)) {
        Image1[4].OLEDropMode(forms::vbOLEDropManual);
        Image1[4].OLEDragDrop = [this](forms::DataObject& Data, int& Effect, int Button, int Shift, float X,
                                       float Y) { Image1_OLEDragDrop(4, Data, Effect, Button, Shift, X, Y); };
    }
    // The pointers of a dragged entry: plain, and over a drive that can take it.
    drvopensave.DragIcon(artPicture("dragfile"));
    dirOpenSave.DragIcon(artPicture("dropfile"));

    on(txtOpenSave.Change, &FrmOpensaveForm::txtOpenSave_Change);
    on(cmdopensave.Click, &FrmOpensaveForm::cmdOpenSave_Click);
}

} // namespace hub
