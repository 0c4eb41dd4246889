// The search window's set-up panel: the type boxes, the typed pattern and the start folder.
#include "hub/search/search_window.h"

#include "platform/forms/disk_entries.h"

namespace hub {

SearchWindow::SearchWindow()
    : forms::Form({.Width = 9810,
                   .Height = 3345,
                   .BorderStyle = forms::vbFixedSingle,
                   .MinButton = false,
                   .MaxButton = false,
                   .StartUpPosition = forms::vbStartUpScreen}) {
    // The boxes are numbered from 1 and the groups from 0, so box 1 takes the caption of group 0.
    // The box after the last group keeps its designed caption, "Type in..".
    for (int i = 1; i <= kSearchGroupCount; ++i) Check8[i].Caption(searchGroups()[i - 1].caption);
    on(Load, &SearchWindow::Form_Load);
    on(QueryUnload, &SearchWindow::Form_QueryUnload);
    on(Check8, &forms::Control::Click, &SearchWindow::check8_Click);
    on(txtSearchSpec.Change, &SearchWindow::txtSearchSpec_Change);
    on(txtSearchSpec.GotFocus, &SearchWindow::txtSearchSpec_GotFocus);
    on(drvList.Change, &SearchWindow::DrvList_Change);
    on(dirList.Click, &SearchWindow::dirList_Click);
    on(dirList.LostFocus, &SearchWindow::DirList_LostFocus);
    on(dirList.Change, &SearchWindow::DirList_Change);
    on(cmdSearch.Click, &SearchWindow::cmdSearch_Click);
    on(cmdExit.Click, &SearchWindow::cmdExit_Click);
    on(lstfoundfiles.DblClick, &SearchWindow::lstFoundFiles_DblClick);
}

void SearchWindow::Form_Load() {
    (void)dirList.Path(drvList.Drive().substr(0, 1) + ":\\");
    // Both panels lie on the same spot at full width; search() switches between them by
    // visibility.
    for (forms::PictureBox* panel : {&Picture1, &Picture2}) {
        panel->Move(0, 0, ScaleWidth());
        panel->BackColor(BackColor());
    }
    for (forms::Label* label : {&lblCount, &lblCriteria, &lblfound}) label->BackColor(BackColor());
}

std::string SearchWindow::pattern() {
    SearchChoice choice;
    // Runs one past the groups to take in the "Type in.." box; box 1 fills checked[0].
    for (int i = 1; i <= kSearchGroupCount + 1; ++i)
        choice.checked[i - 1] = Check8[i].Value() == forms::vbChecked;
    choice.typed = txtSearchSpec.Text();
    return searchPattern(choice);
}

// "&Begin" can be pressed once there is a pattern to search for, and not while a search runs.
void SearchWindow::allowBegin() { cmdSearch.Enabled(!searching_ && !pattern().empty()); }

void SearchWindow::check8_Click(int Index) {
    // The last box reveals the typed-pattern fields. Nothing here hides them again when it is
    // cleared.
    if (Index == kSearchGroupCount + 1) {
        txtSearchSpec.Visible(true);
        Label3.Visible(true);
        Label6.Visible(true);
        txtSearchSpec.SetFocus();
    }
    allowBegin();
}

void SearchWindow::txtSearchSpec_Change() { allowBegin(); }

void SearchWindow::txtSearchSpec_GotFocus() {
    txtSearchSpec.SelStart(0);
    txtSearchSpec.SelLength(int(txtSearchSpec.Text().size()));
}

void SearchWindow::DrvList_Change() {
    // Keeps just the letter and colon: "c: [DATA]" gives "c:".
    const std::string drive = drvList.Drive().substr(0, 2);
    // The tests run in this order: drive[0] needs a non-empty text, and the folder box is moved
    // only once the drive is ready.
    if (!drive.empty() && forms::driveReady(drive[0]) && dirList.Path(drive)) return;
    // A drive that does not answer: the box quietly goes back to the folder's drive.
    (void)drvList.Drive(dirList.Path().substr(0, 1));
}

void SearchWindow::dirList_Click() {
    // -1 means no row is highlighted, so there is nothing to open.
    const int index = dirList.ListIndex();
    if (index != -1) (void)dirList.Path(dirList.List(index));
}

// Leaving the box opens a folder that is still highlighted, just as a click does.
void SearchWindow::DirList_LostFocus() { dirList_Click(); }

void SearchWindow::DirList_Change() { (void)filList.Path(dirList.Path()); }

void SearchWindow::cmdExit_Click() {
    // During a search this button only clears the flag. The click arrives inside the DoEvents of
    // search()'s letMessagesThrough, which then sees 0 and returns false to the walk.
    if (searching_) {
        searchFlag = 0;
        return;
    }
    (void)forms::Unload(*this);
}

void SearchWindow::Form_QueryUnload(int& Cancel, int) {
    if (!searching_) return;
    // The walk still runs inside "&Begin": closing waits until it has unwound.
    searchFlag = 0;
    // Once the walk has returned, search() finds this set and unloads the window itself;
    // searching_ is false by then, so this handler no longer cancels.
    closeAsked_ = true;
    Cancel = 1;
}

} // namespace hub
