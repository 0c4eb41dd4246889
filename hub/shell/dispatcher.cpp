// The menu command dispatcher: Command13's focus handler runs the command a menu item posted,
// once, and then resets the protocol whatever the command did.
#include "hub/shell/dispatcher_commands.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_holder.h"

#include <exception>

namespace hub {

namespace {

void resetProtocol(MainWindow& f) {
    state().commandMailbox = {};
    f.Command13.Enabled(false);
}

} // namespace

void MainWindow::Command13_GotFocus() {
    menuHolder.unload();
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
