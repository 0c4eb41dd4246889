// The archive window's actions on its entries: opening, moving, adding, removing, saving back,
// repacking and leaving, and the menus that start them. The work itself is in entry_opening,
// entry_moves and put_back; these handlers hand it the window's rows and dialogs.
#include "decoder/archive_window/archive_window.h"

#include "decoder/archive_window/archive_window_listing.h"
#include "decoder/archive_window/button_pictures.h"
#include "decoder/archive_window/entry_copies.h"
#include "decoder/archive_window/entry_moves.h"
#include "decoder/archive_window/entry_opening.h"
#include "decoder/archive_window/put_back.h"
#include "decoder/archive_window/visible_rows.h"
#include "decoder/archives/changes.h"
#include "decoder/launcher/about_box.h"
#include "decoder/launcher/failure_reason.h"

#include "platform/forms/open_failure.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/shell.h"
#include "platform/system/shell_open.h"

#include <sys/stat.h>

namespace decoder {

namespace {

inline constexpr const char* kRemoveTitle = "Warning: file erasure alert";
inline constexpr const char* kNothingToSave =
    "  No file was select to save changes to. Read the Help file on how to "
    "save changes to files within a ZIP file.";

// Lets decoder::openentry show messages, delete files and start programs through this window,
// without knowing the window itself.
class ArchiveWindowOpeningView : public EntryOpeningView {
public:
    explicit ArchiveWindowOpeningView(ArchiveWindow& w) : w_(w) {}
    void message(const std::string& text, const std::string& title) override {
        forms::MsgBox(text, forms::vbOKOnly, title);
    }
    bool askYesNo(const std::string& text) override {
        return forms::MsgBox(text, forms::vbYesNo) == forms::vbYes;
    }
    std::optional<std::string> removeFile(const std::string& path) override {
        std::optional<std::string> reason = removeWithReason(path);
        // The record goes only once the file is gone; after a failed deletion the copy stays
        // tracked, and the reason is returned.
        if (!reason) program().zip.extractedFiles.erase(sys::toHostPath(path));
        return reason;
    }
    void endProgram() override { forms::End(); }
    void startEditor(const std::string& path) override {
        // reportOpen takes ShellExecute result codes, so the start's own result is translated:
        // nonzero becomes the success code, 0 the code for a missing association.
        const long started = sys::startWithArguments("notepad", {path});
        forms::reportOpen(started != 0 ? sys::kShellExecuteDone : sys::SE_ERR_NOASSOC, path, "    ");
    }
    void shellOpen(const std::string& path, const std::string& workFolder) override {
        forms::reportOpen(sys::ShellExecuteA("", path, "", workFolder, 1), path, "    ");
    }
    void repackexit() override { w_.repackexit(); }

private:
    ArchiveWindow& w_;
};

// The questions put here change the archive, so the second button, No, is the default.
class Dialogs : public ArchiveDialogs {
public:
    void message(const std::string& text) override { forms::MsgBox(text); }
    bool askYesNo(const std::string& text) override {
        return forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) ==
               forms::vbYes;
    }
};

// The full list's one selected row, as the deletion reads it.
class SelectedRow : public EntryRows {
public:
    explicit SelectedRow(const forms::ListBox& list) : list_(list) {}
    int ListCount() const override { return list_.ListCount(); }
    bool Selected(int row) const override { return row == list_.ListIndex(); }
    // The row is read from the list's own ListIndex at each call, so there is no mark to set or
    // clear here.
    void Selected(int, bool) override {}

private:
    const forms::ListBox& list_;
};

// lstat does not follow links, so a link counts as there even when its target is gone. A path with
// no host form counts as absent.
bool archiveIsThere(const std::string& archivePath) {
    struct stat st {};
    const std::string host = sys::toHostPath(archivePath);
    return !host.empty() && ::lstat(host.c_str(), &st) == 0;
}

} // namespace

// The names keep the order of List1, so a position in the result is also a row number of the full
// list.
std::vector<std::string> ArchiveWindow::rowNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < List1.ListCount(); ++i) names.push_back(entryNameOfRow(List1.List(i)));
    return names;
}

// List7 holds only the shown rows and List1 all of them, so their indexes differ. The selection is
// synchronised first; List1's index is read only after that.
int ArchiveWindow::selectedRow() {
    selectPressedRow();
    return List7.ListIndex() < 0 ? -1 : List1.ListIndex();
}

// ---- Opening

void ArchiveWindow::openentry() {
    // With nothing selected an empty row is passed on, and decoder::openentry deals with it.
    const int shown = List7.ListIndex();
    const std::string row = shown < 0 ? std::string() : List7.List(shown);
    const EntryPlace place{session.workDir, archivePath, session.programDir, program().zip.extractedFiles};
    ArchiveWindowOpeningView view(*this);
    (void)decoder::openentry(row, place, view);
}

