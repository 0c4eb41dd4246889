// The merge page's handlers: the chosen-files list, its folder and drive boxes, Cancel, the help
// texts, and the two mergers with their progress on the lists window and the hand-over of
// merged.txt to the launcher. The merging itself is common/part_merge.
#include "decoder/books/favourite_lists_window.h"
#include "decoder/chooser/chooser_window.h"
#include "decoder/chooser/merge_texts.h"

#include "common/part_merge/stop_text.h"
#include "common/part_merge/text_merge.h"
#include "common/part_merge/yenc_merge.h"
#include "platform/forms/owner_modal.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/host_paths.h"

#include <chrono>

namespace decoder {

namespace t = merge_texts;

namespace {

// The busy pointer for the length of a merge.
struct Hourglass {
    // Tied to a scope, so the pointer goes back on every way out of the block, an exception
    // included. It returns to the default pointer, not to whichever one was set before.
    Hourglass() { forms::Screen::MousePointer(forms::vbHourglass); }
    ~Hourglass() { forms::Screen::MousePointer(forms::vbDefault); }
};

// Lets a step through no oftener than a display shows it; a new part always goes through.
class RepaintPace {
public:
    // Steps of one part at 0, 5 and 20 ms pass, fail and pass: the clock restarts only when a step
    // is let through, so a fast run of steps cannot hold back repainting for good.
    bool due(int part) {
        const auto now = std::chrono::steady_clock::now();
        if (part == part_ && now - last_ < std::chrono::milliseconds(16)) return false;
        part_ = part;
        last_ = now;
        return true;
    }

private:
    // No real part has this number, so the first step always passes and last_ is not relied on
    // before it is set.
    int part_ = -1;
    std::chrono::steady_clock::time_point last_;
};

// A path that cannot be translated becomes "", so the file keeps its place in the list and the
// merge sees an empty host path.
std::string hostPath(const std::string& windowsPath) {
    std::string host;
    return rt::hostPathOf(windowsPath, host) ? host : std::string{};
}

// Falls back to the device-unavailable text, so the message box is never blank just because no
// description was recorded.
std::string errorDescription() {
    const std::string& d = rt::err().description;
    return d.empty() ? rt::errorText(rt::ErrDeviceUnavailable) : d;
}

// What a merge that stopped tells the user on this page.
std::string pageStopText(const part_merge::Outcome& outcome) {
    switch (outcome.stop) {
    case part_merge::Stop::NotEnoughFiles: // no part numbered within the list
    case part_merge::Stop::Empty: return t::kNoContents;
    default: return part_merge::stopText(outcome, t::kMergedName);
    }
}

} // namespace

// A drive root already ends in a backslash: "C:\" stays as it is, while "C:\docs" becomes
// "C:\docs\". Callers can append a file name directly.
std::string ChooserWindow::mergeFolder() const {
    const std::string dir = Dir2.Path();
    return !dir.empty() && dir.back() == '\\' ? dir : dir + "\\";
}

// List7 holds bare names, which are joined here to the folder Dir2 shows now. This works only
// because Dir2_Change empties the list whenever the folder changes. List order is kept.
std::vector<part_merge::ListedFile> ChooserWindow::chosenFiles() const {
    const std::string folder = mergeFolder();
    std::vector<part_merge::ListedFile> files;
    for (int i = 0; i < List7.ListCount(); ++i)
        files.push_back({List7.List(i), hostPath(folder + List7.List(i))});
    return files;
}

// ---- The chosen list

void ChooserWindow::Command7_Click() {
    // ListIndex only tells whether an entry has the focus; what gets added is decided by the
    // Selected flags below. Duplicates are not looked for, so adding a file twice lists it twice.
    const int index = File2.ListIndex();
    if (index < 0 || File2.List(index).empty()) {
        forms::MsgBox(t::kSelectFirst);
        return;
    }
    for (int i = 0; i < File2.ListCount(); ++i)
        if (File2.Selected(i)) List7.AddItem(File2.List(i));
}

void ChooserWindow::command8_Click() { List7.Clear(); }

void ChooserWindow::Command12_Click() {
    for (const char* text : t::kHelp) forms::MsgBox(text);
}

// The peers are dealt with first and Unload comes last, so no member is touched after it.
void ChooserWindow::Command13_Click() {
    ChooserPeers& peers = *peers_;
    peers.clearLauncherChoice();
    peers.showLauncher();
    peers.wizardNextAsDefault();
    forms::Unload(*this);
}

void ChooserWindow::Dir2_Change() {
    (void)File2.Path(Dir2.Path());
    // The names belonged to the old folder; kept, they would be joined to the new one and point at
    // the wrong files.
    List7.Clear();
}

void ChooserWindow::Dir2_MouseDown() {
    const int index = Dir2.ListIndex();
    // Opens the pressed folder on a single click; an index of -1 means no entry is selected, and
    // the path stays.
    if (index != -1) (void)Dir2.Path(Dir2.List(index));
}

void ChooserWindow::Drive2_Change() {
    const std::string drive = Drive2.Drive();
    // Only the letter and colon are used, so any text after them in the drive box is dropped: "c:
    // [DATA]" gives "c:\".
    const std::string root = drive.substr(0, 2) + "\\";
    // Cleared so that a failure below cannot be explained with an older error's description.
    rt::err().clear();
    if (!Dir1.Path(root) || !Dir2.Path(root)) {
        forms::MsgBox(errorDescription());
        return;
    }
    (void)Drive1.Drive(drive);
}

// ---- The mergers

bool ChooserWindow::mergedHandedOver() {
    // Makes merged.txt the session's current file and offers it to the launcher. On false nothing
    // in the session has changed and the caller keeps the chooser open; on true the caller unloads
    // it.
    const std::string folder = mergeFolder();
    if (rt::fileLen(folder + t::kMergedName) <= 0) {
        forms::MsgBox(t::kNoContents);
        peers_->fileLabel("");
        return false;
    }
    session.currentDir = Dir2.Path();
    session.workDir = Dir2.Path();
    session.currentName = t::kMergedName;
    peers_->fileLabel(folder + t::kMergedName);
    peers_->offerFile(t::kMergedName, true);
    return true;
}

void ChooserWindow::Command9_Click() {
    const std::vector<part_merge::ListedFile> files = chosenFiles();
    // Two files are also the least the progress sum below can take, as it divides by size - 1.
    if (files.size() < 2) {
        forms::MsgBox(part_merge::kNotEnoughToMerge);
        return;
    }
    const std::string folder = mergeFolder();
    part_merge::Outcome merged;
    {
        Hourglass busy;
        FavouriteListsWindow& face = *favouriteListsWindow;
        face.showProgress(1);
        part_merge::TextMergeOptions options;
        options.cutLineEndBlanks = false;
        options.refuseEmpty = true;
        // With five files the bar goes 0, 0.25, 0.5, 0.75, 1 as each one starts.
        options.fileStarted = [&](std::size_t i) { face.wholeJob(double(i) / double(files.size() - 1)); };
        merged = part_merge::mergeText(files, hostPath(folder + t::kMergedName), t::kMergedName, options);
        face.closeProgress();
    }
    if (!merged.ok()) {
        forms::MsgBox(pageStopText(merged));
        // An empty result left the old merged.txt as it was: it is not offered.
        if (merged.stop == part_merge::Stop::Empty) peers_->fileLabel("");
        return;
    }
    if (mergedHandedOver()) forms::Unload(*this);
}

void ChooserWindow::Command10_Click() {
    const std::vector<part_merge::ListedFile> files = chosenFiles();
    if (files.size() < 2) {
        forms::MsgBox(part_merge::kNotEnoughToMerge);
        return;
    }
    const std::string folder = mergeFolder();
    part_merge::YencMergeResult merged;
    // Set by the first progress step and kept outside the block, because the code after the merge
    // must know whether the chooser was hidden. A merge that stops before any step leaves the page
    // in view.
    bool faceShown = false;
    {
        Hourglass busy;
        RepaintPace pace;
        part_merge::YencMergeHooks hooks;
        hooks.acceptGaps = [](const part_merge::PartGaps& gaps) {
            return forms::MsgBox(part_merge::gapsQuestion(gaps), forms::vbYesNo) == forms::vbYes;
        };
        hooks.progress = [&](const part_merge::MergeStep& step) {
            if (!faceShown) {
                // The chooser steps aside while the merge runs.
                faceShown = true;
                favouriteListsWindow->showProgress(2);
                WindowState(forms::vbMinimized);
                Hide();
            }
            if (!pace.due(step.part)) return;
            FavouriteListsWindow& face = *favouriteListsWindow;
            // Parts count from 1, so part 3 of 5 gives 2 / 4 = 0.5. Skipping part 1 also avoids
            // dividing by zero when there is only one part.
            if (step.part > 1) face.wholeJob(double(step.part - 1) / double(step.parts - 1));
            // A part of length 0 counts as complete rather than dividing by zero.
            face.currentPart(step.length > 0 ? double(step.position) / double(step.length) : 1.0);
        };
        merged = part_merge::mergeYencParts(files, hostPath(folder + t::kMergedName), t::kMergedName, hooks);
        if (faceShown) favouriteListsWindow->closeProgress();
    }
    const auto backToThePage = [&] {
        if (!faceShown) return;
        WindowState(forms::vbNormal);
        forms::ShowOverOwner(*this);
    };
    if (!merged.outcome.ok()) {
        // The page returns before the message, so the box does not appear over a hidden window.
        backToThePage();
        if (const std::string text = pageStopText(merged.outcome); !text.empty()) forms::MsgBox(text);
        return;
    }
    // A damaged posting is still handed over (it may be worth decoding), but never as a clean one.
    if (merged.damaged()) forms::MsgBox(part_merge::damageText(merged, t::kMergedName));
    if (!mergedHandedOver()) {
        backToThePage();
        return;
    }
    // Fetched before Unload, because the launcher is shown after it and peers_ should not be read
    // from an unloaded window.
    ChooserPeers& peers = *peers_;
    forms::Unload(*this);
    peers.showLauncher();
}

// Called from wireEvents during construction.
void ChooserWindow::wireMergePage() {
    on(Command7.Click, &ChooserWindow::Command7_Click);
    on(Command8.Click, &ChooserWindow::command8_Click);
    on(Command9.Click, &ChooserWindow::Command9_Click);
    on(Command10.Click, &ChooserWindow::Command10_Click);
    on(Command12.Click, &ChooserWindow::Command12_Click);
    on(Command13.Click, &ChooserWindow::Command13_Click);
    on(Dir2.Change, &ChooserWindow::Dir2_Change);
    on(Dir2.Click,
       &ChooserWindow::Dir2_MouseDown); // the toolkit selects the entry under the press, then clicks
    on(Drive2.Change, &ChooserWindow::Drive2_Change);
}

} // namespace decoder
