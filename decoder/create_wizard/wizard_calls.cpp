// The running program's calls for the create wizard: opening it, its choosers, and the
// chooser's side of the wizard's lists on the launcher.
#include "decoder/create_wizard/wizard_picks.h"
#include "decoder/create_wizard/wizard_texts.h"
#include "decoder/launcher/program_calls.h"
#include "decoder/launcher/swit.h"

#include "decoder/chooser/cmdg.h"

namespace decoder {

void ProgramCalls::createWizard() { swit->openWizard(); }

void ProgramCalls::chooserForWizard(const std::string& caption) {
    const ChooserMode mode = chooserModeOf(caption);
    if (mode == ChooserMode::NewZip || mode == ChooserMode::NewHtx)
        showChooserForPicking(mode, chooserSide_);
    else
        showChooserForEncoding(mode, chooserSide_);
}

void SwitChooserSide::wizardNextAsDefault() {
    Swit& w = *swit;
    w.Command1.Default(true);
    w.Command1.SetFocus();
}

void SwitChooserSide::addWizardFile(const std::string& name, const std::string& path) {
    Swit& w = *swit;
    w.List1.AddItem(name);
    w.List2.AddItem(path);
}

void SwitChooserSide::wizardPicked() {
    Swit& w = *swit;
    // Every file picked since step one counts, also those of an earlier "Add to this list" round
    // that the name list no longer shows.
    w.Label12.Caption(pickedCountText(w.List2.ListCount()));
    w.Label4.Caption(wizard_texts::kStepFourPicked);
}

} // namespace decoder
