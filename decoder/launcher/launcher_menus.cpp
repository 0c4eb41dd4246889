// The launcher's menu commands: the picture viewer, the favourite lists, the introduction, the
// help page and the exit.
#include "decoder/launcher/launcher_window.h"

#include "decoder/launcher/launcher_texts.h"

#include "platform/forms/open_failure.h"
#include "platform/system/current_dir.h"
#include "platform/system/shell_open.h"

namespace decoder {

void LauncherWindow::exi_Click() { forms::Unload(*this); }

// A missing "zip-htx directory" leaves the current folder as it was; the chooser opens there.
void LauncherWindow::mpics_Click() {
    const std::string folder = session.suiteRoot + "\\zip-htx directory";
    if (sys::ChDrive(folder)) sys::ChDir(folder);
    calls().pictureDirectoryChooser();
}

void LauncherWindow::ofpl_Click() { calls().favouritePictureLists(); }

void LauncherWindow::intro_Click() {
    for (const char* text : kIntroduction) forms::MsgBox(text);
}

void LauncherWindow::huse_Click() {
    if (forms::MsgBox(kHowToUseQuestion, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      kHowToUseTitle) == forms::vbYes)
        rdhlp_Click();
}

void LauncherWindow::rdhlp_Click() {
    const std::string page = session.programDir + "\\" + kHelpPage;
    forms::reportOpen(sys::ShellExecuteA("", page, "", session.workDir, 1), page, "    ");
}

// F1 reaches the help item, which the menu bar does not show.
void LauncherWindow::Form_KeyDown(int& KeyCode, int Shift) {
    constexpr int vbKeyF1 = 0x70;
    if (KeyCode == vbKeyF1 && Shift == 0) {
        KeyCode = 0;
        rdhlp_Click();
    }
}

} // namespace decoder
