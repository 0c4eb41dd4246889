// zentreluue: decodes or encodes the one file its argument names, then ends.
#include "smalldecoder/program_icon.h"
#include "smalldecoder/small_decoder_window.h"

#include "platform/forms/app.h"
#include "platform/forms/program_windows.h"
#include "platform/system/command_line.h"
#include "platform/system/end_at_once.h"
#include "platform/system/program_options.h"

#include <csignal>
#include <optional>
#include <string>

namespace {

// Asked to end (the session closing): the program keeps no settings and its work runs without
// a pause for events, so it ends at once, as its window's end does, with no part of a decoded
// file, nor its record, left behind.
extern "C" void endAtOnce(int) { sys::endAtOnce(0); }

void endAtOnceOnEndSignals() {
    struct sigaction action {};
    action.sa_handler = endAtOnce;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&action.sa_mask, sig);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

} // namespace

constexpr const char* kUsage =
    "Usage: zentreluue *FILE | &FILE | *$%FILE | *$1FILE | *$2FILE | *$3FILE\n"
    "Decodes the one file named (*; & for dot-stuffed yEnc) or encodes it as UUE ($%), MIME Base64 ($1),\n"
    "BinHex 4.0 ($2) or XXE ($3), then ends. FILE is a drive path, e.g. *C:\\mail\\photo.uue; Z: is the\n"
    "host's root (*Z:\\home\\you\\photo.uue). The hub starts it for the files chosen there.\n";

int main(int argc, char** argv) {
    endAtOnceOnEndSignals();
    if (const std::optional<int> answered = sys::answerProgramOptions(argc, argv, kUsage)) return *answered;
    // The arguments are rejoined with blanks, so a path holding blanks arrives whole.
    const std::string argument = sys::joinedArguments(argc, argv);
    return forms::runProgram(argc, argv, [&] {
        forms::App::Title("ZentrelUUE");
        forms::App::Icon(smalldecoder::programIcon());
        smalldecoder::setProgramArgument(argument);
        smalldecoder::smallDecoderWindow.get();
    });
}
