// hexaro: the puzzle game. Its argument names the board to open.
#include "game/start/board_windows.h"
#include "game/start/dispatcher.h"
#include "game/window3d/pictures.h"

#include "platform/forms/app.h"
#include "platform/forms/program_windows.h"
#include "platform/system/command_line.h"
#include "platform/system/program_options.h"

#include <optional>
#include <string>

constexpr const char* kUsage = "Usage: hexaro [4]\n"
                               "The puzzle game: 4 opens the 4D board, no argument the 3D board.\n";

int main(int argc, char** argv) {
    if (const std::optional<int> answered = sys::answerProgramOptions(argc, argv, kUsage)) return *answered;
    // The arguments are rejoined with blanks, so the argument arrives as the command line gave it.
    const std::string argument = sys::joinedArguments(argc, argv);
    return forms::runProgram(argc, argv, [&] {
        forms::App::Title("Hexaro");
        forms::App::Icon(game::window3d::programIcon()); // the about box and notices carry it too
        game::start::setProgramArgument(argument);
        // Asked to end (the session closing), the game closes its windows as their close boxes do,
        // and ends even while a message box waits for an answer.
        forms::onEndSignal([] {
            game::start::closeWindows();
            forms::End();
        });
        game::start::startUpForm.get();
    });
}
