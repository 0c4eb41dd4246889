#include "hub/shell/dispatcher_commands.h"

#include "common/hyperlink.h"
#include "common/list_file.h"
#include "hub/shell/dispatcher_texts.h"
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/list_files.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_captions.h"
#include "hub/shell/name_refusal.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/program_starts.h"
#include "hub/toolbars/toolbar_folders.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"
#include "platform/system/program_lookup.h"

namespace hub {

namespace {

std::string toolbarFolder() { return hub::toolbarFolder(state().homeDir, state().currentToolbar); }

bool nothingSelected(const std::string& selectedName) {
    return selectedName.empty() || selectedName[0] == '*';
}

// Deletes a recent list; one that was never written is already clear.
void clearList(const std::string& path) {
    rt::err().clear();
    if (!rt::kill(path) && rt::err().number != rt::ErrFileNotFound) forms::MsgBox(failureText(path));
}

void openAll(MainWindow& f) {
    for (const std::string& name : f.fileBoxEntries()) {
        f.txtOpenSave.Text(name);
        std::string item = name;
        f.openitem(item);
    }
}

void openRecentFile(MainWindow& f, const std::string& argument) {
    if (argument.empty()) return;
    if (isFullPath(argument)) {
        if (lowerTail(argument, 3) != "htx") {
            std::string item = argument;
            f.openitem(item);
            return;
        }
        // A book opens from its own folder; the shown folder is current again afterwards.
        const auto slash = argument.rfind('\\');
        std::string folder = argument.substr(0, slash == std::string::npos ? 0 : slash);
        if (folder.size() == 2) folder += "\\";
        std::string name = argument.substr(slash == std::string::npos ? 0 : slash + 1);
        inFolder(folder, [&] { f.openitem(name); });
        return;
    }
    if (argument == kClearRecentFilesCaption) clearList(state().homeDir + "\\" + kRecentFilesList);
}

void openRecentFolder(MainWindow& f, const std::string& argument) {
    if (argument.empty()) return;
    if (isFullPath(argument))
        f.dirBoxGo(argument);
    else if (argument == kClearRecentFoldersCaption)
        clearList(state().homeDir + "\\" + kRecentDirsList);
}

void encode(MainWindow& f, int choice) {
    const std::string selected = f.selectedName();
    if (nothingSelected(selected)) return;
    if (choice == 1) {
        f.encodeuue();
        return;
    }
    static const std::pair<int, const char*> switches[] = {{2, "*$1"}, {3, "*$2"}, {4, "*$3"}};
    for (const auto& [variant, switchText] : switches)
        if (choice == variant)
            startHere(smallDecoderStart(state().homeDir, switchText, sys::joinPath(sys::CurDir(), selected)));
}

void decode(MainWindow& f, int choice) {
    if (choice == 1) {
        f.aload(SelectionAction::DecodeSmall);
    } else if (choice == 2) {
        // The decoder is not the suite's own: without it the item says so rather than nothing.
        if (nothingSelected(f.selectedName())) return;
        if (sys::findProgram(state().homeDir + "\\" + kQuotedPrintableDecoder).empty())
            forms::MsgBox(text::kNoQuotedPrintableDecoder);
        else
            f.aload(SelectionAction::DecodeQuotedPrintable);
    } else if (choice == 3) {
        f.aload(SelectionAction::DecodeDotStuffedYenc);
    }
}

void fileSearch() {
    const std::string folder = sys::CurDir();
    searchWindowShow("File Search", sys::foldCase(folder), folder.substr(0, 1), folder);
}

void backup(MainWindow& f) {
    std::string firstDrive;
    if (f.Label5.exists(0)) {
        f.Label5[0].BackColor(f.BackColor());
        firstDrive = f.Label5[0].Caption();
    }
    if (!f.selectionToCopyMove()) return;
    copyMoveShowBackup(sys::CurDir(), firstDrive + "\\");
}

void addToMergeList(MainWindow& f) {
    // Gathered once: the picture grid's highlight goes with its first reading.
    const std::vector<std::string> entries = f.selectedEntries();
    if (entries.empty()) {
        forms::MsgBox("You have not selected any files yet.");
        return;
    }
    f.applySelectionAction(SelectionAction::MergeList, entries);
}

void removeEmptyFolder(MainWindow& f) {
    if (!f.fileBoxEntries().empty() || f.dirBoxHasSubfolders()) {
        forms::MsgBox(text::kFolderNotEmpty, forms::vbOKOnly, "Go File, delete, *.*");
        return;
    }
    const std::string folder = f.dirBoxPath();
    rt::err().clear();
    const bool removed = sys::ChDir("..") && rt::rmDir(folder);
    if (!removed) {
        // Back in the folder that is still shown, and the reason told.
        const std::string reason = failureText(folder);
        sys::ChDir(folder);
        forms::MsgBox(reason);
        return;
    }
    const std::string parent = sys::CurDir();
    f.driveBoxGo(parent);
    f.dirBoxGo(parent);
    f.refreshlist();
}

void resortAndRefresh(MainWindow& f) {
    const int column =
        state().settings.sortMethod ? sortColumnFor(static_cast<int>(*state().settings.sortMethod)) : 0;
    if (column) f.ListView1_ColumnClick(column);
    f.refreshlist();
}

void newHyperlink(MainWindow& f) {
    if (sys::sameNameIgnoringCase(sys::CurDir(), state().rootDir)) forms::MsgBox(text::kHyperlinkInRoot);
    const std::string title = "What do you want to call it?";
    const std::string target = forms::InputBox(text::kHyperlinkTargetPrompt, title, "");
    if (target.empty()) return;
    const std::string caption = forms::InputBox("Screen name for hyperlink to " + target, title, "");
    if (caption.empty()) return;
    if (!common::isPlainTypedName(caption) || !common::isListedName(caption)) {
        forms::MsgBox(refusedNameText(caption));
        return;
    }
    if (!common::writeHyperlinkFile(sys::CurDir(), target, caption)) {
        forms::MsgBox(failureText(sys::joinPath(sys::CurDir(), caption + common::kHyperlinkExtension)));
        return;
    }
    f.refreshlist(); // the new hyperlink shows at once
}

void editNewList(const std::string& argument) {
    if (argument != "&Edit New menu items") return;
    forms::MsgBox(text::kEditNewList);
    startHere({"notepad", {state().homeDir + "\\" + kNewMenuList}});
}

void showToolbarFolder(MainWindow& f) {
    f.dirBoxGo(toolbarFolder());
    f.dch();
    forms::MsgBox(text::kToolbarDeleteHelp);
    forms::MsgBox(text::kToolbarOrderHelp);
    state().settings.viewMode = 4;
    f.vuefmt(4);
}

void autoSearchSwitched(MainWindow& f) {
    if (state().autoSearch == 0) {
        forms::MsgBox(text::kAutoSearchExplained);
        forms::MsgBox(text::kAutoSearchOff);
        f.Timer1.Enabled(false);
    } else {
        forms::MsgBox(text::kAutoSearchOn);
        f.Timer1.Enabled(true);
    }
}

void decoderProgram(MainWindow& f, int choice) {
    if (!f.selectedName().empty() && f.selectedName()[0] == '\\') return;
    if (choice == 1) {
        startFromHome(decoderProgramStart(state().homeDir, "/ue"), state().homeDir);
    } else if (choice == 3) {
        f.aload(SelectionAction::Open);
        if (f.selectedName().empty())
            startFromHome(decoderProgramStart(state().homeDir, ""), state().homeDir);
    }
}

void copyToDrive(MainWindow& f, const std::string& argument) {
    const std::string drive = argument.size() >= 2 ? argument.substr(argument.size() - 2) : argument;
    if (!f.selectionToCopyMove()) return;
    copyMoveShow({.caption = "..to the " + drive + " drive",
                  .sourceFolder = sys::CurDir(),
                  .destination = drive + "\\",
                  .command4Caption = "",
                  .modal = false});
}

void deleteToolbarItem(MainWindow& f) { f.removeToolbarItemFile(state().toolPopupFile); }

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

void runCommand(MainWindow& f, const PostedCommand& command) {
    const std::string& text = command.text;
    switch (command.code) {
    case Command::None: break;
    case Command::Open: f.openSelection(); break;
    case Command::OpenInNotepad: startHere({"notepad", {f.selectedName()}}); break;
    case Command::OpenInWrite: startHere({"write", {f.ShortFileName(f.selectedName())}}); break;
    case Command::OpenAll: openAll(f); break;
    case Command::RecentFile: openRecentFile(f, text); break;
    case Command::StartLoad2: f.ltd(text); break;
    case Command::Encode: encode(f, command.choice); break;
    case Command::Decode: decode(f, command.choice); break;
    case Command::FileSearch: fileSearch(); break;
    case Command::VirusScan: f.virusscan(); break;
    case Command::Exit: forms::Unload(f); break;
    case Command::SelectAll: f.selectall(); break;
    case Command::Backup: backup(f); break;
    case Command::Rename: f.renameitem(); break;
    case Command::Clone: f.clonefile(); break;
    case Command::ToInbox: f.toinbox(); break;
    case Command::ListManager: f.aload(SelectionAction::ListManager); break;
    case Command::ShowCopyMoveLists: f.showcbl(); break;
    case Command::AddToMergeList: addToMergeList(f); break;
    case Command::ShowMerge:
        f.Picture20.ZOrder(0); // over the listing's icon strips
        f.Picture20.Visible(true);
        f.Frame1.Visible(true);
        break;
    case Command::Split: f.splitfile(); break;
    case Command::Delete: f.delfiles(); break;
    case Command::RemoveEmptyFolder: removeEmptyFolder(f); break;
    case Command::Resort: resortAndRefresh(f); break;
    case Command::View: f.vuefmt(command.choice); break;
    case Command::NewFolder: f.makedir(); break;
    case Command::AddToToolbar: f.addtool(); break;
    case Command::NewHyperlink: newHyperlink(f); break;
    case Command::EditNewList: editNewList(text); break;
    case Command::ShowToolbarFolder: showToolbarFolder(f); break;
    case Command::ShiftRightColumn:
        f.Picture7[2].Move(iconStripLeft(2, state().settings.shiftRightColumn == 1), f.main.Top() + 1130);
        break;
    case Command::ThemeAdjust: break;
    case Command::AutoSearch: autoSearchSwitched(f); break;
    case Command::DecoderProgram: decoderProgram(f, command.choice); break;
    case Command::CopyToDrive: copyToDrive(f, text); break;
    case Command::SelectionPopup: f.selec_Click(); break;
    case Command::OpenNewFile:
        if (lowerTail(text, 3) != "bmp") {
            std::string item = text;
            f.openitem(item);
        }
        break;
    case Command::RecentFolder: openRecentFolder(f, text); break;
    case Command::DeleteToolbarItem: deleteToolbarItem(f); break;
    case Command::ToolbarPicture: f.apicchange(); break;
    }
}

} // namespace hub
