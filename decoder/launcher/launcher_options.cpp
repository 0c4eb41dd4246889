// The launcher's option dispatcher: six one-shot commands decided by the option labels' texts.
#include "decoder/launcher/launcher_window.h"

#include "decoder/launcher/about_box.h"
#include "decoder/launcher/option_choice.h"
#include "decoder/launcher/other_programs_window.h"
#include "decoder/launcher/panel_surface.h"
#include "decoder/launcher/program.h"

#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"

namespace decoder {

// The option labels and the menu items for indexes 1, 2 and 4 end here too. An index alone does
// not fix the command: optionAction also weighs the captions of labels 1 to 3, so changing a
// caption can change what a click does.
void LauncherWindow::opt_Click(int Index) {
    // Selecting Option1 clears the option just clicked, which lets the same one be chosen again.
    Option1.Value(true);
    Frame2.Visible(false);
    Opti[5].Width(3200);
    // The captions are read before any command runs, because showNoFileState rewrites two of them.
    const LauncherAction action = optionAction(Index, apt[1].Caption(), apt[2].Caption(), apt[3].Caption());
    Session& s = session;
    switch (action) {
    case LauncherAction::ChooseFile:
    case LauncherAction::OpenArchive:
    case LauncherAction::ReadPics:
    case LauncherAction::Decode:
        // The drive is the first two characters of programDir, so "C:\quel" gives "C:". These four
        // actions start from the suite's folder, and the others leave the current folder alone.
        sys::ChDrive(s.programDir.substr(0, 2));
        sys::ChDir(s.suiteRoot);
        break;
    default: break;
    }
    switch (action) {
    case LauncherAction::Nothing: break;
    case LauncherAction::ChooseFile: calls().chooserForOpening(); break;
    case LauncherAction::OpenArchive:
        s.workDir = Text1.Text();
        calls().openarchive();
        break;
    case LauncherAction::ReadPics:
        // The temp folder is emptied before readpics runs, and the panel is reset only once that
        // call returns.
        emptyTempFolder();
        calls().readpics(s.currentDir + "\\" + s.currentName);
        showNoFileState();
        break;
    case LauncherAction::Decode: calls().undec(s.currentDir + "\\" + s.currentName); break;
    case LauncherAction::VirusScan: calls().scanbutt(); break;
    case LauncherAction::CreateWizard: calls().createWizard(); break;
    case LauncherAction::ViewContents: calls().contentsWindow(); break;
    case LauncherAction::About: aboutBox->Show(forms::vbModeless, this); break;
    // Returning here skips the renewal below, which would otherwise touch the panel after its
    // window was unloaded.
    case LauncherAction::Exit: forms::Unload(*this); return;
    case LauncherAction::OtherPrograms: otherProgramsWindow->Show(forms::vbModeless, this); break;
    }
    panelSurface_->renew();
}

// Only the files this run extracted into home's "temp" and left unchanged go: edits kept there
// after leaving an archive without repacking stay, and the user is told.
void LauncherWindow::emptyTempFolder() { clearWorkFolderTelling(session.programDir + "\\temp"); }

// The captions set here are also input to optionAction, so they decide what the next click on the
// panel means.
void LauncherWindow::showNoFileState() {
    apt[1].Caption(kSelectCaption);
    apt[2].Caption(kCreateCaption);
    apt[3].Visible(false);
    opt[3].Visible(false);
    Label3.Caption("");
}

} // namespace decoder
