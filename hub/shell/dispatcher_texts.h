/*
 * Fixed wording for message boxes and prompts, with no logic of its own. As inline constants, the
 * texts can be included from several sources and still be one object each in the program. The
 * compiler joins neighbouring literals with nothing between them, so a piece that ends in
 * mid-sentence has to carry its own closing space. The leading spaces are part of the text shown.
 */
#pragma once
// Texts the dispatcher's commands show, as the program has always worded them.
namespace hub::text {

// "Decode Quoted-printable file" when its decoder, which the suite does not hold, is not there.
inline constexpr const char* kNoQuotedPrintableDecoder =
    "    The quoted-printable decoder is not part of this suite and is not installed, so this file cannot be "
    "decoded here; quoted-printable text reads as it stands in a text editor.";

// Turns down the removal of a folder that still holds something, so it fits only after a check for
// contents.
inline constexpr const char* kFolderNotEmpty =
    "   This directory is not empty, only use this on empty directories. This is to make sure you know what "
    "you are "
    "deleting, first enter into the directory folder you wish to remove.";

// The opening words are true only while the program's home directory is the folder shown; in
// another folder this text would mislead.
inline constexpr const char* kHyperlinkInRoot =
    "   Since you are in the program's home directory, you can also more easily go to where the folder or "
    "file you "
    "wish to make a link here to go to, and drag / drop it on to the programs icon at the left edge of the "
    "toolbar "
    "and then select MAKE A HYPERLINK. You can also do this to add hyperlinks to the Inbox, Favorites, File "
    "Cabinet, "
    "Desktop, My documents, or any other directory buttons you might add to the toolbar.";

inline constexpr const char* kHyperlinkTargetPrompt =
    "What file or directory do wish to create a link to in this directory? If it is a directory it must end "
    "with a "
    "\\ at the end.\nExample: c:\\windows\\media\\ for a directory or c:\\windows\\media\\welcome.wav as a "
    "file.";

// The sample at the end shows the form of a list line: a file name with the extension, a caret,
// then the wording for the menu.
inline constexpr const char* kEditNewList =
    "   Changes to this file will not show up until this program is restarted. New items work with programs "
    "setup in "
    "your extension setup file (see help file, Setting Extensions). In other words, if you setup "
    "c:\\subdir\\mmmprog.exe to handle .mmm files under Setup on the top menu bar, then Setup Wizard, then "
    "set "
    "extensions, you could optionally then add to this menu, new.mmm^New ZizoZuzozIrezu file";

// Describes places on the screen, such as the trash can at the lower left and the smiley face
// button on the right. Moving or renaming these, or the Setup menu's item for adding to the
// toolbar, means changing this text too.
inline constexpr const char* kToolbarDeleteHelp = "   There are now 2 ways to delete items from the toolbar. "
                                                  "Right-click on the icon, then select to delete it. Or "
                                                  "you can delete them by dragging them from the center "
                                                  "window into the trash can at the lower left corner of the "
                                                  "program now. To add new items to this toolbar, change to "
                                                  "the directory or drive where the file or directory "
                                                  "you would like to add to the toolbar is located, then "
                                                  "click once on the file or directory you wish to have on "
                                                  "the toolbar, then click Setup on the top menu bar of the "
                                                  "program, then click Add selected file or directory to "
                                                  "the toolbar on the Setup menu. You can also add items by "
                                                  "selecting them and then click on the smiley face "
                                                  "button on the right side of the toolbar area.";

// The limit of 34 items and the three bar colours are typed into the sentence and not taken from a
// constant, so they have to be kept in step with the toolbars by hand.
inline constexpr const char* kToolbarOrderHelp =
    "   You can fit up to 34 items in each toolbar, and switch toolbars by clicking on the Blue, Red, and "
    "Yellow bar "
    "buttons on the left side of the program, or by clicking on the arrows in the toobar to scroll up and "
    "down "
    "between the various toolbars. To change the order of items in the toolbar, rename them, the lowest "
    "numbers or "
    "letters appear first from left to right. Numbers are lower than letters.";

// Explains the setting itself, whichever way it stands; the two shorter texts below each report
// one state.
inline constexpr const char* kAutoSearchExplained =
    "    By having this option checked on the menu bar, the program will always search for new found files "
    "in the "
    "current directory. When you decode files, the program will know there are new files and automatically "
    "refresh "
    "the file list. This is the default option. There are instances when you might wish to have this turned "
    "off "
    "breifly and only refresh the list manually by clicking Refresh in the lower right corner of the "
    "program. Since "
    "this program can decode many, many files at once, turning the auto-refresh option off can increase "
    "speed since "
    "you would not need the program to be constantly trying to update itself to show new files continuously "
    "while "
    "trying to load more. The more files it is trying to decode at once, and the more files there are in a "
    "directory, the more time it will take. Just remember to click Refresh when it is turned off to see the "
    "new "
    "files created.";
// Fits autoSearch at 0, the value the Setup menu's item gives when it was marked before the click.
inline constexpr const char* kAutoSearchOff = "    The auto-search for new files and directories is now "
                                              "turned off, to turn it back on, reselect it from the "
                                              "Setup menu at the top of the program.";
// The counterpart for autoSearch at 1, after a click on the unmarked item.
inline constexpr const char* kAutoSearchOn = "    The auto-search for new files and directories is now "
                                             "turned back on, to turn it back off again, reselect it "
                                             "from the Setup menu at the top of the program.";

} // namespace hub::text
