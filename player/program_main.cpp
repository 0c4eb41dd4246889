// melvox's program: the toolkit, the window and the media layer.
#include "player/program_main.h"

#include "common/end_watch.h"
#include "player/artwork.h"
#include "player/player_window.h"
#include "player/start_trace.h"

#include "platform/forms/app.h"
#include "platform/forms/program_windows.h"
#include "platform/system/command_line.h"

#include <string>

extern "C" __attribute__((visibility("default"))) int melvoxProgramMain(int argc, char** argv,
                                                                        media::PrestartedWave* early) {
    // The song started before the window: the window's own open of it takes the sound over.
    if (early && early->device) media::keepForOpen(std::move(*early));
    // The arguments are rejoined with blanks, so a path holding blanks arrives whole.
    const std::string commandLine = sys::joinedArguments(argc, argv);
    return forms::runProgram(argc, argv, [&] {
        player::traceStart("toolkit");
        forms::App::Title("Melvox");
        forms::App::Icon(player::cdPicture(0)); // every window of the player carries its disc
        player::setCommandLine(commandLine);
        // Asked to end, the player closes as its exit does: the current song and the settings
        // are written.
        forms::onEndSignal([] {
            if (player::playerWindow.isLoaded()) forms::Unload(*player::playerWindow);
        });
        common::endWithin(std::chrono::milliseconds(1800));
        player::playerWindow.get();
        player::traceStart("window");
    });
}
