#pragma once
// The three roads a file takes into the shared decode: the small decoder's own, the hub's File >
// Decode hand-over (the argument it starts the small decoder with, read back as the small decoder
// reads it) and the decoder program's launcher. Each decodes its inputs, one after another, in a
// fresh folder of the C: drive, and tells what it wrote and said.
#include "decoder/launcher/decode_view.h"
#include "smalldecoder/decoder_window.h"

#include <map>
#include <string>
#include <vector>

namespace routes {

// The programs' windows as the decode sees them, keeping the messages; every question is answered No.
struct SmallWindow : smalldecoder::DecoderWindow {
    std::vector<std::string> messages;
    void showWorking() override {}
    void showInputLength(std::uint64_t) override {}
    void showOutputName(const std::string&) override {}
    void message(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string&) override { return false; }
};

struct LauncherView : decoder::DecodeView {
    std::vector<std::string> list, messages;
    bool troubleShown = false;
    void showAndRepaint() override {}
    void statusLabel(const std::string&) override {}
    void resetMousePointer() override {}
    void stripAtPanelLeft() override {}
    void stripVisible(bool) override {}
    void coverLeft(float) override {}
    std::vector<std::string> results() const override { return list; }
    void addResult(const std::string& name) override { list.push_back(name); }
    void replaceResult(int index, const std::string& name) override { list[std::size_t(index)] = name; }
    void redrawResultsPanel() override {}
    void noFileState() override {}
    void message(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string&) override { return false; }
    void openDocument(const std::string&) override {}
    void endProgram() override {}
    void troubleWindow() override { troubleShown = true; }
    void namingDialog(const std::string&) override {}
};

enum class Route { SmallDecoder, HubHandOver, Launcher };
inline constexpr Route kAll[] = {Route::SmallDecoder, Route::HubHandOver, Route::Launcher};
const char* nameOf(Route route);

struct Outcome {
    std::map<std::string, std::string> files; // written beside the inputs, with their bytes
    std::vector<std::string> trouble;         // messages other than a bare result name
    std::vector<std::string> messages;        // every message
    bool nothingDecodedTold = false;          // the run said that it found nothing to decode
};

// `driveC` is the host folder of C:, `folder` the name of the folder made in it.
Outcome decode(Route route, const std::string& driveC, const std::string& folder,
               const std::vector<std::string>& inputs);

} // namespace routes
