// The merge panel's buttons: the text merge (with the small decoder after it), the yEnc merge and
// the batch merge, the binary merge, deleting the listed files, clearing, the explanations and
// hiding. The merging itself is common/part_merge; these handlers feed it the merge list.
#include "common/part_merge/file_splitter.h"
#include "common/part_merge/text_merge.h"
#include "common/part_merge/yenc_merge.h"
#include "hub/fileops/copy_engine.h"
#include "hub/fileops/merge_texts.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/program_starts.h"
#include "platform/forms/panel_cancel.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/host_paths.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/path_join.h"

#include <chrono>
#include <sys/stat.h>

namespace hub {
namespace {

constexpr const char* kMergedName = "merged.txt";

// A file of the shown folder as the merges read and write it.
std::string hostPathHere(const std::string& name) {
    std::string host;
    return rt::hostPathOf(sys::joinPath(sys::CurDir(), name), host) ? host : std::string{};
}

// Where an output of the shown folder goes: a file there whose name differs only in case is
// that file only on a drive that does not tell case apart.
std::string outputHostHere(const std::string& name) {
    FolderPair here;
    const std::string folder = withBackslash(sys::CurDir());
    here.set(folder, folder);
    return here.destination(name);
}

std::vector<part_merge::ListedFile> listedFiles(forms::ListBox& list) {
    std::vector<part_merge::ListedFile> files;
    for (int i = 0; i < list.ListCount(); ++i) files.push_back({list.List(i), hostPathHere(list.List(i))});
    return files;
}

// The busy pointer for the length of a merge.
struct Hourglass {
    Hourglass() { forms::Screen::MousePointer(forms::vbHourglass); }
    ~Hourglass() { forms::Screen::MousePointer(forms::vbDefault); }
};

// Repaints the progress text no oftener than a display shows it.
class ProgressLabel {
public:
    explicit ProgressLabel(MainWindow& f) : f_(f) {}
    void show(std::int64_t position, int fileNumber) {
        const auto now = std::chrono::steady_clock::now();
        if (shown_ && now - last_ < std::chrono::milliseconds(16)) return;
        shown_ = true;
        last_ = now;
        f_.Label8.Caption(part_merge::progressText(position, fileNumber));
        f_.Frame1.Refresh();
    }

private:
    MainWindow& f_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_;
};

// Whether the output may go to `host`: yes when nothing is there, else when the user agrees to
// replace what is, asked as the copy engine asks, by the name the file there has.
bool replaceAsked(const std::string& host, std::int64_t newLength) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0) return true;
    const std::string there = sys::toWindowsPath(host);
    const std::string question =
        overwriteQuestion(there, factsOf(there), {.size = newLength, .modified = rt::now()});
    return forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) ==
           forms::vbYes;
}

void clearScratchLists(MainWindow& f) {
    f.List4.Clear();
    f.List7.Clear();
    f.List8.Clear();
    f.List9.Clear();
}

} // namespace

void MainWindow::Command7_Click(int Index) {
    if (List4.ListCount() < 2) {
        forms::MsgBox(kNotEnoughToMerge);
        return;
    }
    part_merge::Outcome merged;
    {
        Hourglass busy;
        merged = part_merge::mergeText(listedFiles(List4), outputHostHere(kMergedName), kMergedName);
    }
    if (!merged.ok()) {
        forms::MsgBox(stopText(merged, kMergedName));
        return;
    }
    if (Index == 0) {
        forms::MsgBox("   merged.txt is done.", forms::vbOKOnly, "Uncompressed");
    } else {
        txtOpenSave.Text(kMergedName);
        startHere(smallDecoderStart(state().homeDir, "*", sys::joinPath(sys::CurDir(), kMergedName)));
    }
    clearScratchLists(*this);
    Command12_Click();
}

bool MainWindow::mergeYencList() {
    part_merge::YencMergeResult merged;
    {
        Hourglass busy;
        ProgressLabel label(*this);
        part_merge::YencMergeHooks hooks;
        hooks.progress = [&](const part_merge::MergeStep& step) { label.show(step.position, step.part); };
        merged =
            part_merge::mergeYencParts(listedFiles(List4), outputHostHere(kMergedName), kMergedName, hooks);
        if (merged.lastProgress)
            Label8.Caption(part_merge::progressText(merged.lastProgress->first, merged.lastProgress->second));
    }
    if (!merged.outcome.ok()) {
        forms::MsgBox(stopText(merged.outcome, kMergedName));
        return false;
    }
    clearScratchLists(*this);
    // A damaged posting is still worth decoding, but never passes for a clean one.
    if (merged.damaged()) forms::MsgBox(part_merge::damageText(merged, kMergedName));
    const std::string path = sys::joinPath(sys::CurDir(), kMergedName);
    startHere({state().homeDir + "\\" + kSmallDecoder + ".exe", {"*" + path}});
    return true;
}

void MainWindow::Command14_Click() { (void)mergeYencList(); }

void MainWindow::Command18_Click() {
    const double groupSize = rt::val(Text3.Text());
    const int names = List37.ListCount();
    int counter = 0;
    for (int i = 0; i < names; ++i) {
        List4.AddItem(List37.List(i));
        if (++counter != groupSize) continue;
        // A group that cannot be merged stops the batch; its names stay on the merge list.
        if (!mergeYencList()) return;
        List4.Clear();
        counter = 0;
        forms::MsgBox("done");
    }
}

void MainWindow::command8_Click() {
    const std::vector<part_merge::ListedFile> files = listedFiles(List4);
    if (files.size() < 2) {
        forms::MsgBox(kNotEnoughToMerge);
        return;
    }
    part_merge::JoinPlan plan;
    {
        Hourglass busy;
        plan = part_merge::planJoin(files);
    }
    if (!plan.outcome.ok()) {
        forms::MsgBox(stopText(plan.outcome, plan.outputName));
        return;
    }
    const std::string outputHost = outputHostHere(plan.outputName);
    if (!outputHost.empty() && !replaceAsked(outputHost, plan.length)) return;
    part_merge::Outcome joined;
    {
        Hourglass busy;
        joined = part_merge::joinFiles(plan.files, plan.mode, outputHost, plan.outputName);
    }
    forms::MsgBox(joined.ok() ? "   Done." : stopText(joined, plan.outputName));
}

void MainWindow::Command9_Click() {
    if (List4.ListCount() == 0) return;
    for (int i = 0; i < List4.ListCount(); ++i)
        (void)rt::removeFile(
            sys::joinPath(sys::CurDir(), List4.List(i))); // one that will not go is passed over
    List4.Clear();
    Command12_Click();
}

void MainWindow::Command10_Click() {
    clearScratchLists(*this);
    List37.Clear();
    Command12_Click();
}

void MainWindow::Command11_Click() {
    for (const char* explanation : kMergeExplanations) forms::MsgBox(explanation);
}

void MainWindow::Command12_Click() {
    Picture20.Visible(false);
    Frame1.Visible(false);
}

void MainWindow::wireMergeEvents() {
    on(Command7, &forms::CommandButton::Click, &MainWindow::Command7_Click);
    on(Command8.Click, &MainWindow::command8_Click);
    on(Command9.Click, &MainWindow::Command9_Click);
    on(Command10.Click, &MainWindow::Command10_Click);
    on(Command11.Click, &MainWindow::Command11_Click);
    on(Command12.Click, &MainWindow::Command12_Click);
    on(Command14.Click, &MainWindow::Command14_Click);
    on(Command18.Click, &MainWindow::Command18_Click);
    forms::SetPanelCancel(Frame1, Command12); // Escape hides the panel, as its Hide button does
}

} // namespace hub
