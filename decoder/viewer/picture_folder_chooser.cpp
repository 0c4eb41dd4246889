/*
 * Runs the dialog that picks a drive, directory or file and acts on the choice. A new drive sets
 * Dir1's path, and a change in Dir1 passes its path to File1 and to the process's current
 * directory. Open, or a double click on a file, ends in command1_Click, which sorts the name with
 * openChoice. The session's dirChooserLoaded flag is 1 between load and unload, and a loading
 * PictureWindow uses it to unload the chooser.
 */
#include "decoder/viewer/picture_folder_chooser.h"

#include "decoder/chooser/directory_shortcuts.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"

#include "common/recent_list.h"
#include "platform/forms/disk_entries.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"

namespace decoder::viewer {

forms::FormRef<PictureFolderChooser> pictureFolderChooser;

OpenChoice openChoice(const std::string& name) {
    if (name.empty()) return OpenChoice::Directory;
    // The length test comes first because size() - 5 would wrap round for a shorter name and
    // substr would throw.
    if (name.size() > 5 && sys::lowerAscii(name.substr(name.size() - 5)) == ".pics")
        return OpenChoice::PicsFile;
    return OpenChoice::Picture;
}

std::string folderPrefix(const std::string& folder) { return folder.size() == 3 ? folder : folder + "\\"; }

PictureFolderChooser::PictureFolderChooser()
    : Form({.Caption = "Select a new directory of pictures to open",
            .Width = 6825,
            .Height = 4380,
            .BorderStyle = forms::vbFixedSingle,
            .MDIChild = true}) {
    on(Load, &PictureFolderChooser::Form_Load);
    on(Unload, &PictureFolderChooser::Form_Unload);
    on(Dir1.Change, &PictureFolderChooser::Dir1_Change);
    on(Dir1.Click, &PictureFolderChooser::Dir1_Click);
    on(Drive1.Change, &PictureFolderChooser::Drive1_Change);
    on(File1.DblClick, &PictureFolderChooser::File1_DblClick);
    on(Command1.Click, &PictureFolderChooser::command1_Click);
    on(Command2.Click, &PictureFolderChooser::Command2_Click);
}

void PictureFolderChooser::Form_Load() {
    Session& s = program().session;
    s.dirChooserLoaded = 1;
    // A current directory that is the program's own temp folder is no place to start browsing, so
    // the chooser moves to the suite's picture directory. The comparison is exact, case included.
    if (sys::CurDir() == s.programDir + "\\temp") {
        (void)Dir1.Path(s.suiteRoot + "\\zip-htx directory");
        Dir1.Refresh();
    }
    Move(forms::kKeep, forms::kKeep, 6825, 4380);
}

void PictureFolderChooser::Form_Unload(int&) { program().session.dirChooserLoaded = 0; }

void PictureFolderChooser::Dir1_Change() {
    (void)File1.Path(Dir1.Path());
    (void)sys::ChDir(Dir1.Path());
}

void PictureFolderChooser::Dir1_Click() {
    // A single click is enough to enter a folder; index -1 is left alone.
    if (Dir1.ListIndex() != -1) (void)Dir1.Path(Dir1.List(Dir1.ListIndex()));
}

void PictureFolderChooser::Drive1_Change() {
    // The process changes drive only once Dir1 has accepted it, so a refused drive leaves the
    // current one in place.
    if (Dir1.Path(Drive1.Drive())) (void)sys::ChDrive(Drive1.Drive());
}

void PictureFolderChooser::File1_DblClick() { command1_Click(); }

void PictureFolderChooser::Command2_Click() { forms::Unload(*this); }

void PictureFolderChooser::command1_Click() {
    // With no file selected the name is empty, which openChoice takes as the directory itself.
    const std::string name = File1.ListIndex() >= 0 ? File1.FileName() : std::string();
    const std::string prefix = folderPrefix(Dir1.Path());
    switch (openChoice(name)) {
    case OpenChoice::PicsFile: {
        Hide();
        // The viewer's own pictures go, and what this run extracted there unchanged; anything
        // else stays and is named.
        cleartempfiles();
        clearWorkFolderTelling(tempFolder());
        // Reading follows the clearing, so the clearing can only touch earlier work. The return
        // below skips recordRecentDirectory, so opening a PICS file adds nothing to the recent
        // list here.
        readpics(prefix + name);
        forms::Unload(*this);
        return;
    }
    case OpenChoice::Picture: openChosenPicture(name); break;
    case OpenChoice::Directory:
        // The hidden List1 gains the directory before the panel is unloaded and shown again, so
        // the entry is there when the panel comes back.
        List1.AddItem(File1.Path());
        (void)thumbnailPanel.unload();
        thumbnailPanel->Show();
        break;
    }
    recordRecentDirectory();
}

// The current directory goes first, as it is spelled; older entries that name it in another
// case give way.
void PictureFolderChooser::recordRecentDirectory() {
    // Takes the current directory rather than Dir1's path, and so depends on the ChDir in
    // Dir1_Change.
    common::recordRecentEntry(recentListPath(program().session.programDir), sys::CurDir());
}

} // namespace decoder::viewer
