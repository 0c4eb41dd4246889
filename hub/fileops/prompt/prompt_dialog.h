#pragma once
// The prompt dialog: the hub's one reusable prompt, for making a folder, renaming a file,
// folder or hyperlink and deleting files by pattern, with an on-screen keyboard that types into
// its input box. The main window's commands fill it in, hide themselves and show it modeless;
// every way it closes brings the main window back, re-listed.
#include "hub/fileops/prompt/prompt_dialog_design.h"
#include "hub/fileops/prompt/prompt_fields.h"
#include "hub/shell/design_props.h"
#include "hub/shell/window_drag.h"

#include "platform/forms/forms.h"

#include <string>

namespace hub {

class PromptDialog : public forms::Form, public DesignedForm {
    static const DesignTable& D();

    template <class T>
    T make(forms::Container* parent, const std::string& key) {
        return D().make<T>(parent, containerNamed(D().row(key).parent), key);
    }
    template <class T>
    T make(forms::Container* parent, const std::string& key, const typename T::Props& given) {
        return D().make<T>(parent, containerNamed(D().row(key).parent), key, given);
    }

public:
    PromptDialog();

    const DesignTable& design() const override { return D(); }
    forms::Container* containerNamed(const std::string& key) override;

    forms::PictureBox Picture7 = make<forms::PictureBox>(this, "Picture7");
    // The raised border, three pixels wide, and the two-tone rule under the title.
    forms::Line Line1{
        &Picture7, {0, 15, kPromptDialogWidth, 15}, {.BorderColor = forms::vbWhite, .BorderWidth = 3}};
    forms::Line Line2{
        &Picture7, {15, 0, 15, kPromptDialogHeight}, {.BorderColor = forms::vbWhite, .BorderWidth = 3}};
    forms::Line Line3{&Picture7,
                      {kPromptDialogWidth - 30, 0, kPromptDialogWidth - 30, kPromptDialogHeight},
                      {.BorderColor = 0x808080, .BorderWidth = 3}};
    forms::Line Line4{&Picture7,
                      {0, kPromptDialogHeight - 30, kPromptDialogWidth, kPromptDialogHeight - 30},
                      {.BorderColor = 0x808080, .BorderWidth = 3}};
    forms::Line Line5{&Picture7, {120, 540, kPromptDialogWidth - 120, 540}, {.BorderColor = 0x808080}};
    forms::Line Line6{&Picture7, {120, 555, kPromptDialogWidth - 120, 555}, {.BorderColor = forms::vbWhite}};

    forms::Label Label29 = make<forms::Label>(&Picture7, "Label29");
    forms::Label Label32 = make<forms::Label>(&Picture7, "Label32");
    forms::TextBox Text3 = make<forms::TextBox>(&Picture7, "Text3");
    forms::Label Label33 = make<forms::Label>(&Picture7, "Label33");
    forms::TextBox Text2 = make<forms::TextBox>(&Picture7, "Text2");
    forms::CommandButton Command43 = make<forms::CommandButton>(&Picture7, "Command43");
    forms::CommandButton Command58 = make<forms::CommandButton>(&Picture7, "Command58");
    forms::CheckBox Check1 = make<forms::CheckBox>(&Picture7, "Check1");
    forms::OptionButton Option1 = make<forms::OptionButton>(&Picture7, "Option1");
    forms::OptionButton Option2 = make<forms::OptionButton>(&Picture7, "Option2");
    forms::OptionButton Option3 = make<forms::OptionButton>(&Picture7, "Option3");
    forms::Label Label2 = make<forms::Label>(&Picture7, "Label2");
    forms::Label Label6 = make<forms::Label>(&Picture7, "Label6");
    forms::Label Label4 = make<forms::Label>(&Picture7, "Label4");
    forms::Label Label5 = make<forms::Label>(&Picture7, "Label5");
    DesignedArray<forms::CommandButton> letter{*this, "letter"};
    // ---- The skin panel and its picture picker (prompt_dialog_skin.cpp)
    forms::PictureBox Picture1 = make<forms::PictureBox>(&Picture7, "Picture1");
    forms::Label lad = make<forms::Label>(&Picture1, "lad");
    forms::Image Image1 = make<forms::Image>(&Picture1, "Image1");
    forms::Label Label7 = make<forms::Label>(&Picture1, "Label7");
    forms::TextBox Text1 = make<forms::TextBox>(&Picture1, "Text1");
    forms::CommandButton delthem = make<forms::CommandButton>(&Picture1, "delthem");
    forms::CommandButton deldont = make<forms::CommandButton>(&Picture1, "deldont");
    forms::CommandButton Command10 = make<forms::CommandButton>(&Picture1, "Command10");
    forms::CommandButton Command6 = make<forms::CommandButton>(&Picture1, "Command6");
    forms::CommandButton Command1 = make<forms::CommandButton>(&Picture1, "Command1");
    forms::CommandButton Command5 = make<forms::CommandButton>(&Picture1, "Command5");
    forms::Frame Frame1 = make<forms::Frame>(&Picture1, "Frame1");
    forms::Label Label8 = make<forms::Label>(&Frame1, "Label8");
    forms::DriveListBox Drive1 = make<forms::DriveListBox>(&Frame1, "Drive1", {});
    forms::DirListBox Dir1 = make<forms::DirListBox>(&Frame1, "Dir1", {});
    forms::FileListBox File1 = make<forms::FileListBox>(&Frame1, "File1", {.Pattern = kSkinPattern});
    forms::CommandButton Command3 = make<forms::CommandButton>(&Frame1, "Command3");
    forms::CommandButton Command4 = make<forms::CommandButton>(&Frame1, "Command4");

    int hoveredKey = 0; // the highlighted key, 0 for none

    // ---- The prompt
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Command43_Click();
    void Command58_Click();
    void Text2_Change();
    void Picture7_Paint();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    // What the delete prompt offers: the rows shown selected and the answer that names them,
    // whole (the option shows it cut to fit).
    prompt::DeleteFields deleteOffer;
    // The hyperlink file a caption rename rewrites: the selection when the prompt opened.
    std::string renamedHyperlink;

    // ---- The on-screen keyboard
    void letter_Click(int Index);
    void letter_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void setlet();
    void clearlet();

    // ---- The skin panel
    void delthem_Click();
    void deldont_Click();
    void Command10_Click();
    void Command6_Click();
    void command1_Click();
    void command5_Click();
    void Picture1_Paint();
    // ---- The picture picker
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void file1_DblClick();
    void Command3_Click();
    void Command4_Click();

    // Names the window after the task the prompt is showing (its title line).
    void titleWindow();

private:
    WindowDrag drag_; // the background or the title held down
    void wireSkinPanel();
    // The picker took a file that does not load as a picture: "Save changes" keeps the old skin.
    bool pickedNoPicture_ = false;
    void closePrompt();                          // the main surface visible again, then unload
    void reportFailure(const std::string& path); // the failure's reason, naming the file
};

// The prompt, loaded fresh for every use.
inline forms::FormRef<PromptDialog> promptDialog;

} // namespace hub
