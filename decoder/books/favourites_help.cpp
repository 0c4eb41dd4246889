/*
 * Explains favourite picture lists to the user in a run of message boxes. The texts stand in one
 * constant table, and a single function walks it from first to last. They lead from what a list
 * is, through switching the preview window between folder and list, to the PICS and HTX album
 * files. No list is read or changed on the way.
 */
#include "decoder/books/favourites_help.h"

#include "platform/forms/dialogs.h"

namespace decoder {

namespace {

// One element is one box. The compiler joins neighbouring literals, so the comma after a literal
// is what ends a box's text: leaving one out would run two boxes together, and a stray one would
// split a sentence. Pieces broken inside a sentence keep their trailing blank, or two words would
// merge.
constexpr const char* kHelp[] = {
    "    Favorite Picture Lists are pictures grouped together regardless of what directory or drive they are "
    "located in. Once you have pictures on this list you can preview or open them from the Left Picture "
    "Preview "
    "Window in the main picture viewer part of the program. You can use this to select pictures for moving, "
    "or "
    "for deleting, or just to keep them organized, or for organizing them later. You can add an open picture "
    "to a "
    "Favorite Pictures List by clicking on the Favorites menu when you have an picture opened, and select "
    "the top "
    "option on the menu which will be to add that picture to the current favorite pictures list. If you have "
    "not "
    "opened a specific Favorites Pictures List, it will be added to the default Favorite Pictures List.",
    "    The Left Picture Preview window in the picture viewer is set to view the files of the current "
    "directory. "
    "To switch to view a Favorites Pictures List instead, click Favorites at the top of that left window. To "
    "switch back to the current directory's picture previews, click Files next to Favorites. To change to a "
    "different Favorites Pictures List, click on the Favorites menu at the top of the viewer. The near the "
    "top of "
    "the Favorites menu is 'Select, add, delete...' etc. to manage Favorite Picture Lists. You can also "
    "access "
    "this by right-clicking on the word 'Favorites' in the left picture preview window.",
    "    Favorite Pictures Album files (.PICS files) are many pictures combined into a single file. This "
    "program "
    "and any other program that opens these types of files in this particular format, will know how to load "
    "them "
    "into a viewer like this one. PICS files have no more compression nor less compression than the original "
    "files themselves and are almost the same exact size of the files separately. The advantage this has "
    "over HTX "
    "files is super-fast opening since the files do not need to be unzipped or decompressed. Unlike with HTX "
    "files, with PICS files they will not appear on book-like pages where you could add comments, but like "
    "HTX "
    "files you can use the format to organize sets of pictures into groups complete with automatic "
    "thumbnails, "
    "and transfer, email, or back them up as easily as a single file.",
    "    HTX files are mentioned a lot in the Help file you can read by clicking the Help menu or pressing "
    "the F1 "
    "key. HTX files too can include many pictures inside them, but are web page like documents or photo "
    "albums "
    "which you can type info about the pictures above or below them. Unlike Favorite Picture Albums (.PICS) "
    "files, "
    "they do not have thumbnails but HTX files are much more customizable because you can add text and put "
    "the "
    "pictures on pages you can flip through like a book.",
};

} // namespace

// The loop takes its length from the table, so a text added there is shown without a change here.
// MsgBox returns once the user has closed the box, which brings the texts up one at a time, and as
// its answer is not looked at, the run goes on to the last text.
void favhelp() {
    for (const char* text : kHelp) forms::MsgBox(text);
}

} // namespace decoder
