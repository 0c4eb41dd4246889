// zentreluue: decodes or encodes the one file its argument names, then ends.
#include "smalldecoder/program_icon.h"
#include "smalldecoder/small_decoder_window.h"

#include "platform/forms/app.h"
#include "platform/forms/program_windows.h"
#include "platform/system/command_line.h"
#include "platform/system/program_options.h"

#include <optional>
#include <string>

constexpr const char* kUsage =
    "Usage: zentreluue *FILE | &FILE | *$%FILE | *$1FILE | *$2FILE | *$3FILE\n"
    "Decodes the one file named (*; & for dot-stuffed yEnc) or encodes it as UUE ($%), MIME Base64 ($1),\n"
    "BinHex 4.0 ($2) or XXE ($3), then ends. FILE is a drive path, e.g. *C:\\mail\\photo.uue; Z: is the\n"
    "host's root (*Z:\\home\\you\\photo.uue). The hub starts it for the files chosen there.\n";

int main(int argc, char** argv) {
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
