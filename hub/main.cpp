// torvane, the hub. It takes no command-line arguments: --help is answered, anything else is ignored
// but a word beginning with "--", which no program of the suite takes.
#include "hub/shell/end_signal.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/splash_window.h"
#include "platform/system/program_options.h"

#include <optional>

constexpr const char* kUsage =
    "Usage: torvane\n"
    "The file-manager hub: the folders and files of the suite's drives, with its decoders, player and game.\n"
    "It takes no arguments.\n";

#include "platform/forms/app.h"

int main(int argc, char** argv) {
    if (const std::optional<int> answered = sys::answerProgramOptions(argc, argv, kUsage)) return *answered;
    return forms::runProgram(argc, argv, [] {
        hub::freshState();
        // Asked to end (the session closing), the hub ends as its Exit does, even while a
        // message box or a copy is under way.
        forms::onEndSignal(hub::endForSignal);
        hub::startHub();
    });
}
