// The lists window's lists face and copy face. The list files and their operations are
// favourite_lists.h and favourite_copy.h; these handlers ask, call them and show the outcome.
#include "decoder/books/favourite_copy.h"
#include "decoder/books/favourite_lists.h"
#include "decoder/books/favourite_lists_window.h"
#include "decoder/books/picture_names.h"
#include "decoder/launcher/program.h"

#include "common/list_file.h"
#include "platform/forms/dialogs.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/shell.h"

namespace decoder {

namespace {

constexpr const char* kNewListPrompt = "Enter a name for the new Favorite Pictures List you wish to create.";
constexpr const char* kNewListTitle = "New Favorites List";
constexpr const char* kEditorAlertTitle = "Alert --> An easier way to edit a Favorite Pictures List";
constexpr const char* kEditorAlert =
    "NOTE: When you have a Favorite Pictures List open, you can also remove pictures from it by "
    "right-clicking on "
    "the thumbnail of the picture you wish to remove in the Left Picture Preview window, and then select "
    "'Remove "
    "this picture from the current Favorite Pictures List'. The picture will then be removed from the list "
    "of "
    "favorites but not deleted from the drive. To Edit the list manually with Notepad now, click OK.";
// The lists help is split over two boxes, which Command5_Click shows in this order: managing lists
// first, then getting pictures onto one.
constexpr const char* kListsHelp1 = "    If you want to use more than one Favorites List, you can Add, "
                                    "Delete, and Edit other ones right here. To "
                                    "remove pictures from the list, use the Edit option here or right click "
                                    "on the picture in the Left Preview "
                                    "window of the Favorites List while it is open. To get back here to "
                                    "switch to a different Favorites List, it "
                                    "is the first option on the Favorites menu at the top of the viewer, or "
                                    "just right click 'Favorites' in the "
                                    "Left Picture Preview window of the picture viewer.";
constexpr const char* kListsHelp2 =
    "    To add files to a list, you need to first create one and then double-click on it above to open it "
    "into "
    "the viewer. Then you can click File on the menu bar of the picture viewer, and open up a directory of "
    "pictures to load or view. If you open a picture with the viewer, you can then add it to the Favorites "
    "list "
    "from the Favorites menu at the top menu bar of the picture, or right click on the picture and select "
    "the Add "
    "picture to Favorites list. Once you have a list of favorite pictures you can copy them as a group, or "
    "copy "
    "compress them into a single photo album (PICS or HTX, see the Help file) complete with built in "
    "automatic "
    "thumbnail previews, or you can put them on pages with comments or other information, or anything you "
    "wish "
    "to type to have listed on that page with the picture.";

// Turns a row of List1 back into its file, undoing the cut made by fillLists: the row "Pets"
// stands for Pets.fpl in the program's folder.
std::string listPathOf(const std::string& name) {
    return books::favouriteListPath(program().session.programDir, name);
}

// A typed name that would reach outside the folder or that the file system refuses.
void refuseName(const std::string& name) {
    // Both callers come here after isUsableTypedName has said no, so this wording has to change
    // along with the rules of that check.
    forms::MsgBox(
        "   \"" + name +
        "\" cannot be used as a name. Type one name without \\ / : * ? \" < > | , or \"..\", and not "
        "ending in a dot or a blank.");
}

// Links the copy routine to the screen: copyFavourites calls this in the middle of its loop and
// waits for the answer, so the copying code needs no knowledge of message boxes.
class AskBeforeReplacing : public books::CopyQuestions {
public:
    books::ReplaceAnswer replaceExisting(const std::string& targetFile) override {
        switch (forms::MsgBox(books::replaceQuestion(targetFile), forms::vbYesNoCancel + forms::vbQuestion)) {
        case forms::vbYes: return books::ReplaceAnswer::Yes;
        case forms::vbNo: return books::ReplaceAnswer::No;
        // Whatever is neither Yes nor No stops the copy, so an unexpected answer cannot replace a
        // file.
        default: return books::ReplaceAnswer::Cancel;
        }
    }
};

} // namespace

void openFavouriteListsFace() { favouriteListsWindow->showListsFace(); }

void openFavouritesCopyFace() { favouriteListsWindow->showCopyFace(); }

// Sets up the window for managing lists. File1, which belongs to the copy controls, is borrowed as
// the directory reader, so its path and pattern must be set before fillLists reads it. The caption
// is more than a title: List1_Click compares it to tell which face is showing.
void FavouriteListsWindow::showListsFace() {
    Caption(kListsCaption);
    Icon(Label1.DragIcon());
    Label3.Caption("Double-click on a list below to open it");
    (void)File1.Path(program().session.programDir);
    File1.Pattern("*.fpl");
    fillLists();
    Frame2.Visible(true);
    Command5.Visible(true);
    // The constructor builds List1 hidden, so showing Frame2 alone would leave the names out.
    List1.Visible(true);
    Show();
}

// Rebuilds List1 from what File1 finds. The refresh picks up lists just created or deleted, and
// the clearing keeps names from doubling on a second call. A file name of four characters or fewer
// gives an empty row, which the delete and edit handlers pass over.
void FavouriteListsWindow::fillLists() {
    File1.Refresh();
    List1.Clear();
    for (int i = 0; i < File1.ListCount(); ++i) List1.AddItem(books::favouriteListName(File1.List(i)));
}

// The copy controls alone, their file list back on the folder shown with every file.
void FavouriteListsWindow::showCopyFace() {
    // Undoes what the lists face did to the shared controls: Frame2 no longer covers them, and
    // File1 leaves the program's folder and the *.fpl pattern.
    Caption(kCopyCaption);
    Frame2.Visible(false);
    File1.Pattern("*.*");
    (void)File1.Path(Dir1.Path());
    Show();
}

void FavouriteListsWindow::List1_Click() {
    // A single click already makes the list the current one: the path goes into the session, where
    // Command1_Click later finds the list to copy. Without a selected row there is no name to
    // build a path from.
    if (Caption() != kListsCaption || List1.ListIndex() < 0) return;
    Session& s = program().session;
    s.favouritesListPath = listPathOf(List1.Text());
    Label4.Caption(books::favouritesCountText(books::countFavourites(s.favouritesListPath)));
}

// Opens the list in the viewer's panel. The path is stored first because favouritesInPanel is
// given no argument saying which list is meant, and the row is read before the window is unloaded.
void FavouriteListsWindow::List1_DblClick() {
    if (List1.ListIndex() < 0) return;
    program().session.favouritesListPath = listPathOf(List1.Text());
    calls().favouritesInPanel();
    forms::Unload(*this);
}

void FavouriteListsWindow::Command6_Click() {
    const std::string name = forms::InputBox(kNewListPrompt, kNewListTitle);
    // An empty answer, as a cancelled input box gives, ends quietly instead of being reported as a
    // bad name.
    if (name.empty()) return;
    if (!books::isUsableTypedName(name)) {
        refuseName(name);
        return;
    }
    const std::string path = listPathOf(name);
    common::touchFile(path);
    // The result of touchFile is not looked at; whether the file exists afterwards decides. A list
    // that already had this name therefore passes without a message.
    if (!rt::getAttr(path)) forms::MsgBox("   The list " + path + " could not be created.");
    fillLists();
    List1.SetFocus();
}

void FavouriteListsWindow::Command7_Click() {
    // An empty name stands for no selected row as well as for an empty row, so one test below
    // covers both.
    const std::string name = List1.ListIndex() < 0 ? std::string() : List1.Text();
    List1.SetFocus();
    if (name.empty()) return;
    const int answer =
        forms::MsgBox("    Are you sure you wish to delete this Favorite list called " + name + " ?",
                      forms::vbYesNo + forms::vbQuestion);
    if (answer == forms::vbYes && !rt::removeFile(listPathOf(name))) forms::MsgBox(rt::err().description);
    // Runs after a No or a failed deletion too, so the rows match what the folder holds now.
    fillLists();
}

void FavouriteListsWindow::Command8_Click() {
    const std::string name = List1.ListIndex() < 0 ? std::string() : List1.Text();
    List1.SetFocus();
    if (name.empty()) return;
    // The box has just an OK button, so there is no answer to test and the editor is started next.
    forms::MsgBox(kEditorAlert, forms::vbOKOnly, kEditorAlertTitle);
    const std::string path = listPathOf(name);
    // The desktop's text editor, else the desktop's program for the list, as Notepad opens it.
    if (sys::startWithArguments("notepad.exe", {path}) == 0)
        forms::MsgBox("   No text editor could be started to open " + path + ".");
}

void FavouriteListsWindow::Command5_Click() {
    forms::MsgBox(kListsHelp1);
    forms::MsgBox(kListsHelp2);
    List1.SetFocus();
}

void FavouriteListsWindow::Command9_Click() { forms::Unload(*this); }

void FavouriteListsWindow::Drive1_Change() {
    // When the drive cannot be opened, for instance with no disk in it, the reason is shown and
    // the drive box goes back to the drive of the folder Dir1 still has. Otherwise the two boxes
    // would disagree about where files are copied.
    if (!Dir1.Path(Drive1.Drive())) {
        forms::MsgBox(rt::err().description);
        (void)Drive1.Drive(Dir1.Path());
    }
}

void FavouriteListsWindow::Dir1_Click() {
    // Index -1 is the folder already open, so there is nothing to move to. Other rows open on a
    // single click, and Dir1_Change then brings File1 along.
    if (Dir1.ListIndex() != -1) (void)Dir1.Path(Dir1.List(Dir1.ListIndex()));
}

void FavouriteListsWindow::Dir1_Change() { (void)File1.Path(Dir1.Path()); }

void FavouriteListsWindow::Command10_Click() {
    const std::string folder = Dir1.Path();
    // The folder is case-folded for the prompt alone; the path built below uses its real spelling.
    const std::string name = forms::InputBox("What would you like to call the new directory to create in " +
                                             sys::foldCase(folder) + "?");
    if (name.empty()) return;
    if (!books::isUsableTypedName(name)) {
        refuseName(name);
        return;
    }
    // The name has passed the check for separators and "..", so the new folder lies directly
    // inside the one shown. Dir1 then moves into it, which makes it the target of the next copy.
    const std::string created = books::joinWindowsPath(folder, name);
    if (!rt::mkDir(created)) {
        forms::MsgBox(rt::err().description);
        return;
    }
    (void)Dir1.Path(created);
    Dir1.Refresh();
}

// Copies the session's current list into the folder Dir1 shows, and returns when the list is done
// or the user cancels. Just the failed pictures are reported; kept files and a cancelled copy need
// no message, since the user chose them. The window closes in every case.
void FavouriteListsWindow::Command1_Click() {
    AskBeforeReplacing questions;
    const books::CopyReport report =
        books::copyFavourites(program().session.favouritesListPath, Dir1.Path(), questions);
    const std::string notCopied = books::notCopiedMessage(report);
    if (!notCopied.empty()) forms::MsgBox(notCopied);
    forms::Unload(*this);
}

void FavouriteListsWindow::Command2_Click() { forms::Unload(*this); }

} // namespace decoder
