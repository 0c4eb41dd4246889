/*
 * Holds the merge page's fixed wording and one file name as constants. They are inline constexpr
 * pointers to literals, so the sources that include the header share one definition and nothing
 * has to be set up before use.
 */
#pragma once
// What the merge page tells the user.
namespace decoder::merge_texts {

// A literal that breaks off in mid-sentence keeps its trailing space, as nothing is added where
// two literals are joined.
inline constexpr const char* kSelectFirst =
    "You must first select a file from the files list on the left. If there is no files in that list, change "
    "to a directory where the files are you want to merge are located.";

inline constexpr const char* kNoContents = "This file has no contents";

inline constexpr const char* kMergedName = "merged.txt";

// Three paragraphs, one element each: neighbouring literals are joined into one string, and a
// comma starts the next element. A comma lost after a paragraph would fuse it with the following
// one and shorten the array; one added between two literals would split a paragraph. The array's
// length comes from this list. The button titles are quoted word for word, so a renamed button
// needs its new title here too.
inline constexpr const char* kHelp[] = {
    "    The way to add files to this list is to first select a file from the file list at the bottom left "
    "corner of the program, then click the 'ADD FILE TO ABOVE LIST' button at the bottom center of the "
    "window. "
    "If there are no files in the box at the lower left corner of this window, change to a different "
    "directory "
    "using the folders box until you find where the files are located that you wish to merge and decode. If "
    "the "
    "files are not yEnc encoded, you must add them in the proper order. The first file added to the list of "
    "Chosen files (in the middle of the window) should be part 1, the second added to the list should be "
    "part "
    "2, and so on. The top button here, 'MERGE AND DECODE CHOSEN FILES (UUE/MIME)' is for merging most types "
    "of "
    "encoded files, such as MIME, UUE, Base64, etc.",
    "    The second button from the top, 'MERGE AND DECODE CHOSEN FILES (yEnc ENCODED)' is to merge yEnc "
    "encoded files before decoding them. Since yEnc files are binary files they cannot be merged in the same "
    "way as regular encoded files are merged. This is why it has its own button. However, since yEnc files "
    "have "
    "standardized easy to find part numbers, you can add them in any order to the list and the program will "
    "sort out the proper order in which to merge them. ONLY ADD THE FILES THAT BELONG TO THE FILE YOU WISH "
    "TO "
    "MERGE. It other words, only merge and decode one file at a time, don't add files to the list that are "
    "not "
    "part of the file you wish to merge. This program works on merging multiple parts of one single file at "
    "a "
    "time.",
    "    The third button from the top, 'CLEAR LIST OF CHOSEN FILES (NO FILE DELETING)' simply clears the "
    "list "
    "if you wish to reset the list and try again if you added a wrong file or added them in the wrong order, "
    "no "
    "files will be erased.",
};

} // namespace decoder::merge_texts
