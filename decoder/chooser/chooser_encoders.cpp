// The chooser's two encoders: `yencod`, the program's own yEnc writer, and `encod`, the
// library's UUE, MIME and XXE. Both write beside the input; "Done." follows a checked result
// only, and a refusal or failure keeps the chooser open for another choice.
#include "decoder/chooser/chooser_window.h"
#include "decoder/chooser/library_encoders.h"
#include "decoder/chooser/yenc_encoder.h"

#include "common/decodelib/codec_library.h"
#include "common/replace_question.h"
#include "platform/system/drives.h"

namespace decoder {

namespace {

namespace texts {
constexpr const char* kOwnOutput =
    " is already an encoded file this program wrote. Choose the file it was made from.";
constexpr const char* kNotRead = " could not be read: ";
constexpr const char* kNotWritten = " could not be written: ";
} // namespace texts

std::string hostOf(const std::string& windowsPath) { return sys::toHostPath(sys::absolutePath(windowsPath)); }

// An output that would take the place of a file already there is written only when the user
// agrees; "No" keeps the chooser open for another choice.
bool mayWriteOver(const std::string& output) {
    if (!common::hostPathTaken(hostOf(output))) return true;
    return forms::MsgBox(common::replaceQuestion(output), forms::vbYesNo | forms::vbDefaultButton2) ==
           forms::vbYes;
}

} // namespace

void ChooserWindow::yencod(const std::string& path) {
    if (isYencOutputPath(path)) {
        forms::MsgBox("   " + path + texts::kOwnOutput);
        return;
    }
    const std::string output = yencOutputPath(path);
    if (!mayWriteOver(output)) return;
    const std::string inputHost = hostOf(path);
    forms::Screen::MousePointer(forms::vbHourglass);
    const EncodeResult result = writeYencFile(inputHost, hostOf(output), yencHeaderName(inputHost));
    forms::Screen::MousePointer(forms::vbDefault);
    switch (result.outcome) {
    case EncodeOutcome::InputUnreadable:
        forms::MsgBox("   " + path + texts::kNotRead + result.reason);
        return;
    case EncodeOutcome::WriteFailed:
        forms::MsgBox("   " + output + texts::kNotWritten + result.reason);
        return;
    case EncodeOutcome::Done: break;
    }
    File1.Refresh();
    forms::MsgBox(chooser_texts::kDone);
    forms::Unload(*this);
    peers_->showLauncher();
}

void ChooserWindow::encod(const std::string& path) {
    decodelib::CodecLibrary codecLibrary;
    decodelib::DecodeLibrary& lib = library_ ? *library_ : codecLibrary;
    const LibraryEncodeResult result = encodeThroughLibrary(lib, path, EncodeKind(encodeKind), mayWriteOver);
    switch (result.outcome) {
    case LibraryEncodeOutcome::OwnOutput: forms::MsgBox("   " + path + texts::kOwnOutput); return;
    case LibraryEncodeOutcome::Declined: return;
    case LibraryEncodeOutcome::Failed:
        forms::MsgBox("   " + result.output + texts::kNotWritten + result.reason);
        return;
    case LibraryEncodeOutcome::Done: break;
    }
    File1.Refresh();
    peers_->fileLabel("");
    forms::MsgBox(chooser_texts::kDone);
    File1.Refresh();
    ChooserPeers& peers = *peers_;
    forms::Unload(*this);
    peers.showLauncher();
}

} // namespace decoder
