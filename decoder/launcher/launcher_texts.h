/*
 * Supplies the fixed wording and the help page name that the launcher's menu handlers use.
 * intro_Click walks through the introduction and shows one message box per element, in array
 * order. huse_Click asks the question under its title, and a Yes leads to rdhlp_Click, which opens
 * the help page. The constants are inline, so several source files can include them and share one
 * definition.
 */
#pragma once
// Texts of the launcher's Tutorial and Help menus and of the window about the suite's programs.
namespace decoder {

// A bare file name: rdhlp_Click puts programDir and a backslash in front, so the page is looked
// for in the program's folder.
inline constexpr const char* kHelpPage = "quelhelp.html";

// Adjacent literals join into one element until a comma, so the first box is made of five pieces.
// Joining adds no blank, which is why a piece such as "Those " ends in one before "programs are ".
// A lost comma would merge two boxes into one. The loop in intro_Click follows the array's length,
// so a new element needs no other change.
inline constexpr const char* kIntroduction[] = {
    "    This program, Quellion Pro, is a combination of 3 shareware programs merged into one. Those "
    "programs are "
    "(MIM) Quellion, ZIP Quellion, and yEnc Quellion. From this one program you have all the features of "
    "these 3 "
    "shareware programs all in this one more powerful program.",
    "    It can decode MIME, UUE, ZIP, yEnc, BIN HEX, XXE, and Quoted Printable files. It is primarily used "
    "for Email "
    "attachments and newsgroup messages which do not decode automatically. You can decode files by clicking "
    "Decode a "
    "file when starting the program and then selecting the file, or drop the file onto this programs icon, "
    "or double "
    "click on a file in an Explorer or My Computer window if the file ends in .zip, .mim, .mme, .ync, or "
    ".uue.",
    "    Along with the separate stand alone ZIP Quellion, this program and that are the first ever "
    "combination "
    "ZIP/UNZIP programs with HTX file creating and viewing capabilities. HTX files are groups of HTML files "
    "including "
    "associated pictures if need be, which are automatically shown as a group or as a book by this program, "
    "or by "
    "another of the possibly many other HTX viewer programs which may follow this program's release.",
    "    The other programs of this suite will get HTX viewers of their own. HTX is a wrapper for books that "
    "anyone "
    "may use without paying for it: it keeps HTML pages and the pictures they show together in one file, and "
    "a book "
    "can be locked with a password or left open to every reader.",
    "    This program also has a useful help file with frequently asked questions and more tips on how to "
    "use the "
    "program. You can read this help file by clicking on it under Help on the top menu bar of the program, "
    "or by "
    "pressing the F1 key while running the program.",
};

inline constexpr const char* kHowToUseTitle = "How to use this program";
// Only Yes opens the help page, and No is the default button, so any new wording must keep Yes as
// the answer that opens it.
inline constexpr const char* kHowToUseQuestion = "    The easiest way to learn how to use this program if "
                                                 "you need help is to read the help file. Would you like to "
                                                 "read the help file now?";

} // namespace decoder
