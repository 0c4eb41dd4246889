/*
 * Carries out the panel's commands through a PanelView, which does the dialogs, the list changes
 * and the opening of windows. A double click takes a file through the virus-name list, the type
 * warnings, the size check and the program check, in that order, before a picture's missing
 * extension is added and the file opened. Rename and erase change the disk first and the list only
 * on success, because later commands build their path from the list entry. Both scan commands meet
 * in one routine.
 */
#include "decoder/launcher/results_panel.h"

#include "decoder/launcher/antivirus.h"
#include "decoder/launcher/failure_reason.h"
#include "decoder/launcher/panel_texts.h"
#include "decoder/launcher/result_names.h"

#include "common/risky_target.h"
#include "common/virus_list.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/path_join.h"

#include <filesystem>
#include <sys/stat.h>

namespace decoder {

namespace t = panel_texts;

namespace {

// The file's length, or nothing when it is not there (or not a plain file).
std::optional<std::uint64_t> lengthOf(const std::string& hostPath) {
    struct stat st {};
    // An empty path is what a drive that is not there gives. stat follows symbolic links, so a
    // link to a plain file yields its target's length, while a folder or a dangling link yields
    // nothing.
    if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

// Four characters are taken whatever they are: "a.jpeg" gives "jpeg" and "a.JPG" gives ".jpg", so
// a caller compares with both shapes. A shorter name comes back whole.
std::string lastFourLowered(const std::string& text) {
    return sys::lowerAscii(text.size() >= 4 ? text.substr(text.size() - 4) : text);
}

} // namespace

std::optional<std::string> removeWithReason(const std::string& path) {
    // Cleared first so that the reason read below belongs to this removal and not to an earlier
    // failure. An empty optional means the file was removed.
    rt::err().clear();
    if (rt::removeFile(path)) return std::nullopt;
    return failureReason();
}

// Refuses both kinds of slash and the colon, so "a/b", "..\x" and "c:x" fail. Dots inside a name
// are fine: "a..b" passes, as only the whole names "." and ".." are refused.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

std::string ResultsPanel::pathOf(const std::string& name) const { return sys::joinPath(sys::CurDir(), name); }

void ResultsPanel::openSelected() {
    const int index = view_.selectedIndex();
    if (index < 0) return;
    const std::string name = view_.entry(index);
    std::string path = pathOf(name);
    const std::string host = sys::toHostPath(path);
    const std::optional<std::uint64_t> length = lengthOf(host);

    // Each match has its own dialogue, and the first one that answers Ended stops the opening
    // altogether.
    const std::string listPath = sys::joinPath(session_.programDir, common::kVirusListName);
    for (const common::VirusMatch match :
         common::virusListMatches(listPath, sys::lowerAscii(name), length, common::SizeItems::Checked))
        if (common::listMatchDialogue(match, path, session_.savedPath, view_) == common::Flow::Ended) return;

    if (common::hasZlEnding(path) &&
        common::riskDialogue(common::RiskClass::Zl, path, session_.savedPath, view_) == common::Flow::Ended)
        return;
    // The extension's class takes precedence; Runnable is used only when the extension gave None
    // and the file would still run.
    common::RiskClass risk = common::riskyExtension(path);
    const bool program = common::runsWhenOpened(host, name);
    if (risk == common::RiskClass::None && program) risk = common::RiskClass::Runnable;
    if (common::riskDialogue(risk, path, session_.savedPath, view_) == common::Flow::Ended) return;

    // A missing file, a folder and an empty file all count as 0 here. The length is read afresh
    // because the file may have changed while the dialogues were open.
    if (lengthOf(host).value_or(0) == 0) {
        view_.message(t::kZeroSize);
        view_.troubleWindow();
        return;
    }
    // A program that came in a posting is never opened: the desktop would run a script or start a
    // launcher it is handed, as Windows would a program. The last word says so, not that it loads.
    if (program) {
        view_.message(t::kProgramNotOpened);
        return;
    }
    view_.message(t::kAboutToOpen);
    view_.openDocument(fixPictureName(index, path));
}

// The first bytes decide, not the name, and the extension is appended rather than replaced: a GIF
// called "a.jpg" is to become "a.jpg.gif". When nothing needs changing or the rename fails, the
// old path comes back, so the caller can open the result either way.
std::string ResultsPanel::fixPictureName(int index, const std::string& path) {
    const std::string tail = lastFourLowered(path);
    const char* extension = nullptr;
    switch (pictureStart(sys::toHostPath(path))) {
    case PictureStart::Gif:
        if (tail != ".gif") extension = ".gif";
        break;
    case PictureStart::Jpeg:
        if (tail != "jpeg" && tail != ".jpg") extension = ".jpg";
        break;
    case PictureStart::None: break;
    }
    if (!extension) return path;
    // Never over an existing picture: the "-a" rule finds a free name for this one.
    const std::string name = view_.entry(index);
    const std::string hostFolder = sys::toHostPath(sys::CurDir());
    const std::optional<std::string> renamed = renameToFreeName(hostFolder, name, name + extension);
    if (!renamed) return path;
    view_.setEntry(index, *renamed);
    return pathOf(*renamed);
}

void ResultsPanel::renameSelected() {
    const int index = view_.selectedIndex();
    if (index < 0) return;
    const std::string name = view_.entry(index);
    const std::optional<std::string> answer =
        view_.input(t::kRenamePrompt + name, t::kRenameTitle + name, name);
    // Cancelling and confirming an empty box both leave the file as it is.
    if (!answer || answer->empty()) return;
    if (!isPlainFileName(*answer)) {
        view_.message("   " + *answer + t::kNotPlainName);
        return;
    }
    rt::err().clear();
    if (!rt::name(pathOf(name), pathOf(*answer))) {
        view_.message(failureReason());
        return;
    }
    view_.setEntry(index, *answer);
}

void ResultsPanel::eraseSelected() {
    const int index = view_.selectedIndex();
    if (index < 0) {
        view_.message(t::kNothingToErase);
        return;
    }
    const std::string name = view_.entry(index);
    if (!view_.askCarefully(t::kAskErase + name + "?")) return;
    // A value here is the reason for a failure; the entry then stays in the list, as its file was
    // not removed.
    if (const std::optional<std::string> reason = view_.removeFile(pathOf(name))) {
        view_.message(pathOf(name) + common::warning_texts::kNotDeleted + *reason);
        return;
    }
    view_.removeEntry(index);
    // Counted after the removal, so erasing the last listed file turns the buttons off.
    if (view_.entryCount() == 0) view_.disableFileButtons();
}

void ResultsPanel::scanSelected() {
    const int index = view_.selectedIndex();
    if (index < 0) {
        view_.message(t::kNothingToScan);
        return;
    }
    scan(pathOf(view_.entry(index)));
}

void ResultsPanel::scanCurrentFile() {
    const std::string& dir = session_.currentDir;
    // Adds a backslash only where the folder lacks one: "c:\" stays as it is, "c:\mail" becomes
    // "c:\mail\".
    scan((!dir.empty() && dir.back() == '\\' ? dir : dir + "\\") + session_.currentName);
}

// Without an anti-virus program this only offers the chooser and returns; the file is not scanned
// afterwards, so the user has to ask again.
void ResultsPanel::scan(const std::string& file) {
    const std::string program = antivirusProgram(session_.programDir);
    if (program.empty()) {
        if (view_.askCarefully(t::kNoAntivirus, t::kNoAntivirusTitle)) view_.antivirusChooser();
        return;
    }
    const std::string failure = scanStartText(startAntivirus(program, file), program);
    if (!failure.empty()) view_.message(failure);
}

void ResultsPanel::help() {
    for (const char* text : {t::kHelp1, t::kHelp2, t::kHelp3, t::kHelp4}) view_.message(text);
}

} // namespace decoder