void ArchiveWindow::List7_DblClick() { openentry(); }
void ArchiveWindow::peo_Click() { openentry(); }
void ArchiveWindow::opt_Click() { openentry(); }

// ---- The move panel

void ArchiveWindow::mover() {
    // The panel starts at the root of the current drive: of "C:\Work\Pics" the first three
    // characters, "C:\", are kept.
    Picture2.Visible(true);
    Picture2.ZOrder(0);
    (void)Dir1.Path(Dir1.Path().substr(0, 3));
    Label5.Caption(Dir1.Path());
}

void ArchiveWindow::Dir1_Change() { Label5.Caption(Dir1.Path()); }

void ArchiveWindow::Dir1_Click() {
    const int index = Dir1.ListIndex();
    if (index != -1) (void)Dir1.Path(Dir1.List(index));
}

void ArchiveWindow::Drive1_Change() { (void)Dir1.Path(Drive1.Drive()); }

void ArchiveWindow::Picture2_Paint() { Label5.Caption(Dir1.Path()); }

void ArchiveWindow::Command3_Click() {
    const std::string folder = Dir1.Path();
    const std::string answer =
        forms::InputBox("Type a name below for the new folder you wish to create in " + folder);
    // An empty answer ends the action without a message.
    if (answer.empty()) return;
    if (!isPlainFolderName(answer)) {
        forms::MsgBox(notPlainFolderText(answer));
        return;
    }
    // A path of three characters is a drive's root and already ends in a backslash: "C:\" gives
    // "C:\New", while "C:\Work" gives "C:\Work\New".
    const std::string made = folder.size() == 3 ? folder + answer : folder + "\\" + answer;
    // Cleared first, so that an error left by an earlier call is not taken for this one's.
    rt::err().clear();
    if (!rt::mkDir(made)) {
        forms::MsgBox(failureReason());
        return;
    }
    Dir1.Refresh();
    (void)Dir1.Path(made);
}

void ArchiveWindow::Command4_Click() { Picture2.Visible(false); }

void ArchiveWindow::Command2_Click() {
    const std::string destination = moveDestination(Dir1.Path(), sys::CurDir());
    (void)rt::mkDir(destination); // it is usually there already
    const std::vector<std::string> left =
        moveCopies(rowNames(), session.workDir, destination, program().zip.extractedFiles);
    // This follows the move, since the folders made by the extraction can be empty only once their
    // files have left.
    program().zip.extractedFiles.removeEmptyMadeFolders(sys::toHostPath(session.workDir));
    // Files that could not be moved are named, but the window closes all the same.
    if (!left.empty()) forms::MsgBox(leftBehindText(session.workDir, left));
    forms::Unload(*this);
}

// ---- Adding and removing

void ArchiveWindow::zippadd() { calls().chooserForAdding(); }
void ArchiveWindow::adtozip_Click() { zippadd(); }
void ArchiveWindow::ads_Click() { zippadd(); }

// Asks nothing itself about the removal; remzip_Click does that before calling. The row comes from
// List1's selection, which selectedRow() must have synchronised beforehand.
void ArchiveWindow::removeentry() {
    ArchiveWindowListing listing(*this);
    Dialogs dialogs;
    deleteentries(program().zip, session, SelectedRow(List1), rowNames(), listing, dialogs);
    fillrows();
}

// After false the rows may stand for other entries, so a caller must drop row numbers and names
// taken earlier.
bool ArchiveWindow::listingHolds() {
    ArchiveWindowListing listing(*this);
    Dialogs dialogs;
    if (confirmListing(program().zip, session, listing, dialogs)) return true;
    fillrows();
    return false;
}

void ArchiveWindow::remzip_Click() {
    // Besides testing for a selection, this call sets the List1 row that removeentry() will
    // delete.
    if (selectedRow() < 0) return;
    const std::string name = entryNameOfRow(List7.List(List7.ListIndex()));
    if (name.empty()) return;
    if (forms::MsgBox("Are you sure you wish to remove " + name + " from this ZIP file?",
                      forms::vbYesNo | forms::vbCritical | forms::vbDefaultButton2,
                      kRemoveTitle) == forms::vbYes)
        removeentry();
}

void ArchiveWindow::rrm_Click() { remzip_Click(); }

// ---- Saving back

