// quellion: the decoder and picture-book program. Its launcher window's Load is the start-up.
#include "decoder/launcher/button_pictures.h"
#include "decoder/launcher/end_signal.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/program_calls.h"
#include "decoder/launcher/viewer_side.h"

#include "decoder/archives/extracted_files.h"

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
    return forms::runProgram(argc, argv, [&program] {
        forms::App::Title("Quellion 2006");
        forms::App::Icon(decoder::programIcon());
        // Asked to end (the session closing), the program ends as its Exit does, leaving none
        // of its copies behind.
        forms::onEndSignal(decoder::endForSignal);
        // What runs that were killed left is undone before this one extracts anything.
        const std::string records = decoder::extractionRecordFolder();
        const std::vector<std::string> waiting = decoder::settleEndedRuns(records);
        program.zip.extractedFiles.keepRecordIn(records);
        if (!waiting.empty()) forms::MsgBox(decoder::waitingFilesText(waiting));
        decoder::launcherWindow->Show();
    });
}
