/*
 * Holds the fixed wording for opening, renaming, erasing and scanning result files, plus the help
 * on misnamed files. Some texts are whole messages, while others are fragments that need a file or
 * program name before or after them. The blanks at their ends are therefore part of the wording,
 * and trimming them would run words together. Long texts are written as adjacent literals, which
 * the compiler joins with nothing between, so each piece carries its own blank.
 */
#pragma once
// What the results panel and the anti-virus run say.
namespace decoder::panel_texts {

inline constexpr const char* kZeroSize = "     This file was not decoded properly, it has a zero file size.";
inline constexpr const char* kAboutToOpen = " This program will now attempt to load this file into the "
                                            "default program on your computer for this type "
                                            "of file. If it does not load into a program, you may not have "
                                            "the right program for viewing this type of "
                                            "file or may need to rename the file to view it correctly.";

// Worded as a refusal, unlike kAboutToOpen, which announces an attempt to load the file. The two
// must not be shown for the same file.
inline constexpr const char* kProgramNotOpened =
    " This file is a program, so it was not opened: a program that came in a posting is never "
    "started from here. Check it with your anti-virus program before you run it yourself.";

// Ends in a blank because the name of the file is to follow it, as with kRenameTitle.
inline constexpr const char* kRenamePrompt = "   Enter a new name for the file called ";
inline constexpr const char* kRenameTitle = "Rename ";
// Starts with a blank because the rejected name goes in front, as in: a/b.jpg is not a name for a
// file in this folder.
inline constexpr const char* kNotPlainName =
    " is not a name for a file in this folder. Type a name without a folder, "
    "a drive or \"..\", such as picture.jpg.";

inline constexpr const char* kNothingToErase = "You have not yet selected a file to erase.";
// Only the start of the question: the file name and the closing mark have to be added after it.
inline constexpr const char* kAskErase = "    Are you sure you wish to delete the file called ";
inline constexpr const char* kNothingToScan = "You have not yet selected a file.";

// A complete yes or no question, so it needs a message box that offers both answers.
inline constexpr const char* kNoAntivirus =
    " You have not configured this program to work with your anti-virus "
    "program to scan zip files, would you like to do so now?";
inline constexpr const char* kNoAntivirusTitle = "No Anti-virus has been setup";
// This and kScannerNotStarted are endings that read on from kScannerHead and a program name. This
// one is for a program that was not found and asks for a new choice; the other is for one that was
// found but would not run.
inline constexpr const char* kScannerMissing =
    " was not found, so the file was not scanned. Choose your anti-virus "
    "program again to scan files.";
inline constexpr const char* kScannerNotStarted =
    " could not be started, so the file was not scanned. It is not a "
    "program this system can run.";
inline constexpr const char* kScannerHead = "The anti-virus program ";

// The four help texts are paragraphs that build on each other: why a file may not open, how to
// rename it, a common cause of a wrong name, and what to do when the name is right. Each starts
// with three blanks as its indent.
inline constexpr const char* kHelp1 =
    "   Sometimes files can get made that are misnamed, or are of file types that "
    "your computer does not recognize, or are files that are used by programs "
    "that you do not have.";
inline constexpr const char* kHelp2 =
    "   You can rename files if you know what types of files they are supposed to "
    "be by clicking on the file you wish to rename above, then click on the rename "
    "button.";
inline constexpr const char* kHelp3 =
    "   Other files typically misnamed come out as 3dgenerator. This can be due to an extra line in the mim "
    "file "
    "which has a line which says filename=3dgenerater. Taking this line out with a text editor first before "
    "decoding can save having to rename the file now. If you know what type of file it is, .doc for a "
    "document "
    "usually, .jpg for most pictures, etc. rename the file now so you can load it into the appropriate "
    "program.";
inline constexpr const char* kHelp4 = "   If the file is named properly, meaning it looks like a regular "
                                      "filename with a period (.) and 3 letters "
                                      "after it, but nothing happens when you click on it, you many not have "
                                      "a program which can load those kind of "
                                      "files on your computer. For example, a .pdf file needs a document "
                                      "reader that shows PDF files, and an .xls "
                                      "or other office file needs an office suite or a viewer for those "
                                      "files. Free ones can be installed from your "
                                      "system's software catalogue.";

} // namespace decoder::panel_texts
