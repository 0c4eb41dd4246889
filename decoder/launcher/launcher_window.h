#pragma once
// The decoder program's launcher window: the black option panel with its six options,
// path label, picture buttons and running dots; the results panel and the create wizard's page
// that later work fills; the menu bar. Its Load is the program's start-up.
#include "decoder/launcher/command_line.h"
#include "decoder/launcher/launcher_design.h"
#include "decoder/launcher/program.h"

#include "common/star_field.h"
#include "platform/forms/forms.h"

#include <map>
#include <memory>
#include <string>

namespace decoder {

class LauncherWindow : public forms::Form {
    static const Design& D() { return launcherDesign(); }

public:
    LauncherWindow();
    ~LauncherWindow() override;

    Session& session;

    // ---- On the window
    forms::Line Line1 = D().make<forms::Line>(this, "Line1");
    forms::Line Line2 = D().make<forms::Line>(this, "Line2");
    forms::Shape Shape1 = D().make<forms::Shape>(this, "Shape1");
    forms::Shape Shape2 = D().make<forms::Shape>(this, "Shape2");
    forms::Label Label5 = D().make<forms::Label>(this, "Label5");
    forms::Label Label12 = D().make<forms::Label>(this, "Label12");
    forms::Label Label13 = D().make<forms::Label>(this, "Label13");
    forms::CommandButton cmdStopUnzip =
        D().make<forms::CommandButton>(this, "cmdStopUnzip"); // an extraction's Cancel
    forms::TextBox Text1 = D().make<forms::TextBox>(this, "Text1");
    forms::Label Label1 = D().make<forms::Label>(this, "Label1");
    forms::ListBox List2 = D().make<forms::ListBox>(this, "List2");
    forms::ListBox List4 = D().make<forms::ListBox>(this, "List4");
    forms::FileListBox File2 = D().make<forms::FileListBox>(this, "File2");
    forms::FileListBox File3 = D().make<forms::FileListBox>(this, "File3");
    forms::Timer Timer2 = D().make<forms::Timer>(this, "Timer2");
    forms::Timer Timer22 = D().make<forms::Timer>(this, "Timer22");

    // ---- The option panel
    forms::PictureBox Picture1 = D().make<forms::PictureBox>(this, "Picture1");
    forms::ControlArray<forms::Label> Label7{&Picture1};
    forms::ControlArray<forms::Label> Label15{&Picture1};
    forms::Label Label8 = D().make<forms::Label>(&Picture1, "Label8");
    forms::Label Label3 = D().make<forms::Label>(&Picture1, "Label3");
    forms::ControlArray<forms::OptionButton> opt{&Picture1};
    forms::ControlArray<forms::Label> apt{&Picture1};
    forms::OptionButton Option1 = D().make<forms::OptionButton>(&Picture1, "Option1");
    forms::Image Image2 = D().make<forms::Image>(&Picture1, "Image2");
    forms::Image Image1 = D().make<forms::Image>(&Picture1, "Image1");
    forms::PictureBox Picture5 = D().make<forms::PictureBox>(&Picture1, "Picture5");
    forms::PictureBox Picture6 = D().make<forms::PictureBox>(&Picture5, "Picture6");

    // ---- The results panel
    forms::PictureBox Picture2 = D().make<forms::PictureBox>(this, "Picture2");
    forms::ListBox List3 = D().make<forms::ListBox>(&Picture2, "List3");
    forms::Label Label16 = D().make<forms::Label>(&Picture2, "Label16");
    forms::CommandButton Command6 = D().make<forms::CommandButton>(&Picture2, "Command6");
    forms::CommandButton Command5 = D().make<forms::CommandButton>(&Picture2, "Command5");
    forms::CommandButton Command4 = D().make<forms::CommandButton>(&Picture2, "Command4");
    forms::CommandButton Command7 = D().make<forms::CommandButton>(&Picture2, "Command7");
    forms::CommandButton Command8 = D().make<forms::CommandButton>(&Picture2, "Command8");

