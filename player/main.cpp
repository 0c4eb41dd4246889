// melvox: the media player.
#include "player/form1.h"

#include "platform/forms/app.h"
#include "platform/media/mci.h"
#include "platform/system/command_line.h"

#include <string>

int main(int argc, char** argv) {
    // The arguments are rejoined with blanks, so a path holding blanks arrives whole.
    const std::string commandLine = sys::joinedArguments(argc, argv);
    // The media backend comes up beside the window, off the first song's path.
    media::prepareMedia();
    return forms::runProgram(argc, argv, [&] {
        forms::App::Title("Melvox");
        player::setCommandLine(commandLine);
        player::form1.get();
    });
}
