// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The search window: the set-up panel chooses the file types and the start folder,
// "&Begin" walks the tree and lists every matching file; the results panel then opens a found
// file ("File Search") or writes a hyperlink file for every row left ("Auto-add Hyperlinks").
// The pattern and the walk are plain logic in hub/fileops/file_search.
#include "hub/fileops/file_search.h"

#include "platform/forms/forms.h"

#include <string>

namespace hub {

inline constexpr const char* kFileSearchCaption = "File Search";
inline constexpr const char* kAutoHyperlinksCaption = "Auto-add Hyperlinks";

class SearchWindow : public forms::Form {
public:
    SearchWindow();

    // ---- The set-up panel
    forms::PictureBox Picture1{this, {0, 0, 9810, 3345}, {.BorderStyle = 0}};
    forms::Label lblCriteria{&Picture1, {120, 60, 3600, 255}, {.Caption = "Extensions"}};
    forms::Frame Frame1{&Picture1, {120, 300, 3720, 2895}, {}};
    forms::ControlArray<forms::CheckBox> Check8{&Frame1, {
        {1, {120, 240, 1680, 285}, {}},
        {2, {120, 540, 1680, 285}, {}},
        {3, {120, 840, 1680, 285}, {}},
        {4, {1860, 240, 1740, 285}, {}},
        {5, {1860, 540, 1740, 285}, {}},
        {6, {1860, 840, 1740, 285}, {}},
        {7, {120, 1200, 1680, 285}, {.Caption = "Type in.."}},
    }};
    forms::Label Label3{&Frame1, {120, 1560, 3480, 255}, {.Caption = "Type in file name or type", .Visible = false}};
    forms::TextBox txtSearchSpec{&Frame1, {120, 1830, 3480, 315}, {.Visible = false}};
    forms::Label Label6{&Frame1, {120, 2220, 3480, 255}, {.Caption = "Example *.bmp;*.bmx", .Visible = false}};
    forms::Label Label1{&Picture1, {3960, 60, 3360, 435}, {.Caption = "Begin searching sub-directories starting from...", .WordWrap = true}};
    forms::DriveListBox drvList{&Picture1, {3960, 480, 3360, 315}, {}};
    forms::DirListBox dirList{&Picture1, {3960, 840, 3360, 1875}, {}};
    forms::FileListBox filList{&Picture1, {3960, 2760, 3240, 255}, {.Visible = false}};
    forms::Label Label4{&Picture1, {3960, 2790, 1680, 255}, {.Caption = "Create Hyperlinks in:"}};
    forms::Label Label5{&Picture1, {3960, 3045, 5700, 255}, {}};

    // ---- The results panel
    forms::PictureBox Picture2{this, {0, 0, 9810, 3345}, {.BorderStyle = 0, .Visible = false}};
    forms::ListBox lstfoundfiles{&Picture2, {120, 120, 7080, 2535}, {}};
    forms::Label lblfound{&Picture2, {120, 2760, 1095, 255}, {.Caption = "&Files total:"}};
    forms::Label lblCount{&Picture2, {1215, 2760, 1200, 255}, {.Caption = "0"}};
    forms::Label Label2{&Picture2, {2520, 2760, 4680, 495}, {.Caption = "Double click item to remove from list after search is done.", .WordWrap = true}};

    // ---- The buttons, over both panels
    forms::CommandButton cmdSearch{this, {7440, 360, 2175, 375}, {.Caption = "&Begin", .Default = true, .Enabled = false}};
    forms::CommandButton cmdExit{this, {7440, 840, 2175, 375}, {.Caption = "E&xit", .Cancel = true}}; // Escape presses it

    int searchFlag = 0; // -1 while a search may go on; "Cancel" sets it to 0
    std::size_t foundCapacity = kListCapacity; // rows the found list can hold

    void Form_Load();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void check8_Click(int Index);
    void txtSearchSpec_Change();
    void txtSearchSpec_GotFocus();
    void DrvList_Change();
    void dirList_Click();
    void DirList_LostFocus();
    void DirList_Change();
    void cmdSearch_Click();
    void cmdExit_Click();
    void lstFoundFiles_DblClick();

private:
    bool hyperlinkMode() const { return Caption() == kAutoHyperlinksCaption; }
    std::string pattern();
    void allowBegin();
    void search(const std::string& pattern);
    void addHyperlinks();
    bool searching_ = false;
    bool closeAsked_ = false; // the close box was pressed during a search
};

// One window for each opening.
inline forms::FormRef<SearchWindow> searchWindow;

} // namespace hub
