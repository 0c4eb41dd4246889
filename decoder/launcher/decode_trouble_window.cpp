// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/launcher/decode_trouble_window.h"

#include "decoder/launcher/failure_reason.h"
#include "decoder/launcher/decode_trouble_window_texts.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/reformat.h"

#include "common/replace_question.h"
#include "platform/forms/open_failure.h"
#include "platform/system/shell_open.h"
#include "platform/runtime/err.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"
#include "platform/system/shell.h"

namespace decoder {

forms::FormRef<DecodeTroubleWindow> decodeTroubleWindow;

namespace t = decode_trouble_window_texts;

namespace {

// Colours are 0xBBGGRR with red in the lowest byte, so 0xFF0000 is blue and 0x000080 is a dark
// red.
constexpr forms::Colour kBlue = 0xFF0000, kGreen = 0x008000, kPurple = 0x800080, kDarkRed = 0x000080,
                        kDarkBlue = 0x800000, kVeryDarkRed = 0x000040, kBlack = 0x000000;

forms::Font sans(double size = 8.25, bool bold = false, bool underline = false) {
    return {.Name = "MS Sans Serif", .Size = size, .Bold = bold, .Underline = underline};
}

forms::Label::Props text(const std::string& caption, forms::Colour colour, forms::Font font = sans()) {
    forms::Label::Props p;
    p.Caption = caption;
    p.ForeColor = colour;
    p.WordWrap = true;
    p.Font = font;
    return p;
}

// Enabled is passed as false for option5 alone, which has to wait until option2_Click has run.
forms::OptionButton::Props choice(const std::string& caption, forms::Colour colour, bool bold,
                                  bool enabled = true) {
    forms::OptionButton::Props p;
    p.Caption = caption;
    p.ForeColor = colour;
    p.Font = sans(8.25, bold);
    p.Enabled = enabled;
    return p;
}

// Starts hidden and without a border: a frame made from this covers the main face once a handler
// shows it, and hiding it again brings the main face back.
forms::Frame::Props cover() {
    forms::Frame::Props p;
    p.Visible = false;
    p.BorderStyle = 0;
    return p;
}

} // namespace

// Members are built in the order the class declares them, so a parent has to be declared before
// its children: fil before its entries, Frame1 before Text1, Frame2 before Option6. Option4 starts
// selected at top 10000, far below the window's height of 5205, which keeps it out of sight.
DecodeTroubleWindow::DecodeTroubleWindow()
    : forms::Form({.Caption = t::kCaption, .Width = 9150, .Height = 5205, .BorderStyle = forms::vbFixedSingle,
                   .MaxButton = false}),
      session(program().session),
      fil(this, {.Caption = "&File", .Visible = false}),
      ope(&fil, {.Caption = "Open"}), sep1(&fil, {.Caption = "-"}), sav(&fil, {.Caption = "Save"}),
      sava(&fil, {.Caption = "Save as..."}), sep2(&fil, {.Caption = "-"}), prnt(&fil, {.Caption = "Print"}),
      sep3(&fil, {.Caption = "-"}), edd(&fil, {.Caption = "End"}),
      Label1(this, {840, 360, 7815, 1335}, text("", kBlue, sans(8.25, true))),
      Option1(this, {2040, 2160, 4695, 255}, choice(t::kOption1, kGreen, true)),
      Option3(this, {2040, 2640, 5775, 255}, choice(t::kOption3, kPurple, true)),
      Option2(this, {2040, 3120, 6255, 255}, choice(t::kOption2, kDarkRed, true)),
      option5(this, {2400, 3600, 5775, 255}, choice(t::kOption5, forms::vbButtonText, true, false)),
      Command1(this, {3840, 4200, 1815, 255}, {.Caption = "Cancel"}),
      Option4(this, {1440, 10000, 1575, 255}, {.Value = true}),
      Frame1(this, {120, 120, 8895, 4935}, cover()),
      Frame2(this, {120, 120, 8895, 4935}, cover()),
      Text1(&Frame1, {200, 3120, 8535, 1575}, {.MultiLine = true, .ScrollBars = 2, .Font = sans()}),
      Option6(&Frame2, {480, 2760, 7935, 375}, choice(t::kOption6, forms::vbButtonText, false)),
      Option7(&Frame2, {480, 3240, 8055, 375}, choice(t::kOption7, forms::vbButtonText, false)),
      Option8(&Frame2, {480, 3720, 7935, 615}, choice(t::kOption8, forms::vbButtonText, false)),
      Option9(&Frame2, {360, 4440, 4215, 255}, choice(t::kOption9, forms::vbButtonText, false)),
      Option10(&Frame2, {5880, 4440, 2895, 255}, choice("Cancel", forms::vbButtonText, false)) {
    // Index 0 of a label array belongs to the tutorial in Frame1 and index 1 to the other options
    // in Frame2; Label5 has index 0 only.
    Label2.add(0, &Frame1, {360, 240, 8175, 1335}, text(t::kTutorial1, kDarkBlue));
    Label3.add(0, &Frame1, {360, 1320, 8175, 615}, text(t::kTutorial2, kPurple));
    Label4.add(0, &Frame1, {360, 2040, 8175, 975}, text(t::kTutorial3, kGreen));
    forms::Label::Props above = text("above", kBlack, sans(8.25, true));
    above.AutoSize = true;
    above.WordWrap = false;
    Label5.add(0, &Frame1, {360, 2430, 540, 195}, above);
    Label2.add(1, &Frame2, {360, 240, 8175, 1215}, text(t::kOther1, kDarkBlue));
    Label3.add(1, &Frame2, {360, 1440, 8175, 855}, text(t::kOther2, kPurple));
    Label4.add(1, &Frame2, {360, 2280, 8175, 615}, text(t::kOther3, kVeryDarkRed, sans(9.75, false, true)));
    // The tutorial's word "above" lies over the instructions where they say it.
    Label5[0].ZOrder(0);

    // Option4 is given no handler, so selecting it from code clears its neighbours and starts
    // nothing.
    on(Load, &DecodeTroubleWindow::Form_Load);
    on(Option1.Click, &DecodeTroubleWindow::option1_Click);
    on(Option2.Click, &DecodeTroubleWindow::option2_Click);
    on(Option3.Click, &DecodeTroubleWindow::Option3_Click);
    on(option5.Click, &DecodeTroubleWindow::Option5_Click);
    on(Command1.Click, &DecodeTroubleWindow::command1_Click);
    on(Option6.Click, &DecodeTroubleWindow::Option6_Click);
    on(Option7.Click, &DecodeTroubleWindow::Option7_Click);
    on(Option8.Click, &DecodeTroubleWindow::option8_Click);
    on(Option9.Click, &DecodeTroubleWindow::option9_Click);
    on(Option10.Click, &DecodeTroubleWindow::Option10_Click);
    on(ope.Click, &DecodeTroubleWindow::ope_Click);
    on(sav.Click, &DecodeTroubleWindow::sav_Click);
    on(sava.Click, &DecodeTroubleWindow::sava_Click);
    on(prnt.Click, &DecodeTroubleWindow::prnt_Click);
    on(edd.Click, &DecodeTroubleWindow::edd_Click);
}

// Looked up afresh on each call, so the text chosen at load and the later click each go by what is
// on the disk at that moment.
std::string DecodeTroubleWindow::quotedPrintableDecoder() const {
    return sys::findProgram(session.programDir + "\\vorquote");
}

void DecodeTroubleWindow::Form_Load() {
    fil.Visible(false);
    forms::Screen::MousePointer(0);
    Caption(t::kCaption);
    // The wording must not promise a way to decode quoted-printable text when option1_Click would
    // find no decoder to start.
    Label1.Caption(quotedPrintableDecoder().empty() ? t::kTroubleWithoutQuotedPrintableDecoder : t::kTrouble);
    Frame1.Move(120, 120);
    Frame2.Move(120, 120);
    // Centres the window by halving the space left over: on a screen 15360 wide, a width of 9150
    // gives a left edge of 3105.
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    // The sample is filled in here and not when the tutorial opens, so what the user has deleted
    // stays deleted if the tutorial is opened again.
    Text1.Text(t::sampleText());
}

// ---- The main face

void DecodeTroubleWindow::option1_Click() {
    // Goes on only when the button is selected, so a Click that arrives while its value is false
    // does nothing. The other option handlers open with the same test.
    if (!Option1.Value()) return;
    // Not part of the suite: when it is not there, the user is told so. The path goes as one
    // argument.
    const std::string decoder = quotedPrintableDecoder();
    if (decoder.empty())
        forms::MsgBox(t::kNoQuotedPrintableDecoder);
    else
        (void)sys::startProgram(decoder, {session.savedPath}, sys::toHostPath(sys::CurDir()));
    // Moves the selection to the hidden button, so the same choice can be clicked again later.
    Option4.Value(true);
}

void DecodeTroubleWindow::option2_Click() {
    if (!Option2.Value()) return;
    const long started = sys::startWithArguments("notepad.exe", {session.savedPath});
    // Turns the start's result into the codes used for opening through the shell, so that
    // reportOpen can word it: nonzero counts as done, zero is passed on as SE_ERR_NOASSOC.
    forms::reportOpen(started != 0 ? sys::kShellExecuteDone : sys::SE_ERR_NOASSOC, session.savedPath, "    ");
    Option4.Value(true);
    // The choices behind option5 ask what the user saw in the editor, so it stays disabled until
    // this handler has run; nothing disables it again.
    option5.Enabled(true);
}

// Shows the practice menu together with the tutorial. The way back is sav_Click, which hides both
// once the practice text passes.
void DecodeTroubleWindow::Option3_Click() {
    if (!Option3.Value()) return;
    fil.Visible(true);
    Frame1.Visible(true);
    Option4.Value(true);
}

void DecodeTroubleWindow::Option5_Click() {
    if (!option5.Value()) return;
    // Cleared directly, not through Option4, so the main face has no button selected while Frame2
    // covers it.
    option5.Value(false);
    Frame2.Visible(true);
}

void DecodeTroubleWindow::command1_Click() { forms::End(); }

// ---- The other options

void DecodeTroubleWindow::Option6_Click() {
    if (!Option6.Value()) return;
    // Option4 belongs to the main face and cannot clear the buttons inside Frame2, so Option6 to
    // Option10 each clear themselves.
    Option6.Value(false);
    for (const char* box : {t::kBinary1, t::kBinary2, t::kBinary3}) forms::MsgBox(box);
    forms::End();
}

void DecodeTroubleWindow::Option7_Click() {
    if (!Option7.Value()) return;
    Option7.Value(false);
    forms::MsgBox(t::kHeaderless);
    // The second button, No, is the default, so pressing Enter without reading starts no repair.
    // After No the frame stays up and another choice can be made.
    if (forms::MsgBox(t::kAskHeaderless, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      t::kSawTitle) == forms::vbYes)
        otherfom();
}

void DecodeTroubleWindow::option8_Click() {
    if (!Option8.Value()) return;
    Option8.Value(false);
    forms::MsgBox(t::kBreaks);
    if (forms::MsgBox(t::kAskBreaks, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      t::kSawTitle) == forms::vbYes)
        refom();
}

void DecodeTroubleWindow::option9_Click() {
    if (!Option9.Value()) return;
    Option9.Value(false);
    forms::MsgBox(t::kNoneOfThese);
    forms::End();
}

// Returns to the main face without ending the program; option5 stays enabled, so these choices can
// be opened again.
void DecodeTroubleWindow::Option10_Click() {
    if (!Option10.Value()) return;
    Option10.Value(false);
    option5.Value(false);
    Frame2.Visible(false);
}

// ---- The practice menu

void DecodeTroubleWindow::ope_Click() { forms::MsgBox(t::kMenuOpen); }
void DecodeTroubleWindow::sava_Click() { forms::MsgBox(t::kMenuSaveAs); }
void DecodeTroubleWindow::prnt_Click() { forms::MsgBox(t::kMenuPrint); }
void DecodeTroubleWindow::edd_Click() { forms::MsgBox(t::kMenuEnd); }

// The box about Save comes first and the text is checked after it, so a user who has not yet
// deleted the lines sees both messages and stays in the tutorial.
void DecodeTroubleWindow::sav_Click() {
    forms::MsgBox(t::kMenuSave);
    if (!t::tutorialPassed(Text1.Text())) {
        forms::MsgBox(t::kPractice);
        return;
    }
    Frame1.Visible(false);
    fil.Visible(false);
}

// ---- The repairs

std::string DecodeTroubleWindow::folder() const {
    // Cuts after the last backslash and keeps it, so a file name can be joined on directly:
    // C:\Mail\photo.mim gives the part up to and including the second backslash. With no backslash
    // the result is empty, and the joined name is then resolved by absolutePath.
    const std::string& path = session.savedPath;
    const auto slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Runs before a repair writes anything. Both refusals end the program and also return false, so
// that the caller stops even if End comes back.
bool DecodeTroubleWindow::mayRepair(const std::string& startText) {
    forms::MsgBox(startText);
    // The repair reads savedPath and writes new.mim in the same folder, so a source of that name
    // would be its own output.
    if (isRepairedName(session.savedPath)) {
        forms::MsgBox(t::kRefused);
        forms::End();
        return false;
    }
    // A new.mim already there may be the user's own: replaced only when the user says so.
    const std::string repaired = folder() + kRepairedName;
    // The question is put only when the name is taken, and No is its default, so a careless Enter
    // keeps the existing file. The path is built just as otherfom and refom build theirs, so the
    // file asked about is the one written.
    if (common::hostPathTaken(sys::toHostPath(sys::absolutePath(repaired))) &&
        forms::MsgBox(common::replaceQuestion(repaired), forms::vbYesNo | forms::vbDefaultButton2) != forms::vbYes) {
        forms::End();
        return false;
    }
    return true;
}

// Ends the program whichever way the repair went; the user then decodes new.mim in a fresh run.
// The explainTemp flag is set only by the header repair, whose added header names the decoded file
// TEMP.
void DecodeTroubleWindow::finishRepair(bool written, bool explainTemp) {
    if (!written) {
        forms::MsgBox("   " + folder() + kRepairedName + t::kNotWritten + failureReason());
        forms::End();
        return;
    }
    forms::MsgBox(t::finished(folder()));
    if (explainTemp) forms::MsgBox(t::kTempExplained);
    forms::End();
}

void DecodeTroubleWindow::otherfom() {
    if (!mayRepair(t::headerStart(session.savedPath, folder()))) return;
    // Cleared just before the write, so that an error left from an earlier step is not taken for
    // the reason this repair failed.
    rt::err().clear();
    const bool written = writeHeaderRepair(sys::toHostPath(sys::absolutePath(session.savedPath)),
                                           sys::toHostPath(sys::absolutePath(folder() + kRepairedName)));
    finishRepair(written, true);
}

// Follows the same steps as otherfom with the line-break writer, and leaves out the explanation of
// TEMP because this repair does not add that header.
void DecodeTroubleWindow::refom() {
    if (!mayRepair(t::breakStart(session.savedPath, folder()))) return;
    rt::err().clear();
    const bool written = writeBreakRepair(sys::toHostPath(sys::absolutePath(session.savedPath)),
                                          sys::toHostPath(sys::absolutePath(folder() + kRepairedName)));
    finishRepair(written, false);
}

} // namespace decoder
