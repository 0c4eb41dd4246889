// The search window's set-up panel: the type boxes, the typed pattern and the start folder.
#include "hub/search/winseek.h"

#include "platform/forms/disk_entries.h"

namespace hub {

WinSeekForm::WinSeekForm()
    : forms::Form({.Width = 9810,
                   .Height = 3345,
                   .BorderStyle = forms::vbFixedSingle,
                   .MinButton = false,
                   .MaxButton = false,
                   .StartUpPosition = forms::vbStartUpScreen}) {
    for (int i = 1; i <= kSearchGroupCount; ++i) Check8[i].Caption(searchGroups()[i - 1].caption);
    on(Load, &WinSeekForm::Form_Load);
    on(QueryUnload, &WinSeekForm::Form_QueryUnload);
    on(Check8, &forms::Control::Click, &WinSeekForm::check8_Click);
    on(txtSearchSpec.Change, &WinSeekForm::txtSearchSpec_Change);
    on(txtSearchSpec.GotFocus, &WinSeekForm::txtSearchSpec_GotFocus);
    on(drvList.Change, &WinSeekForm::DrvList_Change);
    on(dirList.Click, &WinSeekForm::dirList_Click);
    on(dirList.LostFocus, &WinSeekForm::DirList_LostFocus);
    on(dirList.Change, &WinSeekForm::DirList_Change);
    on(cmdSearch.Click, &WinSeekForm::cmdSearch_Click);
    on(cmdExit.Click, &WinSeekForm::cmdExit_Click);
    on(lstfoundfiles.DblClick, &WinSeekForm::lstFoundFiles_DblClick);
}

void WinSeekForm::Form_Load() {
    (void)dirList.Path(drvList.Drive().substr(0, 1) + ":\\");
    for (forms::PictureBox* panel : {&Picture1, &Picture2}) {
        panel->Move(0, 0, ScaleWidth());
        panel->BackColor(BackColor());
    }
    for (forms::Label* label : {&lblCount, &lblCriteria, &lblfound}) label->BackColor(BackColor());
}

std::string WinSeekForm::pattern() {
    SearchChoice choice;
    for (int i = 1; i <= kSearchGroupCount + 1; ++i)
        choice.checked[i - 1] = Check8[i].Value() == forms::vbChecked;
    choice.typed = txtSearchSpec.Text();
    return searchPattern(choice);
}

// "&Begin" can be pressed once there is a pattern to search for, and not while a search runs.
void WinSeekForm::allowBegin() { cmdSearch.Enabled(!searching_ && !pattern().empty()); }

void WinSeekForm::check8_Click(int Index) {
    if (Index == kSearchGroupCount + 1) {
        txtSearchSpec.Visible(true);
        Label3.Visible(true);
        Label6.Visible(true);
        txtSearchSpec.SetFocus();
    }
    allowBegin();
}

void WinSeekForm::txtSearchSpec_Change() { allowBegin(); }

void WinSeekForm::txtSearchSpec_GotFocus() {
    txtSearchSpec.SelStart(0);
    txtSearchSpec.SelLength(int(txtSearchSpec.Text().size()));
}

void WinSeekForm::DrvList_Change() {
    const std::string drive = drvList.Drive().substr(0, 2);
    if (!drive.empty() && forms::driveReady(drive[0]) && dirList.Path(drive)) return;
    // A drive that does not answer: the box quietly goes back to the folder's drive.
    (void)drvList.Drive(dirList.Path().substr(0, 1));
}

void WinSeekForm::dirList_Click() {
    const int index = dirList.ListIndex();
    if (index != -1) (void)dirList.Path(dirList.List(index));
}

void WinSeekForm::DirList_LostFocus() { dirList_Click(); }

void WinSeekForm::DirList_Change() { (void)filList.Path(dirList.Path()); }

void WinSeekForm::cmdExit_Click() {
    if (searching_) {
        searchFlag = 0;
        return;
    }
    (void)forms::Unload(*this);
}

void WinSeekForm::Form_QueryUnload(int& Cancel, int) {
    if (!searching_) return;
    // The walk still runs inside "&Begin": closing waits until it has unwound.
    searchFlag = 0;
    closeAsked_ = true;
    Cancel = 1;
}

} // namespace hub
