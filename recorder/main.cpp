// sonarik: the voice message recorder.
#include "recorder/program_icon.h"
#include "recorder/recorder_window.h"

#include "common/end_watch.h"
#include "platform/forms/app.h"
#include "platform/forms/program_windows.h"
#include "platform/system/program_options.h"

#include <optional>

constexpr const char* kUsage =
    "Usage: sonarik\n"
    "The voice message recorder: it shows and records into the folder it starts in. It takes no arguments.\n";

int main(int argc, char** argv) {
    if (const std::optional<int> answered = sys::answerProgramOptions(argc, argv, kUsage)) return *answered;
    return forms::runProgram(argc, argv, [] {
        forms::App::Title("Sonarik");
        forms::App::Icon(recorder::programIcon());
        // Asked to end, the program closes as Quit does, completing a running recording, and
        // ends even while a message box waits for an answer.
        forms::onEndSignal([] {
            if (recorder::recorderWindow.isLoaded()) recorder::recorderWindow->closeForEndSignal();
            // The recording is complete: whatever the going of the window and the sound server's
            // connection still holds, the process ends in time.
            common::armEndWatch();
            forms::End();
        });
        common::endWithin(std::chrono::milliseconds(1800));
        recorder::recorderWindow->Show();
    });
}
