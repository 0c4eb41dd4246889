// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/launcher/other_programs_window.h"

#include "decoder/launcher/program.h"

#include "platform/forms/open_failure.h"
#include "platform/system/shell_open.h"

namespace decoder {

forms::FormRef<OtherProgramsWindow> otherProgramsWindow;

namespace {

constexpr forms::Colour kNavy = forms::RGB(0x00, 0x00, 0x80);

// One entry for each row of the window. The constructor's loop counts to 5, so adding or removing
// an entry means changing that bound and checking the room above the buttons.
const struct {
    const char* name;
    const char* text;
} kPrograms[] = {
    {"Torvane", "The file manager at the heart of the suite: four views of a folder, toolbars, copying and "
                "moving, ZIP archives, and the door to every other program."},
    {"ZentrelUUE", "The small decoder: one encoded file in, the decoded files beside it, no questions asked."},
    {"Melvox", "The media player: music files, playlists, music CDs and video, with moving pictures to watch."},
    {"Hexaro", "A lines-and-boxes puzzle on a 3D lattice and a 4D tesseract, for two players or one against "
               "the computer."},
    {"Sonarik", "The sound recorder: records what comes in at the chosen quality and saves it as a wave file."},
};

// The border is fixed and cannot be maximised because the controls sit at absolute positions
// worked out for 6300 by 4500.
forms::FormProps design() {
    forms::FormProps p;
    p.Caption = "Other programs preview";
    p.Width = 6300;
    p.Height = 4500;
    p.BorderStyle = forms::vbFixedDialog;
    p.MaxButton = false;
    p.MinButton = false;
    p.BackColor = forms::vbWhite;
    p.Font = {.Name = "MS Sans Serif", .Size = 8.25};
    return p;
}

// The one flag sets both weight and colour: bold navy for the heading and the names, plain black
// for the descriptions. Word wrap lets a long description fill its box.
forms::Label::Props text(const std::string& caption, bool bold) {
    forms::Label::Props p;
    p.Caption = caption;
    p.BackStyle = forms::vbTransparent;
    p.WordWrap = true;
    p.ForeColor = bold ? kNavy : forms::vbBlack;
    p.Font = {.Name = "MS Sans Serif", .Size = 8.25, .Bold = bold};
    return p;
}

// Default answers Return and Cancel answers Escape, so one flag gives a button both keys. Only the
// closing button asks for it.
forms::CommandButton::Props button(const std::string& caption, bool returnAndEscape = false) {
    forms::CommandButton::Props p;
    p.Caption = caption;
    p.Default = returnAndEscape;
    p.Cancel = returnAndEscape;
    return p;
}

} // namespace

OtherProgramsWindow::OtherProgramsWindow()
    : forms::Form(design()),
      Label1(this, {240, 120, 5820, 255}, text("Quellion Pro 2006 is one of six programs that work together:", true)),
      Label2(this), Label3(this),
      Command1(this, {3360, 3960, 2700, 375}, button("Close this window   ( return )", true)),
      Command2(this, {240, 3960, 2700, 375}, button("Read about the suite")) {
    // Rows are 690 apart and a description is 615 high, which leaves a gap of 75. The last row (i
    // = 4) starts at 3240 and ends at 3855, just above the buttons at 3960.
    for (int i = 0; i < 5; ++i) {
        Label2.add(i, {240, 480 + 690 * i, 1260, 255}, text(kPrograms[i].name, true));
        Label3.add(i, {1560, 480 + 690 * i, 4500, 615}, text(kPrograms[i].text, false));
    }
    on(Load, &OtherProgramsWindow::Form_Load);
    on(Command1.Click, &OtherProgramsWindow::Command1_Click);
    on(Command2.Click, &OtherProgramsWindow::Command2_Click);
}

void OtherProgramsWindow::Form_Load() {
    // Half of the space left over on each axis centres the window: a screen 15300 wide gives
    // (15300 - 6300) / 2 = 4500.
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
}

void OtherProgramsWindow::Command1_Click() { forms::Unload(*this); }

void OtherProgramsWindow::Command2_Click() {
    // The page is looked up in the program's own folder, so program() must already have been
    // handed over or this throws. The result of the opening goes to reportOpen together with the
    // path.
    const std::string page = program().session.programDir + "\\" + kSuitePage;
    forms::reportOpen(sys::ShellExecuteA("", page, "", "c:\\", 1), page, "    ");
}

} // namespace decoder
