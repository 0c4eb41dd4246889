#include "hub/shell/dispatcher_commands.h"

#include "common/hyperlink.h"
#include "hub/shell/dispatcher_texts.h"
#include "hub/shell/frmopensave.h"
#include "hub/shell/hub_globals.h"
#include "hub/shell/list_files.h"
#include "hub/shell/menu_captions.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/program_starts.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/numbers.h"
#include "platform/system/current_dir.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"

namespace hub {

namespace {

std::string toolbarFolder() { return homeDir + "\\toolbar" + std::to_string(currentToolbar + 1); }

bool nothingSelected(const std::string& selectedName) { return selectedName.empty() || selectedName[0] == '*'; }

void openAll(FrmOpensaveForm& f) {
    for (const std::string& name : f.fileBoxEntries()) {
        f.txtOpenSave.Text(name);
        std::string item = name;
        f.openitem(item);
    }
}

void openRecentFile(FrmOpensaveForm& f, const std::string& argument) {
    if (argument.empty())
        return;
    if (isFullPath(argument)) {
        if (lowerTail(argument, 3) != "htx") {
            std::string item = argument;
            f.openitem(item);
            return;
        }
        // A book opens from its own folder; the shown folder is current again afterwards.
        const auto slash = argument.rfind('\\');
        std::string folder = argument.substr(0, slash == std::string::npos ? 0 : slash);
        if (folder.size() == 2)
            folder += "\\";
        std::string name = argument.substr(slash == std::string::npos ? 0 : slash + 1);
        inFolder(folder, [&] { f.openitem(name); });
        return;
    }
    if (argument == kClearRecentFilesCaption)
        rt::kill(homeDir + "\\" + kRecentFilesList);
}

void openRecentFolder(FrmOpensaveForm& f, const std::string& argument) {
    if (argument.empty())
        return;
    if (isFullPath(argument))
        f.dirBoxGo(argument);
    else if (argument == kClearRecentFoldersCaption)
        rt::kill(homeDir + "\\" + kRecentDirsList);
}

void encode(FrmOpensaveForm& f, const std::string& argument) {
    const std::string selected = f.selectedName();
    if (nothingSelected(selected))
        return;
    if (argument == "1") {
        f.encodeuue();
        return;
    }
    static const std::pair<const char*, const char*> switches[] = {{"2", "*$1"}, {"3", "*$2"}, {"4", "*$3"}};
    for (const auto& [arg, switchText] : switches)
        if (argument == arg)
            startHere(smallDecoderLine(homeDir, switchText, sys::joinPath(sys::CurDir(), selected)));
}

void decode(FrmOpensaveForm& f, const std::string& argument) {
    if (argument == "1")
        f.aload(7);
    else if (argument == "2")
        f.aload(8);
    else if (argument == "3")
        f.aload(9);
}

void fileSearch() {
    const std::string folder = sys::CurDir();
    winSeekShow("File Search", sys::foldCase(folder), folder.substr(0, 1), folder);
}

void backup(FrmOpensaveForm& f) {
    std::string firstDrive;
    if (f.Label5.exists(0)) {
        f.Label5[0].BackColor(f.BackColor());
        firstDrive = f.Label5[0].Caption();
    }
    f.aload(3);
    copmovShowBackup(sys::CurDir(), firstDrive + "\\");
}

void addToMergeList(FrmOpensaveForm& f) {
    f.aload(3);
    if (f.List7.ListCount() == 0) {
        forms::MsgBox("You have not selected any files yet.");
        return;
    }
    f.aload(4);
}

void removeEmptyFolder(FrmOpensaveForm& f) {
    if (!f.fileBoxEntries().empty() || f.dirBoxHasSubfolders()) {
        forms::MsgBox(text::kFolderNotEmpty, forms::vbOKOnly, "Go File, delete, *.*");
        return;
    }
    const std::string folder = f.dirBoxPath();
    rt::err().clear();
    const bool removed = sys::ChDir("..") && rt::rmDir(folder);
    if (!removed) {
        // Back in the folder that is still shown, and the reason told.
        const std::string reason = rt::err().description.empty() ? "Path/File access error" : rt::err().description;
        sys::ChDir(folder);
        forms::MsgBox(reason);
        return;
    }
    const std::string parent = sys::CurDir();
    f.driveBoxGo(parent);
    f.dirBoxGo(parent);
    f.refreshlist();
}

void resortAndRefresh(FrmOpensaveForm& f) {
    const int column = settings.sortMethod ? sortColumnFor(static_cast<int>(*settings.sortMethod)) : 0;
    if (column)
        f.ListView1_ColumnClick(column);
    f.refreshlist();
}

void newHyperlink() {
    if (sys::sameNameIgnoringCase(sys::CurDir(), rootDir))
        forms::MsgBox(text::kHyperlinkInRoot);
    const std::string title = "What do you want to call it?";
    const std::string target = forms::InputBox(text::kHyperlinkTargetPrompt, title, "");
    if (target.empty())
        return;
    const std::string caption = forms::InputBox("Screen name for hyperlink to " + target, title, "");
    if (caption.empty())
        return;
    common::writeHyperlinkFile(sys::CurDir(), target, caption);
}

void editNewList(const std::string& argument) {
    if (argument != "&Edit New menu items")
        return;
    forms::MsgBox(text::kEditNewList);
    startHere("notepad " + homeDir + "\\" + kNewMenuList);
}

void showToolbarFolder(FrmOpensaveForm& f) {
    f.dirBoxGo(toolbarFolder());
    f.dch();
    forms::MsgBox(text::kToolbarDeleteHelp);
    forms::MsgBox(text::kToolbarOrderHelp);
    settings.viewMode = 4;
    f.vuefmt(4);
}

void autoSearchSwitched(FrmOpensaveForm& f) {
    if (autoSearch == 0) {
        forms::MsgBox(text::kAutoSearchExplained);
        forms::MsgBox(text::kAutoSearchOff);
        f.Timer1.Enabled(false);
    } else {
        forms::MsgBox(text::kAutoSearchOn);
        f.Timer1.Enabled(true);
    }
}

void decoderProgram(FrmOpensaveForm& f, const std::string& argument) {
    if (!f.selectedName().empty() && f.selectedName()[0] == '\\')
        return;
    if (argument == "1") {
        startFromHome(decoderProgramLine(homeDir, "/ue"), homeDir);
    } else if (argument == "3") {
        f.aload(1);
        if (f.selectedName().empty())
            startFromHome(decoderProgramLine(homeDir, ""), homeDir);
    }
}

void copyToDrive(FrmOpensaveForm& f, const std::string& argument) {
    const std::string drive = argument.size() >= 2 ? argument.substr(argument.size() - 2) : argument;
    f.aload(3);
    copmovShow({.caption = "..to the " + drive + " drive",
                .sourceFolder = sys::CurDir(),
                .destination = drive + "\\",
                .command4Caption = "",
                .modal = false});
}

void deleteToolbarItem(FrmOpensaveForm& f) {
    rt::kill(toolbarFolder() + "\\" + toolPopupFile);
    f.colorbar();
}

} // namespace

int sortColumnFor(int sortMethod) {
    switch (sortMethod) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 4;
    case 3: return 2;
    default: return 0;
    }
}

