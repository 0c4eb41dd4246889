// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "hub/shell/setup_wizard.h"

#include "hub/shell/appearance_panels.h"
#include "hub/shell/design_props.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/picker_boxes.h"

namespace hub {

namespace {

constexpr int kRight = 3360;      // left of the settings column
constexpr int kColumn = 4500;     // its width
constexpr int kPageLeft = 3360;   // where the load puts the anti-virus page
constexpr int kPageTop = 600;

// Plain, not bold: the settings' captions fit the column on one line.
const forms::Font kFormFont{.Name = "MS Sans Serif", .Size = 8.25};
const forms::Font kTitleFont{.Name = "MS Sans Serif", .Size = 18, .Bold = true};
const forms::Font kNoteFont{.Name = "MS Sans Serif", .Size = 8.25};

forms::FormProps design() {
    forms::FormProps p;
    p.Caption = "KRVX Strov2 2006 Setup Wizard";
    p.Width = 7980;
    p.Height = 5775;
    p.BorderStyle = forms::vbFixedDialog;
    p.MinButton = false;
    p.MaxButton = false;
    p.ShowInTaskbar = false;
    p.Font = kFormFont;
    return p;
}

// Used for both copies of the title; the transparent background lets the lower copy show around
// the upper one, which sits 15 twips (one pixel) up and to the left.
forms::Label::Props title(forms::Colour colour) {
    forms::Label::Props p;
    p.Caption = "Main Setup Menu";
    p.ForeColor = colour;
    p.BackStyle = forms::vbTransparent;
    p.Alignment = forms::vbCenter;
    p.Font = kTitleFont;
    return p;
}

// A box passed visible = false still exists and can be ticked from code, as setupWizardShow does
// with Check2.
forms::CheckBox::Props check(const char* caption, bool visible = true) {
    forms::CheckBox::Props p;
    p.Caption = caption;
    p.Visible = visible;
    return p;
}

// Only one option of an array should start with value = true; for the startup directory that is
// index 1, which setupWizardShow relies on when it selects nothing.
forms::OptionButton::Props option(const char* caption, bool value = false, bool visible = true) {
    forms::OptionButton::Props p;
    p.Caption = caption;
    p.Value = value;
    p.Visible = visible;
    return p;
}

forms::Frame::Props frame(const char* caption) {
    forms::Frame::Props p;
    p.Caption = caption;
    return p;
}

forms::CommandButton::Props button(const char* caption) {
    forms::CommandButton::Props p;
    p.Caption = caption;
    return p;
}

forms::Label::Props note(const char* caption) {
    forms::Label::Props p;
    p.Caption = caption;
    p.BackStyle = forms::vbTransparent;
    p.Font = kNoteFont;
    return p;
}

forms::Image::Props picture() {
    forms::Image::Props p;
    p.Picture = artPicture("wizard");
    p.Stretch = true;
    return p;
}

// Starts hidden and borderless: option4_Click shows the page, and Select or Cancel hides it again
// without unloading it, so its boxes keep their place while the wizard is open.
forms::PictureBox::Props page() {
    forms::PictureBox::Props p;
    p.BorderStyle = 0;
    p.Visible = false;
    return p;
}

// Wraps, because a full program path can be longer than one line of the page.
forms::Label::Props pathLabel() {
    forms::Label::Props p = note("");
    p.WordWrap = true;
    return p;
}

forms::FileListBox::Props programs() {
    forms::FileListBox::Props p;
    // Programs here carry no extension; "*." lists them beside any .exe.
    p.Pattern = "*.exe;*.";
    return p;
}

} // namespace

SetupWizard::SetupWizard()
    : forms::Form(design()),
      Image1(this, {240, 360, 2985, 4920}, picture()),
      Label4(this, {
                       {0, {3600, 0, 3735, 495}, title(forms::vbWhite)},
                       {1, {3585, -15, 3735, 495}, title(0xC00000)},
                   }),
      Check1(this, {kRight, 600, kColumn, 285}, check("Use disk caching for thumbnails when scrolling")),
      Check6(this, {kRight, 900, kColumn, 285}, check("Show picture preview / load picture bar on left of viewer")),
      Check3(this, {kRight, 1200, kColumn, 285}, check("Single click directory opening (unchecked = double)")),
      Check4(this, {kRight, 1500, kColumn, 285}, check("Single click file opening (unchecked  = double-click)")),
      Check5(this, {kRight, 1800, kColumn, 285}, check("Use recycle bin when dropping files on trash can")),
      Label5(this, {kRight + 270, 2070, kColumn - 270, 225}, note("(unchecked files would be erased without prompting)")),
      Check2(this, {kRight, 2340, kColumn, 285}, check("Use full color with pictures (unchecked only 256 color)", false)),
      Frame1(this, {kRight, 2400, kColumn, 855}, frame("Startup directory")),
      Option6(&Frame1, {
                        {1, {120, 240, 4095, 255}, option("Programs home directory", true)},
                        {2, {120, 390, 4095, 255}, option("Windows Desktop", false, false)},
                        {3, {120, 540, 4095, 255}, option("Last opened directory")},
                    }),
      Option4(this, {
                        {0, {kRight, 50000, 2000, 255}, option("Set Anti-virus")},
                        {1, {kRight, 3360, kColumn, 285}, option("Set for use with Anti-virus program")},
                    }),
      Frame2(this, {kRight, 3720, kColumn, 855}, frame("Appearance")),
      Option3(&Frame2, {
                        {2, {120, 240, 4095, 255}, option("Change the programs colors")},
                        {3, {120, 540, 4095, 255}, option("Select background (skin) for program")},
                    }),
      Command15(this, {5640, 4800, 2175, 375}, button("Exit setup")),
      Picture2(this, {8400, 0, 4575, 5415}, page()),
      Label3(&Picture2, {120, 60, 4335, 435}, pathLabel()),
      Drive1(&Picture2, {120, 540, 4335, 315}, {}),
      Dir1(&Picture2, {120, 930, 4335, 1935}, {}),
      File1(&Picture2, {120, 2940, 4335, 1500}, programs()),
      Command12(&Picture2, {120, 4560, 2055, 375}, button("Select")),
      Command13(&Picture2, {2400, 4560, 2055, 375}, button("Cancel")) {
    // The dark blue title lies over the white one, which shows as its highlight.
    Label4[1].ZOrder(0);
    // The handlers are attached after the controls have their starting values, so the preselected
    // startup option does not write startDirMode while the window is being built.
    on(Load, &SetupWizard::Form_Load);
    on(Check1.Click, &SetupWizard::Check1_Click);
    on(Check2.Click, &SetupWizard::Check2_Click);
    on(Check3.Click, &SetupWizard::Check3_Click);
    on(Check4.Click, &SetupWizard::Check4_Click);
    on(Check5.Click, &SetupWizard::Check5_Click);
    on(Check6.Click, &SetupWizard::Check6_Click);
    // The three option arrays share one handler each, which gets the index of the option clicked.
    on(Option6, &forms::Control::Click, &SetupWizard::Option6_Click);
    on(Option4, &forms::Control::Click, &SetupWizard::option4_Click);
    on(Option3, &forms::Control::Click, &SetupWizard::Option3_Click);
    on(Command15.Click, &SetupWizard::Command15_Click);
    on(Drive1.Change, &SetupWizard::Drive1_Change);
    on(Dir1.Click, &SetupWizard::Dir1_Click);
    on(Dir1.Change, &SetupWizard::Dir1_Change);
    on(File1.Click, &SetupWizard::File1_Click);
    on(File1.DblClick, &SetupWizard::file1_DblClick);
    on(Command12.Click, &SetupWizard::Command12_Click);
    on(Command13.Click, &SetupWizard::Command13_Click);
}

void SetupWizard::Form_Load() {
    // The constructor places the page at 8400, beyond the form's width of 7980; here it moves over
    // the settings column, still hidden.
    Picture2.Move(kPageLeft, kPageTop);
    // This box reads its setting directly; the other boxes are ticked by setupWizardShow from its
    // ticks. Any value but 0 counts as on.
    Check1.Value(state().settings.thumbCache != 0 ? forms::vbChecked : forms::vbUnchecked);
    titles("Main Setup Menu");
    // Half the space left over goes on each side: a screen 15360 twips wide gives (15360 - 7980) /
    // 2 = 3690 as the left edge.
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    // Shows the folder box's starting path; later moves reach the label through Dir1_Change and
    // File1_Click.
    Label3.Caption(Dir1.Path());
}

// Both copies must carry the same words, or the old caption would show through behind the new one.
void SetupWizard::titles(const std::string& caption) {
    Label4[0].Caption(caption);
    Label4[1].Caption(caption);
}

// The box's value goes straight into the shared settings, here and in the handlers below, so
// leaving the wizard has nothing left to apply and takes nothing back.
void SetupWizard::Check1_Click() { state().settings.thumbCache = Check1.Value(); }
void SetupWizard::Check2_Click() { state().settings.fullColour = Check2.Value(); }
void SetupWizard::Check3_Click() { state().settings.singleClickDirs = Check3.Value(); }
void SetupWizard::Check4_Click() { state().settings.singleClickFiles = Check4.Value(); }
// applySelectionAction tests this for 0: then a delete takes the permanent path, otherwise the
// entries go to the trash.
void SetupWizard::Check5_Click() { state().settings.useRecycle = Check5.Value(); }
void SetupWizard::Check6_Click() { state().settings.previewBar = Check6.Value(); }

// The array index is itself the stored setting: a click on "Last opened directory" stores 3.
// Renumbering the options would change what saved settings mean.
void SetupWizard::Option6_Click(int Index) { state().settings.startDirMode = Index; }

void SetupWizard::option4_Click(int Index) {
    // Index 0 is the option parked at 50000, far below the form's height of 5775. It is selected
    // from code further down, and its click must not open the page again.
    if (Index != 1) return;
    titles("Anti-Virus Setup");
    // Taking the choice away lets the next click on the option open the page again.
    Option4[0].Value(true);
    // The page covers the settings column, so it must be brought to the front as well as shown;
    // the instructions come afterwards, with the page already in view behind them.
    Picture2.Visible(true);
    Picture2.ZOrder(0);
    forms::MsgBox(kAntivirusPageText, forms::vbOKOnly);
}

// The array holds only the indices 2 and 3, and each hands over to its own panel.
void SetupWizard::Option3_Click(int Index) {
    if (Index == 2) colourPanelShow();
    if (Index == 3) skinPanelShow();
}

// The settings are already up to date, so closing is all that remains; setupWizardShow builds a
// new window next time.
void SetupWizard::Command15_Click() { forms::Unload(*this); }

// Once the folder box has moved, Dir1_Change brings the file list and the path label along, so
// nothing more is needed here.
void SetupWizard::Drive1_Change() { dirFollowsDrive(Drive1, Dir1); }
void SetupWizard::Dir1_Click() { openClickedFolder(Dir1); }

void SetupWizard::Dir1_Change() {
    (void)File1.Path(Dir1.Path());
    // Back to the folder alone: a program picked in the previous folder must not stay on show as
    // the choice.
    Label3.Caption(Dir1.Path());
}

// With SCAN.EXE selected in C:\AV, the label reads C:\AV\SCAN.EXE.
void SetupWizard::File1_Click() { Label3.Caption(chosenFile(Dir1, File1)); }
// The double-clicked program is the selected one, so this is the same as pressing Select.
void SetupWizard::file1_DblClick() { Command12_Click(); }

// A program must be chosen: a folder alone is no scanner to run.
void SetupWizard::Command12_Click() {
    // Asked of the boxes again and not read from the label, which also shows a bare folder path
    // and so cannot tell whether a program is selected.
    const std::string program = chosenFile(Dir1, File1);
    if (program.empty()) return;
    // virusscan starts this path with the selected entry as its argument, and treats an empty one
    // as not configured.
    state().settings.antivirusPath = program;
    Picture2.Visible(false);
}

// Leaves antivirusPath as it was, since browsing the boxes changes only the page's own label.
void SetupWizard::Command13_Click() { Picture2.Visible(false); }

// The ticks can only switch boxes on, never off, so a window left from an earlier opening would
// keep old ticks; that is why it is unloaded before the reference creates a new one. All of them
// must be applied before the modal Show, which returns only when the wizard closes.
void setupWizardShow(const SetupWizardTicks& ticks) {
    (void)setupWizard.unload();
    SetupWizard& f = *setupWizard;
    // Ticking a box runs its click, which writes the same value back.
    if (ticks.fullColour) f.Check2.Value(forms::vbChecked);
    if (ticks.singleClickDirs) f.Check3.Value(forms::vbChecked);
    if (ticks.singleClickFiles) f.Check4.Value(forms::vbChecked);
    if (ticks.useRecycle) f.Check5.Value(forms::vbChecked);
    if (ticks.previewBar) f.Check6.Value(forms::vbChecked);
    // Option 1 is already chosen by the constructor, so 1 or an unexpected number leaves it so. 2
    // selects the hidden "Windows Desktop" option, which keeps option 1 from appearing chosen.
    if (ticks.startDirOption == 2 || ticks.startDirOption == 3) f.Option6[ticks.startDirOption].Value(true);
    f.Show(forms::vbModal);
}

} // namespace hub
