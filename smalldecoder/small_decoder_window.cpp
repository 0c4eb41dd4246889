/*
 * Runs the whole job from the window's Load event: it reads the stored argument, then refuses,
 * ends, decodes or encodes, and ends the program on each of these paths. The argument must be
 * stored with setProgramArgument before the window is loaded. Decoding is handed to Pipeline,
 * which reports back through the showing and asking methods at the end; encoding is done here by
 * encode.
 */
#include "smalldecoder/small_decoder_window.h"

#include "smalldecoder/codec_library.h"
#include "smalldecoder/command_line.h"
#include "smalldecoder/messages.h"
#include "smalldecoder/pipeline.h"

#include "common/missing_file.h"
#include "common/replace_question.h"
#include "platform/codec/codec.h"
#include "platform/codec/file_names.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_path_advice.h"
#include "platform/system/path_join.h"

#include <algorithm>
#include <cmath>

namespace smalldecoder {

forms::FormRef<SmallDecoderWindow> smallDecoderWindow;

namespace {

// A static inside a function is built on first use, so the argument can be stored whatever the
// order in which globals are set up.
std::string& programArgument() {
    static std::string argument;
    return argument;
}

constexpr forms::Colour kPurple = 0x800080, kDarkBlue = 0xC00000, kDarkGreen = 0x004000;

forms::FormProps design() {
    forms::FormProps p;
    p.Caption = "Zentreluue";
    p.Width = 4095;
    p.Height = 2655;
    p.BorderStyle = forms::vbFixedSingle;
    p.MaxButton = false;
    p.MinButton = false;
    return p;
}

// The background has to be transparent: the white copy lies over the coloured one, moved by only
// 10 to 15 units, and would otherwise hide it.
forms::Label::Props title(forms::Colour colour, double size) {
    forms::Label::Props p;
    p.ForeColor = colour;
    p.BackStyle = forms::vbTransparent;
    p.Font = {"Times New Roman", size, true};
    return p;
}

forms::Line::Props edge(forms::Colour colour) {
    forms::Line::Props p;
    p.BorderColor = colour;
    return p;
}

} // namespace

void setProgramArgument(const std::string& argument) { programArgument() = argument; }

// The shadow elements (1) come first so that they lie behind the white ones (0).
SmallDecoderWindow::SmallDecoderWindow()
    : forms::Form(design()), Line1(this, {{0, {60, 60, 4035, 60}, edge(forms::vbBlack)},
                                          {1, {4035, 60, 4035, 2595}, edge(forms::vbBlack)},
                                          {2, {4035, 2595, 60, 2595}, edge(forms::vbBlack)},
                                          {3, {60, 2595, 60, 60}, edge(forms::vbBlack)}}),
      Line2(this, {{0, {75, 75, 4050, 75}, edge(forms::vbWhite)},
                   {1, {4050, 75, 4050, 2610}, edge(forms::vbWhite)},
                   {2, {4050, 2610, 75, 2610}, edge(forms::vbWhite)},
                   {3, {75, 2610, 75, 75}, edge(forms::vbWhite)}}),
      Label1(this, {{1, {1050, 600, 2295, 615}, title(kPurple, 24)},
                    {0, {1040, 585, 2655, 615}, title(forms::vbWhite, 24)}}),
      Label2(this, {{1, {135, 1335, 3885, 495}, title(kDarkBlue, 18)},
                    {0, {120, 1320, 3885, 495}, title(forms::vbWhite, 18)}}),
      Label3(this, {285, 2160, 3570, 255},
             [] {
                 forms::Label::Props p;
                 p.Caption = "Please wait while the file is worked on.";
                 p.BackStyle = forms::vbTransparent;
                 return p;
             }()),
      Label4(this, {480, 1800, 3135, 255}, [] {
          forms::Label::Props p;
          p.ForeColor = kDarkGreen;
          p.BackStyle = forms::vbTransparent;
          return p;
      }()) {
    on(Load, &SmallDecoderWindow::Form_Load);
}

// Both elements take the same word, since one is the other's shadow; changing one alone would
// leave two different texts overlapping.
void SmallDecoderWindow::setMode(const std::string& word) {
    Label1[0].Caption(word);
    Label1[1].Caption(word);
}

void SmallDecoderWindow::setName(const std::string& name) {
    Label2[0].Caption(name);
    Label2[1].Caption(name);
}

void SmallDecoderWindow::centre() {
    // The division is done on whole numbers and drops the half: a screen 15360 wide and a window
    // 4095 wide differ by 11265, which gives 5632.
    auto half = [](int screen, int size) {
        return static_cast<int>(std::nearbyint(double(screen - size))) / 2;
    };
    Move(half(forms::Screen::Width(), Width()), half(forms::Screen::Height(), Height()));
}

// The order of the checks matters: refusal and silent end come first because those requests carry
// no path to look at. Each branch returns after End, so that no later step runs on a request
// already dealt with.
void SmallDecoderWindow::Form_Load() {
    const std::string& argument = programArgument();
    const StartRequest request = parseArgument(argument);
    if (request.action == Action::Refuse) {
        forms::MsgBox(messages::kOnlyFromHub);
        forms::End();
        return;
    }
    centre();
    commandPath = request.commandPath;
    if (request.action == Action::EndSilently) {
        forms::End();
        return;
    }
    // A path given the host's way is read on no drive: the user is told how to give it.
    if (const std::string advice = sys::hostPathAdvice(request.path); !advice.empty()) {
        message(advice);
        forms::End();
        return;
    }
    if (request.action == Action::Decode) {
        setMode("Decoding");
        setName(request.shownName);
        CodecLibrary library;
        // The pipeline keeps references to this window and to the library, so both must outlive
        // it. undec returns when the decode is finished, and only then is the program ended.
        Pipeline(*this, library, request.dotStuffed).undec(commandPath);
        forms::End();
        return;
    }
    encode(request);
    forms::End();
}

// Settles the folder, checks the input, finds a free output name and then calls the encoder once.
// Each failed check shows its message and returns, leaving it to Form_Load to end the program.
void SmallDecoderWindow::encode(const StartRequest& request) {
    setMode("Encoding");
    const std::string& folder = request.parts.folder;
    if (!folder.empty()) {
        // The encoder and the length check below get bare file names, and the output name is made
        // absolute from the current folder, so the change must come before them.
        sys::ChDrive(folder);
        sys::ChDir(folder);
    }
    setName(request.shownName);
    showWorking();
    // The folder named, whether or not the change into it succeeded.
    const std::string input =
        folder.empty() ? sys::absolutePath(request.parts.name) : sys::joinPath(folder, request.parts.name);
    if (common::isMissing(sys::toHostPath(input))) {
        message(messages::kNotFound + input);
        return;
    }
    if (isSomethingElseThanAFile(sys::toHostPath(input))) {
        message(messages::kNotAFile + request.parts.name);
        return;
    }
    // Tested before the search for a free name, so the user is told instead of getting a numbered
    // copy. Encoding "photo.uue" as UUE is such a case, as its output name is "photo.uue" again.
    if (encodeWouldReplaceInput(request)) {
        message(messages::kEncodeOverInput);
        return;
    }
    // Never over a file of the user's: a free numbered name beside it instead ("photo1.uue").
    std::string output = request.outputName;
    // Each turn tests the current name and, if it is taken, moves to the next numbered one; the
    // count keeps the search finite.
    for (int tries = 0; tries < 100000 && common::hostPathTaken(sys::toHostPath(sys::absolutePath(output)));
         ++tries)
        output = codec::nextNumberedName(output, '\\');
    // A result of 1 means success; after anything else the cause is worked out below for the
    // message.
    if (CodecLibrary().encodeFile(request.parts.name, output, request.kind->code, 0) == 1) return;
    // A negative length is raised to 0 before the cast, because -1 would turn into
    // 18446744073709551615 and be told as too large. A file exactly at the limit does not count as
    // too large.
    const bool tooLarge =
        request.kind->code == int(codec::Encoding::BinHex) &&
        std::uint64_t(std::max<std::int64_t>(0, rt::fileLen(request.parts.name))) > codec::kBinHexMaxLength;
    message((tooLarge ? messages::kTooLargeForBinHex : messages::kEncodeFailed) + request.parts.name);
}

// The repaint is forced because the work that follows does not pause for events.
void SmallDecoderWindow::showWorking() {
    Show();
    Refresh();
}

// Replaces the "Please wait" text with the bare number and, unlike showOutputName, asks for no
// repaint.
void SmallDecoderWindow::showInputLength(std::uint64_t bytes) { Label3.Caption(std::to_string(bytes)); }

void SmallDecoderWindow::showOutputName(const std::string& name) {
    Label4.Caption(name);
    Refresh();
}

void SmallDecoderWindow::message(const std::string& text) { forms::MsgBox(text); }

// Anything but Yes counts as No, which for the long-name question means that decoding goes on.
bool SmallDecoderWindow::askYesNo(const std::string& text) {
    return forms::MsgBox(text, forms::vbYesNo) == forms::vbYes;
}

} // namespace smalldecoder
