#include "smalldecoder/pipeline.h"

#include "common/fallback/fallback_pass.h"
#include "common/fallback/text_rules.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"
#include "common/yenc/file_decoder.h"
#include "smalldecoder/command_line.h"
#include "smalldecoder/folder_listing.h"
#include "smalldecoder/messages.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/path_join.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace smalldecoder {

namespace {

constexpr int kYencScanItems = 50;

std::string hostFolderOf(const std::string& hostPath) {
    return std::filesystem::path(hostPath).parent_path().string();
}

std::string baseName(const std::string& hostPath) { return std::filesystem::path(hostPath).filename().string(); }

} // namespace

std::string Pipeline::windowsPathOf(const std::string& hostPath) const {
    return sys::joinPath(folder_, baseName(hostPath));
}

void Pipeline::undec(const std::string& path) {
    run(path);
    // Only the working files of this run go; outputs and the user's own files stay.
    if (files_) files_->removeAll();
}

void Pipeline::run(const std::string& path) {
    const PathParts parts = splitPath(path);
    folder_ = parts.folder.empty() ? sys::CurDir() : sys::absolutePath(parts.folder);
    const std::string inputPath = sys::joinPath(folder_, parts.name);
    const std::string hostPath = sys::toHostPath(inputPath);
    if (hostPath.empty()) return; // a drive that is not there
    hostFolder_ = hostFolderOf(hostPath);
    files_ = std::make_unique<fallback::WorkingFiles>(hostFolder_);

    const std::vector<std::string> before = listFiles(hostFolder_);
    sys::ChDrive(folder_);
    sys::ChDir(folder_);

    if (yencHandOver(hostPath)) {
        findfirst(hostPath);
        return;
    }
    window_.showWorking();
    if (!scanEncodingHeaders(hostPath)) return;

    std::string decodePath = inputPath;
    if (partCount_ > 1) {
        const std::string copy = copyWithoutDispositions(hostPath);
        if (!copy.empty()) decodePath = windowsPathOf(copy);
    }
    const LibraryDecode decoded = decodeThroughLibrary(library_, decodePath);
    if (decoded.result == 0) {
        undectwo(decodePath);
        return;
    }
    if (partCount_ < 2 && firstOutputComplete(decoded.names)) return;

    // A Base64 result that brought a new file while the input looked like several parts is
    // taken as incomplete: that file goes and the fallback pass tries again.
    const std::vector<std::string> after = listFiles(hostFolder_);
    if (after.size() <= before.size()) return;
    for (const std::string& name : after) {
        if (files_->owns(name) || std::find(before.begin(), before.end(), name) != before.end()) continue;
        if (decoded.result != kBase64Result) continue;
        std::filesystem::remove(hostFolder_ + "/" + name);
        undectwo(decodePath);
        return;
    }
}

bool Pipeline::yencHandOver(const std::string& hostPath) {
    textscan::TextReader reader(hostPath);
    std::string item;
    for (int i = 0; i < kYencScanItems && reader.readItem(item); ++i)
        if (item.size() > 6 && item.compare(0, 6, "=ybegi") == 0) return true;
    return false;
}

void Pipeline::findfirst(const std::string& hostPath) {
    window_.showWorking();
    yenc::DecodeSettings settings;
    settings.forceDotStuffed = dotStuffed_;
    yenc::DecodeEvents events;
    events.inputLength = [this](std::uint64_t length) { window_.showInputLength(length); };
    events.outputName = [this](const std::string& name) { window_.showOutputName(name); };
    const yenc::DecodeResult result = yenc::decodeFile(hostPath, hostFolder_, settings, events);
    if (result.outcome == yenc::DecodeOutcome::NameUnavailable) window_.message(messages::kNoOutputName + result.outputName);
}

bool Pipeline::scanEncodingHeaders(const std::string& hostPath) {
    textscan::TextReader reader(hostPath);
    std::string line, item;
    while (reader.readLine(line)) {
        if (!fallback::startsWithNoCase(line, "content-transf")) continue;
        for (int i = 0; i < 4; ++i) reader.readItem(item);
        if (line.size() > 70) {
            window_.message(line);
            if (window_.askYesNo(messages::kLongFileName)) return false;
        }
        if (item.size() == 60) ++partCount_;
    }
    return true;
}

std::string Pipeline::copyWithoutDispositions(const std::string& hostPath) {
    std::string copyPath;
    std::FILE* file = files_->create("tempz", ".txt", copyPath);
    if (!file) return {};
    textscan::LineWriter writer;
    writer.adopt(file);
    textscan::TextReader reader(hostPath);
    std::string item;
    while (reader.readItem(item))
        if (!fallback::startsWithNoCase(item, "content-dispos")) writer.writeLine(item);
    return writer.close() ? copyPath : std::string();
}

bool Pipeline::firstOutputComplete(const std::vector<std::string>& names) const {
    if (names.empty()) return false;
    struct stat st {};
    const std::string host = sys::toHostPath(names.front());
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

void Pipeline::undectwo(const std::string& path) {
    fallback::FallbackHooks hooks;
    hooks.quitForLongName = [this] { return window_.askYesNo(messages::kLongFileName); };
    const fallback::FallbackPlan plan =
        fallback::prepareFallback(sys::toHostPath(path), *files_, fallback::FallbackSettings{{60, 62, 72}}, hooks);
    if (plan.end == fallback::FallbackEnd::Decode) {
        window_.showWorking();
        decodeThroughLibrary(library_, windowsPathOf(plan.hostPathToDecode));
    }
    files_->removeAll();
}

} // namespace smalldecoder