    // ---- The create wizard's page
    forms::PictureBox Picture4 = D().make<forms::PictureBox>(this, "Picture4");
    forms::Frame Frame1 = D().make<forms::Frame>(&Picture4, "Frame1");
    forms::Frame Frame2 = D().make<forms::Frame>(&Picture4, "Frame2");
    forms::ListBox List1 = D().make<forms::ListBox>(&Picture4, "List1");
    forms::Label Label4 = D().make<forms::Label>(&Picture4, "Label4"); // the step; its state
    forms::Label Label2 = D().make<forms::Label>(&Picture4, "Label2"); // the mode
    forms::DirListBox Dir1 = D().make<forms::DirListBox>(&Picture4, "Dir1");
    forms::DriveListBox Drive1 = D().make<forms::DriveListBox>(&Picture4, "Drive1");
    forms::Label Label6 = D().make<forms::Label>(&Picture4, "Label6");
    forms::TextBox Text2 = D().make<forms::TextBox>(&Picture4, "Text2"); // the name
    forms::Label Label9 = D().make<forms::Label>(&Picture4, "Label9");
    forms::TextBox Text3 = D().make<forms::TextBox>(&Picture4, "Text3"); // the password, masked
    forms::Label Label11 = D().make<forms::Label>(&Picture4, "Label11");
    forms::Label Label10 = D().make<forms::Label>(&Picture4, "Label10");
    forms::CommandButton Command1 = D().make<forms::CommandButton>(&Picture4, "Command1"); // Next, Finish
    forms::CommandButton Command2 = D().make<forms::CommandButton>(&Picture4, "Command2"); // Cancel
    forms::CommandButton Command3 = D().make<forms::CommandButton>(&Picture4, "Command3"); // Add to this list
    forms::CheckBox Check1 = D().make<forms::CheckBox>(&Picture4, "Check1");               // Keep paths
    forms::ControlArray<forms::OptionButton> Opti{&Frame1};
    forms::ControlArray<forms::OptionButton> Option2{&Frame2};
    forms::OptionButton Option4 = D().make<forms::OptionButton>(&Frame2, "Option4");

    // ---- Menus, by key ("ope", "cbg(1)")
    forms::Menu& menu(const std::string& key);

    // ---- Start-up and the window's size
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void xpth_Click();
    void domakeicons() {}

    // ---- Options
    void opt_Click(int Index);
    void apt_Click(int Index) { opt_Click(Index); }

    // ---- Hover colours and the picture buttons
    void opt_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void apt_MouseMove(int Index, int Button, int Shift, float X, float Y) {
        opt_MouseMove(Index, Button, Shift, X, Y);
    }
    void fremy();
    void Image1_MouseDown(int Button, int Shift, float X, float Y);
    void Image1_MouseUp(int Button, int Shift, float X, float Y);
    void Image2_MouseDown(int Button, int Shift, float X, float Y);
    void Image2_MouseUp(int Button, int Shift, float X, float Y);

    // ---- Dots
    void Timer2_Timer();
    common::StarField& dots() { return dots_; }

    // ---- Menus
    void ope_Click() { opt_Click(1); }
    void crzip_Click() { opt_Click(2); }
    void abzip_Click() { opt_Click(4); }
    void exi_Click();
    void mpics_Click();
    void ofpl_Click();
    void intro_Click();
    void huse_Click();
    void rdhlp_Click();
    void Form_KeyDown(int& KeyCode, int Shift);

    // ---- Games
    void flatbub_Click(int Index);
    void dqs_Click();
    void wl_Click(int Index);
    void ftx_Click();
    void fourd_Click(int Index);
    void cbg_Click(int Index);

    // ---- The results panel and the virus scan
    void List3_DblClick();
    void command5_Click(); // Rename
    void Command7_Click(); // Erase file
    void command8_Click(); // Virus check file
    void Command6_Click(); // Help
    void Command4_Click(); // Exit
    void scanbutt();

    // ---- Associations
    void mkzipdef_Click();
    void reged_Click();

    // ---- The create wizard (decoder/create_wizard/launcher_wizard.cpp)
    void openWizard(); // the first step over the option panel, the dots stopped
    void Opti_Click(int Index);
    void option2_Click(int Index);
    void option4_Click();
    void Command1_Click(); // Next, Finish: the step logic
    void Command2_Click(); // Cancel
    void Command3_Click(); // Add to this list
    void Dir1_Change();
    void Drive1_Change();
    void Text2_Change();
    void list1_DblClick() {}

    // The options as for no current file: the first two back to their own captions, the third
    // hidden, the path label empty.
    void showNoFileState();

private:
    void wireEvents();
    void wireWizard();
    void wizardPage(int page, bool shown);
    void wizardChooser(int mode);
    void zipPickedFiles(bool withReaderFile);
    void buildMenus();
    void setEditionCaptions();
    void firstLayout();
    void secondLayout();
    void centre();
    StartNext handleCommandLine();
    void checkFirstRun();
    void emptyTempFolder();

    std::map<std::string, std::unique_ptr<forms::Menu>> menus_;
    // A "/vi" start's contents window waits for the launcher to show, so that it lies over it.
    bool contentsWhenShown_ = false;
    common::StarField dots_;
    class PanelSurface;
    std::unique_ptr<PanelSurface> panelSurface_;
};

extern forms::FormRef<LauncherWindow> launcherWindow;

} // namespace decoder
