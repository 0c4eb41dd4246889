// zentreluue: decodes or encodes the one file its argument names, then ends.
#include "smalldecoder/program_icon.h"
#include "smalldecoder/small_decoder_window.h"

#include "platform/forms/app.h"
#include "platform/forms/program_windows.h"
#include "platform/system/command_line.h"

#include <string>

int main(int argc, char** argv) {
    // The arguments are rejoined with blanks, so a path holding blanks arrives whole.
    const std::string argument = sys::joinedArguments(argc, argv);
    return forms::runProgram(argc, argv, [&] {
        forms::App::Title("ZentrelUUE");
        forms::App::Icon(smalldecoder::programIcon());
        smalldecoder::setProgramArgument(argument);
        smalldecoder::smallDecoderWindow.get();
    });
}
