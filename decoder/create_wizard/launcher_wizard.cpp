// The create wizard's handlers on the launcher's page `Picture4`: the two option frames, the
// steps behind "Next >" (decided by wizard_steps), Cancel, "Add to this list" and the folder,
// drive and name boxes.
#include "decoder/create_wizard/reader_size_file.h"
#include "decoder/create_wizard/wizard_design.h"
#include "decoder/create_wizard/wizard_steps.h"
#include "decoder/create_wizard/wizard_texts.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/launcher_zip.h"
#include "decoder/launcher/program.h"

#include "decoder/archives/changes.h"
#include "decoder/archives/contents_window.h"

#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"

namespace decoder {

namespace t = wizard_texts;

namespace {

// The size test comes first: without it a tail longer than the text would make the subtraction
// wrap around.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A folder of three characters is a drive's root such as "C:\", which already ends in a backslash;
// a second one is not added.
std::string joinFolder(const std::string& folder, const std::string& name) {
    return folder.size() == 3 ? folder + name : folder + "\\" + name;
}

} // namespace

void LauncherWindow::wireWizard() {
    D().fill(Opti, &Frame1, "Opti");
    D().fill(Option2, &Frame2, "Option2");
    // The frames lie over the steps' controls.
    Frame1.ZOrder(0);
    // Raised after Frame1, Frame2 also lies over it, so the second choice covers the first while
    // both are visible.
    Frame2.ZOrder(0);
    on(Opti, &forms::Control::Click, &LauncherWindow::Opti_Click);
    on(Option2, &forms::Control::Click, &LauncherWindow::option2_Click);
    on(Option4.Click, &LauncherWindow::option4_Click);
    on(Command1.Click, &LauncherWindow::Command1_Click);
    on(Command2.Click, &LauncherWindow::Command2_Click);
    on(Command3.Click, &LauncherWindow::Command3_Click);
    on(Dir1.Change, &LauncherWindow::Dir1_Change);
    on(Drive1.Change, &LauncherWindow::Drive1_Change);
    on(Text2.Change, &LauncherWindow::Text2_Change);
    on(List1.DblClick, &LauncherWindow::list1_DblClick);
}

// Shows or puts away one step's controls purely by moving them: to the places the page gives them,
// or back to the places in the design rows. Visibility is not touched, so a page that is not put
// away stays in view under the next one.
void LauncherWindow::wizardPage(int page, bool shown) {
    for (const PagePlace& place : wizardPagePlaces(static_cast<WizardPage>(page))) {
        const forms::Rect at = shown ? place.at : D().row(place.key).place;
        forms::Control* control = nullptr;
        if (place.key == "Dir1")
            control = &Dir1;
        else if (place.key == "Drive1")
            control = &Drive1;
        else if (place.key == "Command1")
            control = &Command1;
        else if (place.key == "Command2")
            control = &Command2;
        else if (place.key == "Command3")
            control = &Command3;
        else if (place.key == "Label6")
            control = &Label6;
        else if (place.key == "Text2")
            control = &Text2;
        else if (place.key == "Label9")
            control = &Label9;
        else if (place.key == "Text3")
            control = &Text3;
        else if (place.key == "Label11")
            control = &Label11;
        else if (place.key == "Label10")
            control = &Label10;
        else if (place.key == "List1")
            control = &List1;
        // A key with no match above leaves the pointer null and is passed over, so a control newly
        // added to a page's places also needs a branch here.
        if (control) control->Move(at.Left, at.Top, at.Width, at.Height);
    }
}

// ---- Opening

void LauncherWindow::openWizard() {
    for (int i = 1; i <= 4; ++i) Opti[i].Value(false);
    Frame1.Visible(true);
    Label4.Caption(t::kStepOne);
    Command1.Caption(t::kNext);
    (void)Drive1.Drive(session.suiteRoot.substr(0, 2));
    const std::string folder = session.suiteRoot + "\\zip-htx directory";
    (void)Dir1.Path(folder);
    (void)sys::ChDrive(folder.substr(0, 1));
    (void)sys::ChDir(folder);
    wizardPage(static_cast<int>(WizardPage::Folder), true);
    Picture4.Move(240, 240, Picture1.Width(), Picture1.Height());
    Picture4.Visible(true);
    // Stopped while the wizard is up; Command2_Click and the fourth option of the first frame
    // start it again.
    Timer2.Enabled(false);
    Frame1.Move(90, 0);
}

// ---- The first frame

void LauncherWindow::Opti_Click(int Index) {
    // The option is cleared at once, so the same one can be chosen again later. What was chosen
    // lives on in the captions, not in the button.
    Opti[Index].Value(false);
    // nextStep is given this width, so a size set in an earlier run must not carry over into the
    // new one.
    session.readerWidth = 0;
    switch (Index) {
    case 1:
        // Label2 is the record of the mode: Command1_Click and Command3_Click read it back from
        // the caption.
        Label2.Caption(t::kZipMode);
        Label5.Caption(Dir1.Path());
        Frame1.Visible(false);
        Frame2.Visible(false); // the HTX kinds, when they were asked for first
        break;
    case 2:
        Label2.Caption(t::kHtxMode);
        Frame2.Visible(true);
        // This case and case 5 share Frame2's buttons and differ in the captions they write. Index
        // 3 is used by neither.
        for (const auto& [index, caption] : {std::pair{0, t::kHtxOfMisc}, std::pair{1, t::kPicsOnly},
                                             std::pair{2, t::kHtxOnly}, std::pair{4, t::kExplainThree}}) {
            Option2[index].Caption(caption);
            Option2[index].Visible(true);
        }
        break;
    case 3:
        for (const char* text : t::kExplainOptions) forms::MsgBox(text);
        break;
    case 4:
        Timer2.Enabled(true);
        Label5.Caption("");
        Picture4.Visible(false);
        Frame1.Visible(false);
        break;
    case 5:
        Frame2.Visible(true);
        for (const auto& [index, caption] :
             {std::pair{0, t::kUue}, std::pair{1, t::kMime}, std::pair{2, t::kXxe}, std::pair{4, t::kYenc}}) {
            Option2[index].Visible(true);
            Option2[index].Caption(caption);
        }
        break;
    default: break;
    }
}

// ---- The second frame: the HTX kinds or the encoders, told apart by the captions

void LauncherWindow::option2_Click(int Index) {
    Option2[Index].Value(false);
    // Button 2 carries kHtxOnly or kXxe, so its ending tells which set Opti_Click wrote last.
    // Rewording either caption must keep " only" at the end of the first and off the end of the
    // second.
    const bool htxFrame = endsWith(Option2[2].Caption(), " only");
    const std::string caption = Option2[Index].Caption();
    switch (Index) {
    case 0:
        if (caption == t::kUue) {
            wizardChooser(Index);
        } else {
            // For the HTX kind no chooser opens: hiding both frames uncovers the folder step that
            // openWizard has already laid out beneath them.
            Label5.Caption(Dir1.Path());
            Frame1.Visible(false);
            Frame2.Visible(false);
        }
        break;
    case 1:
    case 2:
        if (!htxFrame) {
            wizardChooser(Index);
            break;
        }
        if (Index == 1)
            calls().picsMaker();
        else
            calls().pictureBookWizard();
        Picture4.Visible(false);
        Frame1.Visible(false);
        Frame2.Visible(false);
        break;
    case 4:
        // Button 4 is either the yEnc encoder or the explanation of the HTX kinds, told apart by
        // the caption's last word.
        if (endsWith(caption, "file")) {
            wizardChooser(Index);
        } else {
            for (const char* text : t::kExplainHtxOptions) forms::MsgBox(text);
        }
        break;
    default: break;
    }
}

// The caption is all the chooser is given, so it alone says which encoder was picked.
void LauncherWindow::wizardChooser(int index) {
    Frame1.Visible(false);
    Frame2.Visible(false);
    Picture4.Visible(false);
    calls().chooserForWizard(Option2[index].Caption());
}

void LauncherWindow::option4_Click() {
    Option4.Value(false);
    Picture4.Visible(false);
    Frame2.Visible(false);
    Frame1.Visible(false);
}

// ---- The steps

void LauncherWindow::Command1_Click() {
    Session& s = session;
    // The wizard's position is kept in Label4's caption, not in a variable. Everything the
    // decision needs is copied here first, nextStep decides, and the switch below only carries the
    // decision out.
    WizardInput in;
    in.stepText = Label4.Caption();
    in.modeText = Label2.Caption();
    in.dirPath = Dir1.Path();
    in.typedName = Text2.Text();
    in.pickedCount = List1.ListCount();
    in.currentName = s.currentName;
    in.readerWidth = s.readerWidth;
    // Anything of that name in the chosen folder (a file, a folder, a link) takes the name.
    const auto taken = [&s](const std::string& name) {
        return rt::getAttr(joinFolder(s.currentDir, name)).has_value();
    };
    const WizardStep step = nextStep(in, taken);
    // An empty step text leaves the caption, and with it the wizard's position, unchanged. The two
    // zip steps set theirs in their own case.
    if (!step.stepText.empty() && step.work != WizardWork::Zip && step.work != WizardWork::ZipBook)
        Label4.Caption(step.stepText);

    switch (step.work) {
    case WizardWork::Nothing:
    case WizardWork::StepFourAgain: break;
    case WizardWork::Refuse:
        forms::MsgBox(step.message);
        // Tests the text copied before Label4 could change, so it is the step the click was made
        // on. The focus goes to the name box in step two alone.
        if (wizardStateOf(in.stepText) == WizardState::StepTwo) {
            if (step.clearName) Text2.Text("");
            Text2.SetFocus();
        }
        break;
    case WizardWork::NamePage:
        Label5.Caption("");
        // List2 holds the paths that get zipped, while List1 supplies the count nextStep sees;
        // both start empty for a new archive.
        List2.Clear();
        List1.Clear();
        s.workDir = step.folder;
        s.currentDir = s.workDir;
        // The old page is put away before the new one is laid out. In the other order, a control
        // that both pages use would be moved back to its design place.
        wizardPage(static_cast<int>(WizardPage::Folder), false);
        wizardPage(static_cast<int>(WizardPage::Name), true);
        Text2.Text("");
        Text3.Text("");
        Text2.SetFocus();
        break;
    case WizardWork::FilesPage:
        Text2.Text(step.name);
        s.currentName = step.name;
        // Taken before the box is emptied on the next line; the other order would store an empty
        // password.
        s.zipPassword = Text3.Text();
        Text3.Text(""); // the password lives in the session only
        wizardPage(static_cast<int>(WizardPage::Name), false);
        // The buttons stay where the name page put them.
        Command1.Move(2760, 1680);
        Command2.Move(1920, 1680);
        wizardPage(static_cast<int>(WizardPage::Files), true);
        Command3.Default(true);
        Command3.SetFocus();
        break;
    case WizardWork::SizeReader:
        if (List2.ListCount() > 0) calls().sizeBookReader(List2.List(0));
        break;
    case WizardWork::Zip:
    case WizardWork::ZipBook:
        Label4.Caption(step.stepText);
        zipPickedFiles(step.work == WizardWork::ZipBook);
        break;
    case WizardWork::Finish: {
        // Cancel's handler doubles as the clean-up, so the page is gone and its controls are back
        // in place before the contents window opens.
        Command2_Click();
        s.zipPassword.clear();
        FormsArchiveDialogs dialogs;
        showContentsWindow(program().zip, s, dialogs, true);
        break;
    }
    }
}

// Step five: every picked path goes into the new archive in one job, written once; the archive
// is made new, so a file that took its name meanwhile is never touched.
void LauncherWindow::zipPickedFiles(bool withReaderFile) {
    Session& s = session;
    if (withReaderFile && List2.ListCount() > 0) {
        // The folder comes from the first picked path. The reader file is added at the end of
        // List2, so the loop below packs it last.
        const std::string folder = readerFileFolder(List2.List(0));
        const std::string written =
            writeReaderSizeFile(folder, s.readerWidth, s.readerHeight, s.readerTop, s.readerLeft);
        // A reader file that could not be written is left out of the book.
        if (!written.empty()) List2.AddItem(written);
    }
    wizardPage(static_cast<int>(WizardPage::Files), false);
    Label4.Caption(t::kStepFive);

    NewZip& zip = program().zip;
    FormsArchiveDialogs dialogs;
    // The job opened here is closed on either path: endZipJob when every path was added,
    // discardZipJob after a failure.
    beginNewArchiveJob(zip);
    bool added = true;
    // Stops at the first path that fails. With no paths the loop is skipped, added stays true and
    // the job goes on to endZipJob.
    for (int i = 0; i < List2.ListCount() && added; ++i) {
        // zipfromwizard is given the window and no path, so List4 is refilled with one path for
        // each call.
        List4.Clear();
        List4.AddItem(List2.List(i));
        added = zipfromwizard(*this) == zipio::ZipResult::Ok;
    }
    List4.Clear();
    bool written = false;
    if (added) {
        written = endZipJob(zip, dialogs) == zipio::ZipResult::Ok;
    } else {
        discardZipJob(zip);
    }
    if (!written) {
        // The failure was told; nothing is claimed done.
        Command2_Click();
        s.zipPassword.clear();
        return;
    }
    Label4.Caption(t::kDone);
    // The files step had moved this button to 1920, 1680; it goes back to its design place while
    // the finish caption waits for a click.
    Command2.Move(D().row("Command2").place.Left, D().row("Command2").place.Top);
    // openWizard puts the kNext caption back for the next run.
    Command1.Caption(t::kFinish);
}

// ---- Cancel, "Add to this list", the boxes

void LauncherWindow::Command2_Click() {
    // Serves Cancel, the end of a finished run and a failed zip, so it must work from any step and
    // may run when parts are already put away.
    Picture4.Visible(false);
    Label5.Caption("");
    Timer2.Enabled(true);
    List1.Clear();
    // All three pages are put back whichever is in view, so the caller need not know how far the
    // wizard had come.
    for (const WizardPage page : {WizardPage::Folder, WizardPage::Name, WizardPage::Files})
        wizardPage(static_cast<int>(page), false);
    // The password typed for a book that is not made goes with the page.
    session.zipPassword.clear();
    Text3.Text("");
}

void LauncherWindow::Command3_Click() {
    List1.Clear();
    // The mode is read back from Label2, where Opti_Click wrote it, and picks the caption the
    // chooser opens with.
    const bool htx = wizardModeOf(Label2.Caption()) == WizardMode::Htx;
    calls().chooserForWizard(htx ? t::kPickForHtx : t::kPickForZip);
}

// Keeps three things in step with the folder box: the process's current drive and folder, the path
// shown in Label5, and the session's work folder.
void LauncherWindow::Dir1_Change() {
    const std::string path = Dir1.Path();
    (void)sys::ChDrive(path.substr(0, 1));
    (void)sys::ChDir(path);
    Label5.Caption(path);
    session.workDir = path;
}

void LauncherWindow::Drive1_Change() {
    // Keeps the letter and colon and drops whatever follows: "c: [data]" gives "c:", and its first
    // character "c" is what ChDrive gets.
    const std::string drive = Drive1.Drive().substr(0, 2);
    (void)Dir1.Path(drive);
    (void)sys::ChDrive(drive.substr(0, 1));
    (void)sys::ChDir(Dir1.Path());
    // Read back from the folder box rather than taken from the drive text, so the session holds
    // the folder the box settled on.
    session.workDir = Dir1.Path();
}

// The files step makes Command3 the default button; a change in the name box hands Enter back to
// Command1.
void LauncherWindow::Text2_Change() { Command1.Default(true); }

} // namespace decoder
