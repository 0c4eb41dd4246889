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
#include "platform/system/program_options.h"

#include <optional>
#include <string>

constexpr const char* kUsage =
    "Usage: quellion [FILE | /un ARCHIVE | /vi ARCHIVE | /ue]\n"
    "The decoder program: offers to decode or open FILE, opens (/un) or shows the contents of (/vi) an\n"
    "archive, or starts the create wizard (/ue). FILE is a drive path, e.g. C:\\mail\\photo.uue; Z: is the\n"
    "host's root (Z:\\home\\you\\photo.uue).\n";

int main(int argc, char** argv) {
    if (const std::optional<int> answered = sys::answerProgramOptions(argc, argv, kUsage)) return *answered;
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
