/*
 * Constants only, used by the wizard's step machine to fill the form and its messages. Some of
 * them also steer the program: the start of the window caption selects the mode and the start of a
 * heading selects the step. Rewording those changes behaviour as well as display.
 */
#pragma once
// The picture-book wizard's own texts: its captions, headings and messages, and the PICS
// introduction that the create wizard also shows.
namespace decoder::books::htx_texts {

// ---- Captions and the welcome page
inline constexpr const char* kBookCaption = "HTX  Picture Book / Photo Album Maker";
// Must keep "PICS" as its first four characters, and the book caption must not start that way,
// because htxWizModeOf decides by them.
inline constexpr const char* kPicsCaption = "PICS Multiple Picture File Maker";
inline constexpr const char* kBookWelcome = "Welcome to the HTX Picture Book / Photo Album Wizard!";
inline constexpr const char* kPicsWelcome = "Welcome to the PICS multiple picture file maker";
inline constexpr const char* kBookIntroduction =
    "              Anyone who knows how to make web pages can easily use           ZIP Quellion 2002 or "
    "Quellion Pro 2002  to turn pre-existing web pages and picture files into a single easy to distribute "
    "multi-page HTX file complete with clickable links and moving graphics or ads.";
// The pieces are joined into one string without line breaks, so each needs its own blank at the
// seam.
inline constexpr const char* kPicsIntroduction =
    "    Though HTX files can be picture albums as well as books, and you don't need to know how to make "
    "HTML "
    "files to make a photo album with the included HTX wizard, HTX files are still HTML based which just "
    "means they are arranged as pages like a book which can have pictures and words on them. To just group "
    "together a bunch of pictures without wanting to put words with them or titles for the pages they are "
    "on, and to make up for this loss of customizabilty in another way, to instead have automatic thumbnails "
    "of them appear off to the side whenever the group is opened, the new PICS format is just that, groups "
    "of pictures no smaller nor larger significantly than they are separately but grouped together in a "
    "single file to make it easier to organize them, back them up coherently without a lot of directory "
    "groupings, and easier to transfer them from one computer to another via disk or email.";

// ---- Step headings; the first eight characters tell the steps apart
inline constexpr const char* kStepOne = "Step One - Selecting the pictures";
// Shares its first eight characters with the PICS ordering heading; both read as Step Two, and the
// mode tells them apart.
inline constexpr const char* kStepTwoStyle = "Step Two - Letter sizes and colors";
inline constexpr const char* kStepTwoOrder = "Step Two - Setting the pictures order";
inline constexpr const char* kStepThreeTitles = "Step Three - Adding Titles and Captions";
inline constexpr const char* kStepThreePics = "Step Three - Creating the PICS file";
inline constexpr const char* kStepFour = "Step Four - Setting the picture page order";
inline constexpr const char* kStepFive = "Step Five - Creating the HTX / HTML files";

// ---- Buttons and labels the steps change
inline constexpr const char* kNext = "Next  >";
// Takes the place of kNext on the name step; going back from there restores it.
inline constexpr const char* kFinish = "Finish";
// Patterns for the file box, separated by semicolons.
inline constexpr const char* kPicturePattern = "*.jpg;*.jpeg;*.bmp;*.gif";
inline constexpr const char* kBookPattern = "*.htx";
inline constexpr const char* kPicsPattern = "*.pics";
inline constexpr const char* kBookNameLabel = "Name for the HTX file: ";
inline constexpr const char* kPicsNameLabel = "Name for the PICS file:";
// Appended directly to the suite's root folder, hence the leading backslash: "C:\Suite" gives
// "C:\Suite\zip-htx directory".
inline constexpr const char* kBooksFolder = "\\zip-htx directory";

// ---- Messages
inline constexpr const char* kTitleNeeded =
    "You must type a Title for this page below before going on to the next picture. You might wish to "
    "type a caption for it too but that is up to you and whether or not you wish to do so but titles are "
    "neccessary.";
// Shown when the original and the new order differ in length.
inline constexpr const char* kOrderIncomplete =
    "You have not added enough files, both lists must contain the same number off files. You can select "
    "more than one at a time and drag and drop them to the other list.";
inline constexpr const char* kDirectoryFixed =
    "    To change where you wish to put the HTX file change to the "
    "directory you wish to have it on the left.";
// Used by both modes when Finish is pressed with an empty name box.
inline constexpr const char* kNameNeeded = "Type a name for the file first.";

} // namespace decoder::books::htx_texts
