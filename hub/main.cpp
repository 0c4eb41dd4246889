// torvane, the hub. It takes no command-line arguments: whatever stands there is ignored.
#include "hub/shell/hub_state.h"
#include "hub/shell/splash_window.h"

int main(int argc, char** argv) {
    return forms::runProgram(argc, argv, [] {
        hub::freshState();
        hub::startHub();
    });
}
