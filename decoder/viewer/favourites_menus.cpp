/*
 * Carries out the Favorites menu items and the add, remove and delete actions for a single
 * picture. The add and remove actions work on the list path the session holds at the moment of the
 * call, so a change of list takes effect at the next action. Menu choices are handed on to the
 * lists window, the wizard or the help, while list edits go to the books functions, whose result
 * decides whether a message follows.
 */
#include "decoder/viewer/favourites_menus.h"

#include "decoder/books/favourite_lists.h"
#include "decoder/books/favourite_lists_window.h"
#include "decoder/books/favourites_help.h"
#include "decoder/books/picture_book_wizard.h"
#include "decoder/books/picture_names.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"

#include "platform/runtime/err.h"
#include "platform/runtime/remove_file.h"

namespace decoder::viewer {

namespace {

// This refers to the session's own string and is not a copy, so it shows a later change of the
// list path.
const std::string& currentList() { return program().session.favouritesListPath; }

void listNotWritten() {
    forms::MsgBox("The Favorite Pictures list " + currentList() + " could not be written.");
}

} // namespace

void createFavouritesItems(forms::ControlArray<forms::Menu>& items) {
    static constexpr const char* kCaptions[] = {
        "Select, edit, delete, or create a new Favorites Pictures List / Photo Album",
        "-",
        "Copy all pictures of current Favorite Pictures List to a single HTX Photo Album file",
        "Copy all pictures of current Favorite Pictures List to a new or different directory",
        "Copy all pictures of current Favorite Pictures List to a single PICS group of photos file",
        "-",
        "What Favorite Pictures Lists, Favorite Pictures Album files, and HTX Photo Albums are",
    };
    // Indexes follow the order of kCaptions, separators included, so that order must match the
    // item constants: the third caption gets 1 + 2 = 3, which is kToBookItem. A caption inserted
    // in the middle would shift the later items onto the wrong actions.
    int index = kListsItem;
    for (const char* caption : kCaptions) items.add(index++, {}, {.Caption = caption});
}

void favouritesItemChosen(MenuWindow from, int index) {
    switch (index) {
    case kListsItem:
        if (from == MenuWindow::Panel) (void)thumbnailPanel.unload();
        viewerCalls().favouriteListsFace();
        break;
    case kToBookItem: favouritesToPictureBookWizard(books::PictureBookWizardMode::Book); break;
    case kCopyItem: openFavouritesCopyFace(); break;
    case kToPicsFileItem: favouritesToPictureBookWizard(books::PictureBookWizardMode::File); break;
    case kFavouritesHelpItem: favhelp(); break;
    default: break;
    }
}

void addPictureToFavourites(const std::string& folder, const std::string& fileName) {
    if (folder.empty()) return;
    // The joined path is both the line stored in the list and the name shown when it is already
    // there.
    const std::string entry = books::joinWindowsPath(folder, fileName);
    switch (books::addFavourite(currentList(), entry)) {
    case books::AddOutcome::Added: break;
    case books::AddOutcome::AlreadyListed: forms::MsgBox(books::alreadyListedMessage(entry)); break;
    case books::AddOutcome::NotWritten: listNotWritten(); break;
    }
}

void removePictureFromFavourites(const std::string& picture) {
    if (!books::removeFavourite(currentList(), picture)) listNotWritten();
}

bool deletePictureFile(const std::string& picture) {
    const int answer = forms::MsgBox("Are you sure you wish to delete the file called " + picture +
                                         "? If you do you will not be able to bring it back.",
                                     forms::vbYesNo | forms::vbCritical | forms::vbDefaultButton2);
    // Any answer other than Yes keeps the file, and the caller gets the same false as for a failed
    // delete.
    if (answer != forms::vbYes) return false;
    if (rt::removeFile(picture)) return true;
    // The text comes from the shared error object, so it has to be read before another runtime
    // call can change it.
    forms::MsgBox(rt::err().description);
    return false;
}

} // namespace decoder::viewer
