#include "smalldecoder/pipeline.h"

#include "common/decodelib/pipeline_scans.h"
#include "common/fallback/fallback_pass.h"
#include "common/missing_file.h"
#include "common/yenc/file_decoder.h"
#include "common/yenc/part_check.h"
#include "smalldecoder/command_line.h"
#include "smalldecoder/folder_listing.h"
#include "smalldecoder/messages.h"
#include "smalldecoder/window_calls.h"

#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <unordered_set>

namespace smalldecoder {

namespace {

std::string hostFolderOf(const std::string& hostPath) {
    return std::filesystem::path(hostPath).parent_path().string();
}

std::string baseName(const std::string& hostPath) {
    return std::filesystem::path(hostPath).filename().string();
}

bool namedByThisRun(const LibraryDecode& decoded, const std::string& name) {
    return std::any_of(decoded.names.begin(), decoded.names.end(), [&](const std::string& path) {
        return sys::sameNameIgnoringCase(path.substr(path.rfind('\\') + 1), name);
    });
}

} // namespace

bool isSomethingElseThanAFile(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string Pipeline::windowsPathOf(const std::string& hostPath) const {
    return sys::joinPath(folder_, baseName(hostPath));
}

void Pipeline::tell(const std::string& text) {
    told_ = true;
    window_.message(text);
}

void Pipeline::undec(const std::string& path) {
    run(path);
    // A run that wrote nothing says so, once, unless it has told why already.
    if (!told_ && !hostFolder_.empty() && !quit_) {
        const std::vector<std::string> after = listFiles(hostFolder_);
        const std::unordered_set<std::string> before(before_.begin(), before_.end());
        const bool newFile = std::any_of(after.begin(), after.end(), [&](const std::string& name) {
            return !files_->owns(name) && !before.count(name);
        });
        if (!newFile) tell(messages::kNothingDecoded + splitPath(path).name);
    }
    // Only the working files of this run go; outputs and the user's own files stay.
    if (files_) files_->removeAll();
}

void Pipeline::run(const std::string& path) {
    const PathParts parts = splitPath(path);
    folder_ = parts.folder.empty() ? sys::CurDir() : sys::absolutePath(parts.folder);
    const std::string inputPath = sys::joinPath(folder_, parts.name);
    const std::string hostPath = sys::toHostPath(inputPath);
    if (common::isMissing(hostPath)) {
        tell(messages::kNotFound + inputPath);
        return;
    }
    if (isSomethingElseThanAFile(hostPath)) {
        tell(messages::kNotAFile + parts.name);
        return;
    }
    hostFolder_ = hostFolderOf(hostPath);
    files_ = std::make_unique<fallback::WorkingFiles>(hostFolder_);

    before_ = listFiles(hostFolder_);
    sys::ChDrive(folder_);
    sys::ChDir(folder_);

    // The library reads every form but yEnc and the yEnc readers only yEnc: a file that mixes
    // them goes to both, so that no file in it is lost.
    // The header scan, which also finds yEnc files after other forms, reads the input on a second
    // thread while the decode reads it here: the decoded files wait, unnamed, until the scan's
    // questions have been answered.
    // (Beside yEnc files first it is made only if other forms are there too.)
    const bool yencFirst = decodelib::startsAsYenc(hostPath);
    const std::shared_future<decodelib::InputScan> scan =
        std::async(yencFirst ? std::launch::deferred : std::launch::async, [hostPath] {
            return decodelib::scanInput(hostPath);
        }).share();
    if (yencFirst) {
        // Whether other forms stand beside the yEnc files is read while those are decoded.
        // (A part left alone, quoted-printable say, is told by the decode as well.)
        std::future<bool> others =
            decodelib::otherFormsBesideYenc([&] { return library_.numFilesToDecode(inputPath); }, hostPath);
        findfirst(hostPath);
        if (others.get() && !quit_) decodeOtherForms(inputPath, hostPath, scan, true);
        return;
    }
    decodeOtherForms(inputPath, hostPath, scan, false);
    if (!quit_ && scan.get().yencHeader) findfirst(hostPath);
}

void Pipeline::decodeOtherForms(const std::string& inputPath, const std::string& hostPath,
                                const std::shared_future<decodelib::InputScan>& scan, bool yencFirst) {
    const std::vector<std::string>& before = before_;
    bool quit = false;
    // The input is decoded as it stands: its attachments keep the names their disposition lines
    // give them. A copy without those lines is only a second try on an input that gave nothing.
    // The library reads the input on a thread of its own while the window is drawn; the questions
    // about the scan's headers are asked on the window's thread.
    WindowCalls calls;
    std::future<LibraryDecode> decoding = std::async(std::launch::async, [&] {
        const WindowCalls::FinishAtEnd finish{calls};
        return decodeThroughLibrary(library_, inputPath, [&] {
            calls.run([&] { quit = !askAboutLongHeaders(scan.get().headers); });
            return !quit;
        });
    });
    window_.showWorking();
    calls.serve();
    LibraryDecode decoded = decoding.get();
    if (quit) {
        quit_ = true;
        return;
    }

    std::string decodePath = inputPath;
    const bool yencToo = yencFirst || scan.get().yencHeader;
    // Files found but not written: a second try on a reworked copy would fare no better.
    if (reportTrouble(decoded.report) && decoded.result == 0) return;
    // Beside yEnc files the second try is not made: the input is no mail the library misread.
    if (yencToo) return;
    if (decoded.result == 0) {
        if (partCount_ > 1) {
            const std::string copy =
                decodelib::copyWithoutDispositions(hostPath, *files_, decodelib::CopyUnit::Items);
            if (!copy.empty()) decodePath = windowsPathOf(copy);
        }
        undectwo(decodePath);
        return;
    }
    // The library said what became of every file it found: each is whole or told. A second
    // decode would only write the whole ones again beside themselves.
    if (!decoded.report.empty()) return;
    if (partCount_ < 2 && firstOutputComplete(decoded)) return;

    // A library that cannot tell: a Base64 result that brought a new file while the input looked
    // like several parts is taken as incomplete: that file goes and the fallback pass tries again.
    const std::vector<std::string> after = listFiles(hostFolder_);
    if (after.size() <= before.size()) return;
    const std::unordered_set<std::string> old(before.begin(), before.end());
    for (const std::string& name : after) {
        if (files_->owns(name) || old.count(name)) continue;
        if (decoded.result != kBase64Result) continue;
        // Only this run's own outputs: another decoder may be writing in the same folder.
        if (!namedByThisRun(decoded, name)) continue;
        // The fallback pass decodes again whether or not the partial result could go; one left
        // behind stays in the listing for the user to see.
        (void)rt::removeHostFile(hostFolder_ + "/" + name);
        undectwo(decodePath);
        return;
    }
}

void Pipeline::findfirst(const std::string& hostPath) {
    window_.showWorking();
    yenc::DecodeSettings settings;
    settings.forceDotStuffed = dotStuffed_;
    yenc::DecodeEvents events;
    events.inputLength = [this](std::uint64_t length) { window_.showInputLength(length); };
    events.outputName = [this](const std::string& name) { window_.showOutputName(name); };
    for (const yenc::DecodeResult& result : yenc::decodeArticle(hostPath, hostFolder_, settings, events)) {
        switch (result.outcome) {
        case yenc::DecodeOutcome::NameUnavailable:
            tell(messages::kNoOutputName + result.outputName);
            continue;
        case yenc::DecodeOutcome::NoHeader: return;
        case yenc::DecodeOutcome::Decoded: break;
        }
        if (result.writeFailed)
            tell(messages::kPartlyWritten + result.outputName);
        else if (result.partsIncomplete())
            tell(messages::kPartsTroubleHead + yenc::partsTroubleText(result) + messages::kPartsTroubleTail +
                 result.outputName);
        else if (!result.trailerMet)
            tell(messages::kCutShort + result.outputName);
        else if (result.damaged)
            tell(messages::kDamaged + result.outputName);
        if (!result.repeatedParts.empty())
            tell(messages::kRepeatedPartsHead + yenc::partNumbersText(result.repeatedParts) +
                 messages::kRepeatedPartsTail + result.outputName);
    }
}

bool Pipeline::reportTrouble(const std::vector<codec::DecodedNote>& report) {
    bool any = false;
    for (const codec::DecodedNote& note : report) {
        const char* text = nullptr;
        switch (note.state) {
        case codec::OutputState::Written: break;
        case codec::OutputState::CutShort: text = messages::kCutShort; break;
        case codec::OutputState::ShortLines: text = messages::kShortLines; break;
        case codec::OutputState::Damaged: text = messages::kBrokenBinHex; break;
        case codec::OutputState::PartlyWritten: text = messages::kPartlyWritten; break;
        case codec::OutputState::NotWritten: text = messages::kNotWritten; break;
        case codec::OutputState::BadData: text = messages::kBadData; break;
        case codec::OutputState::NotDecoded: text = messages::kQuotedPrintable; break;
        case codec::OutputState::NotEncoded: text = messages::kNotEncoded; break;
        case codec::OutputState::PartsMissing: text = messages::kPartsMissing; break;
        case codec::OutputState::ResourceNotWritten: text = messages::kResourceNotWritten; break;
        case codec::OutputState::HeaderDamaged: text = messages::kBinHexHeaderDamaged; break;
        }
        if (!text) continue;
        tell(text + note.name);
        any = true;
    }
    return any;
}

bool Pipeline::askAboutLongHeaders(const decodelib::EncodingHeaderLines& headers) {
    for (const std::string& header : headers.longLines) {
        tell(header);
        if (window_.askYesNo(messages::kLongFileName)) return false;
    }
    partCount_ += headers.partCount;
    return true;
}

bool Pipeline::firstOutputComplete(const LibraryDecode& decoded) const {
    if (decoded.names.empty()) return false;
    struct stat st {};
    const std::string host = sys::toHostPath(decoded.names.front());
    if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_size > 0) return true;
    // An empty attachment decodes to an empty file: the library says it was written whole.
    const std::string name = baseName(host);
    return std::any_of(decoded.report.begin(), decoded.report.end(), [&](const codec::DecodedNote& note) {
        return note.name == name && note.state == codec::OutputState::Written;
    });
}

void Pipeline::undectwo(const std::string& path) {
    fallback::FallbackHooks hooks;
    hooks.quitForLongName = [this] { return quit_ = window_.askYesNo(messages::kLongFileName); };
    const fallback::FallbackPlan plan = fallback::prepareFallback(
        sys::toHostPath(path), *files_, fallback::FallbackSettings{{60, 62, 72}}, hooks);
    if (plan.end == fallback::FallbackEnd::Decode) {
        window_.showWorking();
        reportTrouble(decodeThroughLibrary(library_, windowsPathOf(plan.hostPathToDecode)).report);
    }
    files_->removeAll();
}

} // namespace smalldecoder
