// torvane, the hub. It takes no command-line arguments: whatever stands there is ignored.
#include "hub/shell/end_signal.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/splash_window.h"

#include "platform/forms/app.h"

int main(int argc, char** argv) {
    return forms::runProgram(argc, argv, [] {
        hub::freshState();
        // Asked to end (the session closing), the hub ends as its Exit does, even while a
        // message box or a copy is under way.
        forms::onEndSignal(hub::endForSignal);
        hub::startHub();
    });
}
