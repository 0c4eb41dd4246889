#include "decoder/launcher/undec.h"

#include "decoder/launcher/command_line.h"
#include "decoder/launcher/decode_texts.h"
#include "decoder/launcher/headerless.h"
#include "decoder/launcher/line_repairs.h"
#include "decoder/launcher/result_names.h"

#include "common/decodelib/folder_listing.h"
#include "common/decodelib/mime_wrapper.h"
#include "common/decodelib/pipeline_scans.h"
#include "common/fallback/fallback_pass.h"
#include "common/fallback/text_rules.h"
#include "common/path_parts.h"
#include "common/yenc/file_decoder.h"
#include "common/yenc/part_check.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/path_join.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <future>
#include <unordered_set>

namespace decoder {

namespace {

constexpr float kStripTravel = 5055.0f; // twips the cover moves over a whole input
constexpr float kTwipsPerPixel = 15.0f;

std::string baseName(const std::string& hostPath) {
    return std::filesystem::path(hostPath).filename().string();
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The yEnc settings of this program: one more newsreader field marks dot-stuffed text, and
// neither reader replaces an existing file.
yenc::DecodeSettings yencSettings(bool dotStuffedCommandLine) {
    yenc::DecodeSettings settings;
    settings.markers.push_back({"user-age", 13, 5, {"thoth"}});
    settings.forceDotStuffed = dotStuffedCommandLine;
    settings.plainReaderNames = yenc::NamePolicy::AppendDashA;
    settings.dotStuffedReaderNames = yenc::NamePolicy::AppendDashA;
    return settings;
}

} // namespace

std::string DecodeRun::windowsPathOf(const std::string& hostPath) const {
    return sys::joinPath(folder_, baseName(hostPath));
}

std::vector<std::string> DecodeRun::filesNow() const {
    std::vector<std::string> names = decodelib::listFiles(hostFolder_);
    // The run's own working copies are never results.
    if (files_) std::erase_if(names, [this](const std::string& name) { return files_->owns(name); });
    return names;
}

void DecodeRun::undec(const std::string& path) {
    run(path);
    if (files_) files_->removeAll();
    files_.reset();
}

void DecodeRun::run(const std::string& path) {
    session_.savedPath = path;
    session_.headerlessHandedOff = 0;
    partCount_ = 0;
    const common::PathParts parts = common::splitPath(path);
    folder_ = parts.folder.empty() ? sys::CurDir() : sys::absolutePath(parts.folder);
    const std::string hostPath = sys::toHostPath(sys::joinPath(folder_, parts.name));
    if (hostPath.empty()) return; // a drive that is not there
    hostFolder_ = std::filesystem::path(hostPath).parent_path().string();
    files_ = std::make_unique<fallback::WorkingFiles>(hostFolder_);
    before_ = filesNow();

    sys::ChDrive(folder_);
    sys::ChDir(folder_);
    view_.showAndRepaint();

    if (openAsJpeg(hostPath)) return;
    // The library reads every form but yEnc and the yEnc readers only yEnc: a file that mixes
    // them goes to both, so that no file in it is lost.
    if (decodelib::startsAsYenc(hostPath)) {
        // Whether other forms stand beside the yEnc files is read while those are decoded.
        // (A part left alone, quoted-printable say, is told by the decode as well.)
        const std::string windowsPath = windowsPathOf(hostPath);
        std::future<bool> others = decodelib::otherFormsBesideYenc(
            [this, windowsPath] { return library_.numFilesToDecode(windowsPath); }, hostPath);
        findfirst(hostPath);
        if (others.get()) decodeOtherForms(hostPath, true);
        return;
    }
    const bool yencLater = decodelib::holdsYencHeader(hostPath);
    decodeOtherForms(hostPath, yencLater);
    if (yencLater && !ended_ && session_.headerlessHandedOff != 1) findfirst(hostPath);
}

void DecodeRun::decodeOtherForms(const std::string& hostPath, bool yencToo) {
    const FirstLines first = firstLineLengths(hostPath);
    if (!yencToo && looksHeaderless(first)) {
        nohead(first.length[0]);
        if (ended_ || session_.headerlessHandedOff == 1) return;
    }

    std::string work = sys::toHostPath(session_.savedPath);
    if (work.empty()) return;
    if (needsRepair(work, LineEndRepair::DoubleBlanks))
        work = repairedCopy(work, int(LineEndRepair::DoubleBlanks));
    if (needsRepair(work, LineEndRepair::BreakTags)) work = repairedCopy(work, int(LineEndRepair::BreakTags));

    const decodelib::EncodingHeaders headers = decodelib::scanEncodingHeaders(
        work, [this](const std::string&) { return view_.askYesNo(decode_texts::kLongFileName); });
    if (headers.quit) {
        ended_ = true;
        view_.endProgram();
        return;
    }
    partCount_ = headers.partCount;

    // The file is decoded as it stands: its attachments keep the names their disposition lines
    // give them. A copy without those lines is only a second try on a file that gave nothing.
    const decodelib::LibraryDecode decoded = decodelib::decodeThroughLibrary(library_, windowsPathOf(work));
    if (decoded.result == 0) {
        // Files found but not written whole are told; a second try on a reworked copy would fare
        // no better. A part left to the quoted-printable decoder goes on to the trouble window.
        // Beside yEnc files it is not made: the input is no mail the library misread.
        if (reportTrouble() || yencToo) return;
        if (partCount_ > 1) {
            const std::string copy =
                decodelib::copyWithoutDispositions(work, *files_, decodelib::CopyUnit::Lines);
            if (!copy.empty()) work = copy;
        }
        undectwo(work);
        return;
    }
    listNewFiles(true);
    (void)reportTrouble();
}

bool DecodeRun::openAsJpeg(const std::string& hostPath) {
    if (pictureStart(hostPath) != PictureStart::Jpeg) return false;
    std::string name = baseName(hostPath);
    const std::string tail = lower(name.size() >= 4 ? name.substr(name.size() - 4) : name);
    if (tail != "jpeg" && tail != ".jpg") {
        // Never over an existing picture: the "-a" rule finds a free name for this one.
        if (const auto renamed = renameToFreeName(hostFolder_, name, name + ".jpg")) name = *renamed;
    }
    view_.openDocument(sys::joinPath(folder_, name));
    ended_ = true;
    view_.endProgram();
    return true;
}

std::string DecodeRun::repairedCopy(const std::string& hostPath, int repair) {
    std::string copyPath;
    std::FILE* file = files_->create("zyxtemp", ".xyz", copyPath);
    if (!file) return hostPath;
    return copyRepaired(hostPath, file, static_cast<LineEndRepair>(repair)) ? copyPath : hostPath;
}

void DecodeRun::nohead(std::uint64_t firstLineLength) {
    const std::string savedHost = sys::toHostPath(session_.savedPath);
    const std::string name = baseName(savedHost);
    std::string source = savedHost;
    if (firstLineLength != 76) {
        std::string copyPath;
        if (std::FILE* file = files_->create("2" + name, ".tmp", copyPath);
            file && rewrapTo76(savedHost, file))
            source = copyPath;
    }
    if (!hasKnownExtension(session_.savedPath)) {
        session_.headerlessHandedOff = 1;
        view_.namingDialog(pictureHint(source));
        return;
    }
    if (!view_.askYesNo(std::string(decode_texts::kWrapperQuestionHead) + name +
                        decode_texts::kWrapperQuestionTail)) {
        ended_ = true;
        view_.endProgram();
        return;
    }
    // When "1"+name is taken the wrapper is not written and the run goes on with the input.
    if (!decodelib::writeMimeWrapper(source, name, hostFolder_ + "/1" + name)) return;
    session_.savedPath = sys::joinPath(folder_, "1" + name);
    session_.wrapperName = "1" + lower(name);
}

void DecodeRun::findfirst(const std::string& hostPath) {
    yenc::DecodeEvents events;
    bool stripShown = false;
    long lastPixel = -1;
    events.inputLength = [this](std::uint64_t length) {
        view_.stripAtPanelLeft();
        view_.statusLabel(std::to_string(length));
    };
    events.progress = [&](std::uint64_t done, std::uint64_t length) {
        if (!stripShown) view_.stripVisible(stripShown = true);
        const float left =
            static_cast<float>(static_cast<double>(done) / static_cast<double>(length) * kStripTravel);
        // The strip is drawn again only when the cover lands on another pixel.
        const long pixel = static_cast<long>(left / kTwipsPerPixel);
        if (pixel == lastPixel) return;
        lastPixel = pixel;
        view_.coverLeft(left);
    };
    const bool dotStuffed = !commandLine_.empty() && commandLine_[0] == '&';
    const std::vector<yenc::DecodeResult> results =
        yenc::decodeArticle(hostPath, hostFolder_, yencSettings(dotStuffed), events);
    if (results.front().outcome == yenc::DecodeOutcome::NoHeader) return;
    listNewFiles(false);
    for (const yenc::DecodeResult& result : results) {
        if (result.outcome == yenc::DecodeOutcome::NameUnavailable) {
            view_.message(decode_texts::kNoOutputName + result.outputName);
            continue;
        }
        if (result.outcome != yenc::DecodeOutcome::Decoded) continue;
        if (result.writeFailed)
            view_.message(decode_texts::kPartlyWritten + result.outputName);
        else if (result.partsIncomplete())
            view_.message(decode_texts::kPartsTroubleHead + yenc::partsTroubleText(result) +
                          decode_texts::kPartsTroubleTail + result.outputName);
        else if (!result.trailerMet)
            view_.message(decode_texts::kCutShort + result.outputName);
        else if (result.damaged)
            view_.message(decode_texts::kDamaged + result.outputName);
        if (!result.repeatedParts.empty())
            view_.message(decode_texts::kRepeatedPartsHead + yenc::partNumbersText(result.repeatedParts) +
                          decode_texts::kRepeatedPartsTail + result.outputName);
    }
}

void DecodeRun::listNewFiles(bool libraryDecode) {
    const std::vector<std::string> after = filesNow();
    if (after.size() <= before_.size()) return;
    // Snapshots listed without their ".jpg" get it; each result is looked at once, so a
    // decode of thousands of files lists them in time that grows with their number.
    const auto nameSnapshot = [this](int index, const std::string& name) {
        if (!isSnapshotWithoutJpg(name)) return;
        if (const auto renamed = renameToFreeName(hostFolder_, name, name + ".jpg"))
            view_.replaceResult(index, *renamed);
    };
    const std::vector<std::string> listed = view_.results();
    int count = static_cast<int>(listed.size());
    for (int i = 0; i < count; ++i) nameSnapshot(i, listed[std::size_t(i)]);
    const std::unordered_set<std::string> before(before_.begin(), before_.end());
    for (const std::string& name : after) {
        if (before.count(name) || (libraryDecode && lower(name) == session_.wrapperName)) continue;
        view_.stripVisible(false);
        if (libraryDecode)
            view_.statusLabel("");
        else
            view_.resetMousePointer();
        view_.addResult(name);
        view_.redrawResultsPanel();
        nameSnapshot(count++, name);
    }
    // A later listing of the same run (yEnc and other forms in one file) lists only its own files.
    before_ = after;
}

bool DecodeRun::reportTrouble() {
    bool told = false;
    for (const codec::DecodedNote& note : library_.decodeReport()) {
        const char* text = nullptr;
        switch (note.state) {
        case codec::OutputState::Written: break;
        case codec::OutputState::CutShort: text = decode_texts::kCutShort; break;
        case codec::OutputState::ShortLines: text = decode_texts::kShortLines; break;
        case codec::OutputState::Damaged: text = decode_texts::kBrokenBinHex; break;
        case codec::OutputState::PartlyWritten: text = decode_texts::kPartlyWritten; break;
        case codec::OutputState::NotWritten: text = decode_texts::kNotWritten; break;
        case codec::OutputState::BadData: text = decode_texts::kBadData; break;
        case codec::OutputState::NotDecoded: text = decode_texts::kQuotedPrintable; break;
        case codec::OutputState::NotEncoded: text = decode_texts::kNotEncoded; break;
        case codec::OutputState::PartsMissing: text = decode_texts::kPartsMissing; break;
        case codec::OutputState::ResourceNotWritten: text = decode_texts::kResourceNotWritten; break;
        case codec::OutputState::HeaderDamaged: text = decode_texts::kBinHexHeaderDamaged; break;
        }
        if (!text) continue;
        view_.message(text + note.name);
        told = told ||
               (note.state != codec::OutputState::NotDecoded && note.state != codec::OutputState::NotEncoded);
    }
    return told;
}

void DecodeRun::noFileAndTrouble() {
    view_.noFileState();
    view_.troubleWindow();
}

void DecodeRun::undectwo(const std::string& hostPath) {
    fallback::FallbackHooks hooks;
    // Every attempt counts, a nested one after a cut too, over all files of the session; the
    // third gives the file to the decode-trouble window instead.
    hooks.mayAttempt = [this] {
        view_.statusLabel("");
        if (++session_.decodeAttempts <= 2) return true;
        session_.decodeAttempts = 0;
        noFileAndTrouble();
        return false;
    };
    hooks.quitForLongName = [this] { return view_.askYesNo(decode_texts::kLongFileName); };
    const fallback::FallbackPlan plan = fallback::prepareFallback(
        hostPath, *files_, fallback::FallbackSettings{{60, 62, 72, 73, 74, 75, 77, 78}}, hooks);
    switch (plan.end) {
    case fallback::FallbackEnd::Stopped: return;
    case fallback::FallbackEnd::Quit:
        ended_ = true;
        view_.endProgram();
        return;
    case fallback::FallbackEnd::Decode: break;
    }
    view_.showAndRepaint();
    (void)decodelib::decodeThroughLibrary(library_, windowsPathOf(plan.hostPathToDecode));
    const std::vector<std::string> after = filesNow();
    if (after.size() < before_.size()) return;
    if (after.size() == before_.size()) {
        noFileAndTrouble();
        return;
    }
    // A file with trouble is named by its trouble's message alone.
    const std::unordered_set<std::string> before(before_.begin(), before_.end());
    std::unordered_set<std::string> troubled;
    for (const codec::DecodedNote& note : library_.decodeReport())
        if (note.state != codec::OutputState::Written) troubled.insert(note.name);
    for (const std::string& name : after)
        if (!before.count(name) && !troubled.count(name)) view_.message(name);
    (void)reportTrouble();
}

} // namespace decoder
