// quellion: the decoder and picture-book program. Its launcher window's Load is the start-up.
#include "decoder/launcher/button_pictures.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/program_calls.h"
#include "decoder/launcher/viewer_side.h"

#include "platform/forms/app.h"
#include "platform/forms/end_routines.h"
#include "platform/forms/program_windows.h"
#include "platform/system/command_line.h"

#include <string>

int main(int argc, char** argv) {
    decoder::Program program;
    decoder::ProgramCalls calls;
    program.calls = &calls;
    decoder::ViewerSide viewerSide;
    decoder::viewer::useViewerCalls(&viewerSide);
    // The arguments are rejoined with blanks, so a path holding blanks arrives whole.
    program.commandLine = sys::joinedArguments(argc, argv);
    decoder::useProgram(&program);
    // An End exits without the program's destructors: the user's files set aside go back first.
    forms::addEndRoutine([&program] { program.zip.extractedFiles.settle(); });
    return forms::runProgram(argc, argv, [] {
        forms::App::Title("Quellion 2006");
        forms::App::Icon(decoder::programIcon());
        decoder::launcherWindow->Show();
    });
}