void ArchiveWindow::savetozip() {
    const int row = selectedRow();
    if (row < 0) {
        forms::MsgBox(kNothingToSave);
        return;
    }
    // `row` was taken before this check and stays valid only because a changed listing ends the
    // action here.
    if (!listingHolds()) return;
    const std::string name = entryNameOfRow(List1.List(row));
    const std::optional<CopyOfEntry> copy =
        copyOfRow(program().zip, sys::toHostPath(archivePath), row, name, session.workDir);
    if (!copy) {
        forms::MsgBox(noCopyToSaveText(name, session.workDir));
        return;
    }
    if (const zipio::ZipResult result = putCopiesBack(program().zip, session, {*copy});
        result != zipio::ZipResult::Ok) {
        forms::MsgBox(name + " was not saved into the ZIP file: " +
                      zipErrorMessage(program().zip, static_cast<int>(result)));
        return;
    }
    // The archive has just been rewritten, so it is listed again to bring the rows in line with
    // it.
    ArchiveWindowListing listing(*this);
    (void)listarchive(program().zip, session, listing);
    // "c:\work\pic.zip" gives "c:\work". "c:\pic.zip" gives just "c:", which would mean the
    // drive's current folder, so the root's backslash is put back.
    std::string folder = Label21.Caption().substr(0, Label21.Caption().rfind('\\'));
    if (folder.size() == 2) folder += '\\';
    (void)sys::ChDrive(folder.substr(0, 1));
    (void)sys::ChDir(folder);
}

void ArchiveWindow::savzipch_Click() { savetozip(); }

// ---- Leaving

void ArchiveWindow::repackexit() {
    // An archive changed by another program is listed again first: its entries may stand
    // elsewhere now.
    if (archiveIsThere(archivePath) && !listingHolds()) return;
    // Taken after the check above, which may have listed the archive anew.
    const std::vector<std::string> names = rowNames();
    NewZip& zip = program().zip;
    // Copies changed since they were extracted are named first and can go back into the archive.
    const std::optional<std::vector<CopyOfEntry>> changed =
        changedCopies(zip, sys::toHostPath(archivePath), names, session.workDir);
    // No result, unlike an empty list, means the copies could not be compared. While the archive
    // is there the exit stops, with the copies still in place.
    if (!changed && archiveIsThere(archivePath)) {
        forms::MsgBox(putBackFailedText(session.workDir));
        return;
    }
    // Answering No does not cancel the exit: it goes on to the clean-up below without putting the
    // changes back.
    if (changed && !changed->empty() &&
        forms::MsgBox(changedCopiesQuestion(archivePath, *changed), forms::vbYesNo | forms::vbQuestion) ==
            forms::vbYes) {
        const zipio::ZipResult result = putCopiesBack(zip, session, *changed);
        // Returning here comes before any deletion, so a failed save leaves the edited copies in
        // the work folder.
        if (result != zipio::ZipResult::Ok) {
            forms::MsgBox(putBackFailedText(session.workDir) + "\n\n" +
                          zipErrorMessage(zip, static_cast<int>(result)));
            return;
        }
    }

    (void)sys::ChDrive(session.workDir.substr(0, 1));
    (void)sys::ChDir(session.workDir);
    // If the work folder could not be entered, nothing is deleted and the window stays open.
    if (sys::CurDir() != session.workDir) return;
    for (const std::string& name : names)
        if (const std::optional<OwnCopy> copy = ownCopy(session.workDir, name, zip.extractedFiles))
            (void)zip.extractedFiles.remove(copy->host); // what it replaced comes back
    // The copies of entries removed meanwhile go too, unless edited since; then the folders the
    // extraction made, now empty.
    const std::string hostWork = sys::toHostPath(session.workDir);
    for (const std::string& host : zip.extractedFiles.filesBelow(hostWork))
        if (zip.extractedFiles.unchanged(host)) (void)zip.extractedFiles.remove(host);
    zip.extractedFiles.removeEmptyMadeFolders(hostWork);
    forms::Unload(*this);
}

void ArchiveWindow::rpnex_Click() { repackexit(); }

// Unlike repackexit(), this saves nothing back and deletes no copies: the extracted files stay in
// the work folder. What follows the close is decided in Form_Unload by the session's
// archiveWindowMode.
void ArchiveWindow::gogo() {
    // The exit button keeps its pressed picture from here on.
    Image2[4].Picture(exitPicture(true));
    const std::string question =
        "Are you sure you want to exit leaving these files uncompressed in \n" + session.workDir +
        "?\n((You can move the files to a more permanent directory by clicking the \n"
        "move button or repack the contents using the Repack (suitcase) button.))";
    // No is the default button, and any answer but Yes keeps the window open.
    if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) != forms::vbYes)
        return;
    // After a command-line start the close ends the program, as "Repack and exit" does.
    forms::Unload(*this);
}

void ArchiveWindow::exnrp_Click() { gogo(); }

void ArchiveWindow::abt_Click() { aboutBox->Show(); }

} // namespace decoder