void runCommand(FrmOpensaveForm& f, int code, std::string argument) {
    switch (code) {
    case 1: f.aload(1); break;
    case 2: startHere("notepad " + f.selectedName()); break;
    case 3: startHere("write " + f.ShortFileName(f.selectedName())); break;
    case 4: openAll(f); break;
    case 5: openRecentFile(f, argument); break;
    case 6: f.ltd(argument); break;
    case 7: encode(f, argument); break;
    case 8: decode(f, argument); break;
    case 9: fileSearch(); break;
    case 10: f.virusscan(); break;
    case 11: forms::Unload(f); break;
    case 12: f.selectall(); break;
    case 13: backup(f); break;
    case 14: f.renameitem(); break;
    case 15: f.clonefile(); break;
    case 16: f.toinbox(); break;
    case 17:
        f.aload(3);
        f.List7.Clear();
        f.aload(40);
        break;
    case 18: f.showcbl(); break;
    case 19: addToMergeList(f); break;
    case 20:
        f.Picture20.Visible(true);
        f.Frame1.Visible(true);
        break;
    case 21: f.splitfile(); break;
    case 22: f.delfiles(); break;
    case 23: removeEmptyFolder(f); break;
    case 24: resortAndRefresh(f); break;
    case 25: f.vuefmt(static_cast<int>(rt::val(argument))); break;
    case 26: f.makedir(); break;
    case 27: f.addtool(); break;
    case 28: newHyperlink(); break;
    case 29: editNewList(argument); break;
    case 30: showToolbarFolder(f); break;
    case 31: f.Picture7[2].Move(settings.shiftRightColumn == 1 ? 6220 : 6300, f.main.Top() + 1130); break;
    case 34: decoderProgram(f, argument); break;
    case 33: autoSearchSwitched(f); break;
    case 36: copyToDrive(f, argument); break;
    case 37: f.selec_Click(); break;
    case 41:
        if (lowerTail(argument, 3) != "bmp")
            f.openitem(argument);
        break;
    case 50: openRecentFolder(f, argument); break;
    case 85: deleteToolbarItem(f); break;
    case 86: f.apicchange(); break;
    default: break;
    }
}

} // namespace hub
