#pragma once
// The setup wizard: check boxes and options that write the hub's behaviour settings the
// moment they are clicked, the anti-virus page that picks the program the virus scan runs, and
// the two Appearance options that hand over to the colour and skin panels. It writes no file:
// the settings reach disk when the main window closes.
#include "platform/forms/forms.h"

#include <string>

namespace hub {

class SetupWizard : public forms::Form {
public:
    SetupWizard();

    forms::Image Image1;                      // the picture on the left
    forms::ControlArray<forms::Label> Label4; // the title (0) and its dark blue shadow (1)
    forms::CheckBox Check1, Check6, Check3, Check4, Check5;
    forms::Label Label5; // the note under Check5
    forms::CheckBox Check2;
    forms::Frame Frame1; // "Startup directory"
    forms::ControlArray<forms::OptionButton> Option6;
    forms::ControlArray<forms::OptionButton> Option4;
    forms::Frame Frame2; // "Appearance"
    forms::ControlArray<forms::OptionButton> Option3;
    forms::CommandButton Command15;
    // ---- The anti-virus page
    forms::PictureBox Picture2;
    forms::Label Label3;
    forms::DriveListBox Drive1;
    forms::DirListBox Dir1;
    forms::FileListBox File1;
    forms::CommandButton Command12, Command13;

    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Check5_Click();
    void Check6_Click();
    void Option6_Click(int Index);
    void option4_Click(int Index);
    void Option3_Click(int Index);
    void Command15_Click();
    void Drive1_Change();
    void Dir1_Click();
    void Dir1_Change();
    void File1_Click();
    void file1_DblClick();
    void Command12_Click();
    void Command13_Click();

private:
    void titles(const std::string& caption);
};

// A fresh wizard for every opening.
inline forms::FormRef<SetupWizard> setupWizard;

// The anti-virus page's instructions.
inline constexpr const char* kAntivirusPageText =
    "    Change to the directory where your anti-virus software is located, and then select the program and "
    "click the SELECT button. You can then load any file into that program from this program by selecting "
    "it, "
    "then pressing the F12 key on your keyboard or clicking the File menu at the top of the program. If you "
    "don't know the sender of a ZIP file you want to open, it is advisable to scan it first before virus "
    "before "
    "running its contents.";

} // namespace hub
