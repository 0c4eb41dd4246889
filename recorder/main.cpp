// sonarik: the voice message recorder.
#include "recorder/frm_sound_rec.h"
#include "recorder/program_icon.h"

#include "platform/forms/app.h"
#include "platform/forms/program_windows.h"

int main(int argc, char** argv) {
    return forms::runProgram(argc, argv, [] {
        forms::App::Title("Sonarik");
        forms::App::Icon(recorder::programIcon());
        // Asked to end, the program closes as Quit does, completing a running recording.
        forms::onEndSignal([] {
            if (recorder::soundRecForm.isLoaded()) forms::Unload(*recorder::soundRecForm);
        });
        recorder::soundRecForm->Show();
    });
}
