// The copy/move window's Copy, Move and the progress panel's Cancel: the window's side of the
// engine (hub/fileops/copy_engine.h): the progress panel, its messages, the questions and what
// happens once the job ends.
#include "hub/copmov/copy_move_window.h"

#include "hub/browser/navigation.h"
#include "hub/fileops/copy_engine.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window_access.h"

#include "platform/runtime/clock.h"
#include "platform/system/current_dir.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace hub {

namespace {

constexpr int kClosingPauseMs = 1000;
constexpr const char* kFoundNothing =
    "   Nothing was copied or moved: none of the chosen files was found where it was listed.";
constexpr std::int64_t kFrameMs = 16; // the panel repaints no faster than a display shows
// Messages go through this often while files are copied: a Cancel is seen within a tenth of a
// second, and the job spends next to nothing on the window.
constexpr std::int64_t kMessagesMs = 50;

class ProgressPanel : public EngineWindow {
public:
    explicit ProgressPanel(CopyMoveWindow& f) : f_(f) {}

    // The texts of the file about to be done; shown at once unless the panel was drawn less
    // than a frame ago, then at the next pause (a large file's texts are never left unshown).
    void showProgress(const ProgressTexts& t) override {
        if (f_.closing()) return;
        pending_ = t;
        if (progressPace_.due()) paint();
    }

    void showDone(const ProgressTexts& t) override {
        if (f_.closing()) return;
        pending_ = t;
        paint();
        f_.Refresh();
    }

    void letCancelThrough() override {
        if (f_.closing()) return;
        if (pending_ && progressPace_.due()) paint();
        if (cancelOff() || !messagesPace_.due()) return;
        forms::DoEvents();
    }

    bool closed() override { return f_.closing(); }

    OverwriteAnswer askOverwrite(const std::string& question) override {
        if (pending_) paint(); // the question is about the file the panel names
        switch (forms::MsgBox(question, forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton2)) {
        case forms::vbYes: return OverwriteAnswer::Yes;
        case forms::vbNo: return OverwriteAnswer::No;
        default: return OverwriteAnswer::Cancel;
        }
    }

    bool goOnAfterFailure(const std::string& systemText, const std::string& concerned,
                          const std::string& item, const std::string& cause) override {
        if (pending_) paint(); // the panel names the file that failed and the count reached
        forms::MsgBox(systemText + ": " + concerned, forms::vbOKOnly);
        return forms::MsgBox(errorQuestion(item, cause),
                             forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) == forms::vbYes;
    }

    WalkHooks walkHooks() override {
        // Messages go through at the first folder and then once a frame: each pass repaints
        // the window, which at every folder would cost more than the walk itself, while a
        // Cancel is still seen within a frame.
        walkPace_ = rt::Pacer(kFrameMs);
        return {.letMessagesThrough =
                    [this] {
                        if (walkPace_.due()) forms::DoEvents();
                        return !f_.closing();
                    },
                .listFull =
                    [] {
                        forms::MsgBox("You've filled the listbox. Search being abandoned...",
                                      forms::vbOKOnly);
                    }};
    }

private:
    void paint() {
        const ProgressTexts t = *pending_;
        pending_.reset();
        if (!f_.frame1.Visible()) {
            f_.showColourControls(false); // the panel shows the progress alone
            f_.frame1.Visible(true);
            f_.frame1.ZOrder(0); // over the lists and buttons of the window
        }
        f_.Frame2.Visible(true);
        f_.Label4.Caption(t.file);
        f_.Label5.Caption(t.folder);
        f_.Label8.Caption(t.done);
        f_.Label9.Caption(t.remaining);
        f_.Picture3.Left(t.barLeft);
        // With Cancel turned off no messages go through: the panel repaints itself.
        if (cancelOff()) f_.Refresh();
    }

    // "Disable Cancel button…": checked during a job, it takes effect at once.
    bool cancelOff() const { return f_.Check1.Value() == forms::vbChecked; }

    CopyMoveWindow& f_;
    std::optional<ProgressTexts> pending_;
    rt::Pacer progressPace_{kFrameMs};
    rt::Pacer messagesPace_{kMessagesMs};
    rt::Pacer walkPace_{kFrameMs};
};

} // namespace

void CopyMoveWindow::command1_Click() { runJob(FileWork::Copy); }

void CopyMoveWindow::Command2_Click() { runJob(FileWork::Move); }

void CopyMoveWindow::command5_Click() { (void)forms::Unload(*this); }

void CopyMoveWindow::runJob(FileWork work) {
    // One job a window, and only on a job the first paint has wholly prepared.
    if (jobStarted_ || !prepared) return;
    // A job that would put files onto themselves or a folder into itself is refused before
    // anything moves; the window stays for another destination.
    if (const std::string refusal = jobRefusal(job, Dir2.Path(), Label1.Caption()); !refusal.empty()) {
        forms::MsgBox(refusal, forms::vbOKOnly);
        return;
    }
    jobStarted_ = true;
    Height(kCopyMoveShortHeight);
    savddir();
    (work == FileWork::Move ? Option2 : Option1).Value(true);
    copyDone = 0;
    ProgressPanel panel(*this);
    CopyEngine engine(job, work, Dir2.Path(), Label1.Caption(), panel, *lister);
    const JobEnd end = engine.run();
    copyDone = engine.copyDone();
    // A job that met no file at all (its items gone, or none chosen) says so instead of closing
    // as if it had worked.
    const bool folderItems = std::any_of(job.items.begin(), job.items.end(), [](const std::string& item) {
        return !item.empty() && item[0] == '\\';
    });
    // What the job met and left where it is is named, each entry with its reason.
    if (!engine.leftOut().empty() && !closing_)
        forms::MsgBox(leftOutText(work, engine.leftOut()), forms::vbOKOnly | forms::vbExclamation);
    else if (end == JobEnd::Finished && copyDone == 0 && !folderItems && !closing_)
        forms::MsgBox(kFoundNothing, forms::vbOKOnly | forms::vbExclamation);
    if (work == FileWork::Move) {
        if (end == JobEnd::Finished) engine.removeEmptiedFolders();
        relistMainWindow();
        state().refreshOnActivate = 1;
    }
    if (end == JobEnd::Finished && !closing_) {
        if (work == FileWork::Copy) Picture3.Left(Picture2.Width());
        forms::Wait(kClosingPauseMs, forms::WaitMode::LetEventsRun);
    }
    if (!closing_) (void)forms::Unload(*this);
}

} // namespace hub
