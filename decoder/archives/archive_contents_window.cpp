// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/archives/archive_contents_window.h"

#include "decoder/launcher/program.h"

#include "platform/runtime/filesystem.h"
#include "platform/runtime/format.h"

namespace decoder {

forms::FormRef<ArchiveContentsWindow> archiveContentsWindow;

namespace {

forms::FormProps design() {
    forms::FormProps p;
    p.Caption = "Form1";
    p.Width = 6810;
    p.Height = 4890;
    p.BorderStyle = forms::vbFixedDialog;
    p.MaxButton = false;
    p.MinButton = false;
    p.Font = {.Name = "MS Sans Serif", .Size = 8.25};
    return p;
}

forms::Label::Props label(const std::string& caption, bool autoSize) {
    forms::Label::Props p;
    p.Caption = caption;
    p.AutoSize = autoSize;
    return p;
}

} // namespace

ArchiveContentsWindow::ArchiveContentsWindow()
    : forms::Form(design()),
      // Above the column captions: a long count ("10000 items") never runs under "Date/time".
      Label5(this, {120, 30, 1575, 200}, label("", false)),
      Label6(this),
      List1(this, {240, 480, 6015, 2985}, {}),
      Label3(this, {360, 3600, 1200, 195}, label("Size Compressed:", true)),
      // The sizes stand a blank's width after their captions.
      Label2(this, {1860, 3600, 1200, 195}, label("", true)),
      Label4(this, {3240, 3600, 1200, 195}, label("Size Uncompressed:", true)),
      Label1(this, {4920, 3600, 1455, 255}, label("", false)),
      Command1(this, {2400, 3960, 1935, 495}, {.Caption = "Close"}) {
    Label6.add(0, {840, 240, 700, 195}, label("Date/time", true));
    Label6.add(1, {1680, 240, 700, 195}, label("Size now", true));
    Label6.add(2, {2520, 240, 900, 195}, label("Original Size", true));
    Label6.add(3, {3960, 240, 800, 195}, label("File names", true));
    List1.SetTabStops(forms::defaultTabStops());
    on(Load, &ArchiveContentsWindow::Form_Load);
    on(Command1.Click, &ArchiveContentsWindow::command1_Click);
    on(Unload, &ArchiveContentsWindow::Form_Unload);
}

void ArchiveContentsWindow::Form_Load() {
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    // The length of the launcher's current file; a file that cannot be found leaves it empty.
    const std::string path = calls().currentFilePath();
    if (!path.empty()) Label2.Caption(rt::format(double(rt::fileLen(path)), "###,###,###,###"));
}

void ArchiveContentsWindow::command1_Click() { forms::Unload(*this); }

void ArchiveContentsWindow::Form_Unload(int&) {
    if (program().session.viewOnlyStart) forms::End();
}

} // namespace decoder
