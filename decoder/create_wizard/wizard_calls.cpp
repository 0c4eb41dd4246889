// The running program's calls for the create wizard: opening it, its choosers, and the
// chooser's side of the wizard's lists on the launcher.
#include "decoder/create_wizard/wizard_picks.h"
#include "decoder/create_wizard/wizard_texts.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program_calls.h"

#include "decoder/chooser/chooser_window.h"

namespace decoder {

void ProgramCalls::createWizard() { launcherWindow->openWizard(); }

void ProgramCalls::chooserForWizard(const std::string& caption) {
    const ChooserMode mode = chooserModeOf(caption);
    if (mode == ChooserMode::NewZip || mode == ChooserMode::NewHtx)
        showChooserForPicking(mode, chooserSide_);
    else
        showChooserForEncoding(mode, chooserSide_);
}

void LauncherChooserSide::wizardNextAsDefault() {
    LauncherWindow& w = *launcherWindow;
    w.Command1.Default(true);
    w.Command1.SetFocus();
}

void LauncherChooserSide::addWizardFile(const std::string& name, const std::string& path) {
    LauncherWindow& w = *launcherWindow;
    w.List1.AddItem(name);
    w.List2.AddItem(path);
}

void LauncherChooserSide::wizardPicked() {
    LauncherWindow& w = *launcherWindow;
    // Every file picked since step one counts, also those of an earlier "Add to this list" round
    // that the name list no longer shows.
    w.Label12.Caption(pickedCountText(w.List2.ListCount()));
    w.Label4.Caption(wizard_texts::kStepFourPicked);
}

} // namespace decoder
