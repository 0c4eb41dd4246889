// The menu command dispatcher: Command13's focus handler runs the command a menu item posted,
// once, and then resets the protocol whatever the command did.
#include "hub/shell/dispatcher_commands.h"
#include "hub/shell/frmmenus.h"
#include "hub/shell/frmopensave.h"
#include "hub/shell/hub_state.h"

#include <exception>

namespace hub {

namespace {

void resetProtocol(FrmOpensaveForm& f) {
    state().commandMailbox = {};
    f.Command13.Enabled(false);
}

} // namespace

void FrmOpensaveForm::Command13_GotFocus() {
    frmMenus.unload();
    main.SetFocus();
    if (!state().commandMailbox.armed) return;
    // A command never ends the program by failing: its failure is shown and the protocol reset.
    try {
        runCommand(*this, state().commandMailbox.posted);
    } catch (const std::exception& e) {
        forms::MsgBox(e.what());
    } catch (...) {
        forms::MsgBox("The command could not be completed.");
    }
    resetProtocol(*this);
}

} // namespace hub
