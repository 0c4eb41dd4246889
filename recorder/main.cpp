// sonarik: the voice message recorder.
#include "recorder/frm_sound_rec.h"

#include "platform/forms/app.h"

int main(int argc, char** argv) {
    return forms::runProgram(argc, argv, [] {
        forms::App::Title("Sonarik");
        // Asked to end, the program closes as Quit does, completing a running recording.
        forms::onEndSignal([] {
            if (recorder::soundRecForm.isLoaded()) forms::Unload(*recorder::soundRecForm);
        });
        recorder::soundRecForm->Show();
    });
}
