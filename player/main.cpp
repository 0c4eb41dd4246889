// melvox: the media player.
#include "player/form1.h"

#include "platform/forms/app.h"
#include "platform/media/mci.h"
#include "platform/system/command_line.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// With MELVOX_START_TRACE set, the start's steps go to the error output as monotonic-clock
// times, so a benchmark can show where the time to the first sound goes.
void traceStart(const char* step) {
    static const bool tracing = std::getenv("MELVOX_START_TRACE") != nullptr;
    if (!tracing) return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::fprintf(stderr, "melvox %s %lld\n", step, static_cast<long long>(ns.count()));
}

} // namespace

int main(int argc, char** argv) {
    traceStart("main");
    // The arguments are rejoined with blanks, so a path holding blanks arrives whole.
    const std::string commandLine = sys::joinedArguments(argc, argv);
    // The media backend comes up beside the window, off the first song's path.
    media::prepareMedia();
    return forms::runProgram(argc, argv, [&] {
        traceStart("toolkit");
        forms::App::Title("Melvox");
        player::setCommandLine(commandLine);
        // Asked to end, the player closes as its exit does: the current song and the settings
        // are written.
        forms::onEndSignal([] {
            if (player::form1.isLoaded()) forms::Unload(*player::form1);
        });
        player::form1.get();
        traceStart("window");
    });
}
