/*
 * Runs a set of encoded inputs through one of three decode routes and gathers the result for tests
 * to compare. The inputs are written to a fresh host folder, decoded one by one through their C:
 * paths, and the folder is then read back. Window messages are collected on the way and sorted
 * last, against the files found.
 */
#include "tests/common/decode_postings/decode_routes.h"

#include "smalldecoder/codec_library.h"
#include "smalldecoder/command_line.h"
#include "smalldecoder/messages.h"
#include "smalldecoder/pipeline.h"

#include "decoder/launcher/undec.h"

#include "common/decodelib/codec_library.h"
#include "hub/shell/program_starts.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace routes {

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string inputName(std::size_t index) { return "post" + std::to_string(index + 1) + ".txt"; }

} // namespace

const char* nameOf(Route route) {
    switch (route) {
    case Route::SmallDecoder: return "small decoder";
    case Route::HubHandOver: return "hub hand-over";
    case Route::Launcher: return "decoder program";
    }
    return "";
}

Outcome decode(Route route, const std::string& driveC, const std::string& folder,
               const std::vector<std::string>& inputs) {
    const fs::path host = fs::path(driveC) / folder;
    // Files left by an earlier run would otherwise be read back as results of this one.
    fs::remove_all(host);
    fs::create_directories(host);
    for (std::size_t index = 0; index < inputs.size(); ++index)
        std::ofstream(host / inputName(index), std::ios::binary) << inputs[index];

    Outcome out;
    // Outlives the loop, so launcher runs share one session, while each input gets its own view
    // and library.
    decoder::Session session;
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        // For folder "n0" the first input is C:\n0\post1.txt.
        const std::string path = "C:\\" + folder + "\\" + inputName(index);
        if (route == Route::Launcher) {
            LauncherView view;
            decodelib::CodecLibrary library;
            decoder::DecodeRun(session, view, library, "").undec(path);
            out.messages.insert(out.messages.end(), view.messages.begin(), view.messages.end());
            out.nothingDecodedTold = out.nothingDecodedTold || view.troubleShown;
            continue;
        }
        SmallWindow window;
        smalldecoder::CodecLibrary library;
        if (route == Route::SmallDecoder) {
            smalldecoder::Pipeline(window, library, false).undec(path);
        } else {
            const hub::ProgramStart start = hub::smallDecoderStart("C:\\home", "*", path);
            const smalldecoder::StartRequest request = smalldecoder::parseArgument(start.arguments.at(0));
            // With another action nothing is decoded and this input adds no message.
            if (request.action == smalldecoder::Action::Decode)
                smalldecoder::Pipeline(window, library, request.dotStuffed).undec(request.path);
        }
        // Matches the start only, so the message may go on after these words.
        for (const std::string& text : window.messages)
            if (text.find(smalldecoder::messages::kNothingDecoded) == 0) out.nothingDecodedTold = true;
        out.messages.insert(out.messages.end(), window.messages.begin(), window.messages.end());
    }
    for (const auto& entry : fs::directory_iterator(host)) {
        const std::string name = entry.path().filename().string();
        // Skips the inputs by shape: "post" and nine characters, as in post1.txt to post9.txt.
        if (name.rfind("post", 0) == 0 && name.size() == inputName(0).size()) continue;
        out.files[name] = readAll(entry.path());
    }
    // Needs the finished file map: a message equal to a written file's name is a plain result, not
    // trouble.
    for (const std::string& text : out.messages)
        if (!out.files.count(text)) out.trouble.push_back(text);
    return out;
}

} // namespace routes
