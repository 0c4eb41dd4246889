/*
 * Holds the fixed strings that the wizard's step machine puts into its view and its messages. Two
 * groups also carry state: the mode is read back from the first four characters of the window
 * caption, and the step from the first eight of the heading, so changing the opening of either
 * changes which branch runs. The rest are display texts, file patterns and one folder name.
 * Adjacent literals are joined by the language with nothing between them, so each piece has to
 * carry its own spaces.
 */
#pragma once
// The picture-book wizard's own texts: its captions, headings and messages, and the PICS
// introduction that the create wizard also shows.
namespace decoder::books::htx_texts {

// ---- Captions and the welcome page
inline constexpr const char* kBookCaption = "HTX  Picture Book / Photo Album Maker";
// The first four characters must stay exactly "PICS": they are what selects file mode. The book
// caption opens with "HTX ", which does not match, so it falls to book mode.
inline constexpr const char* kPicsCaption = "PICS Multiple Picture File Maker";
inline constexpr const char* kBookWelcome = "Welcome to the HTX Picture Book / Photo Album Wizard!";
inline constexpr const char* kPicsWelcome = "Welcome to the PICS multiple picture file maker";
inline constexpr const char* kBookIntroduction =
    "              Anyone who knows how to make web pages can easily use           ZIP Quellion 2002 or "
    "Quellion Pro 2002  to turn pre-existing web pages and picture files into a single easy to distribute "
    "multi-page HTX file complete with clickable links and moving graphics or ads.";
// Two wizards show this text, so an edit here changes both. The piece holding only "HTML " ends in
// a space that keeps it apart from "files" in the next piece.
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
// Reads as "Step Two", exactly as the ordering heading below does, so the step alone cannot tell
// the two apart; the mode must be read too. Books go through pictures, style, titles, order and
// creation in five steps, PICS files through pictures, order and creation in three.
inline constexpr const char* kStepTwoStyle = "Step Two - Letter sizes and colors";
inline constexpr const char* kStepTwoOrder = "Step Two - Setting the pictures order";
inline constexpr const char* kStepThreeTitles = "Step Three - Adding Titles and Captions";
inline constexpr const char* kStepThreePics = "Step Three - Creating the PICS file";
// The keys of this heading and the next are "Step Fou" and "Step Fiv"; no PICS heading goes this
// far.
inline constexpr const char* kStepFour = "Step Four - Setting the picture page order";
inline constexpr const char* kStepFive = "Step Five - Creating the HTX / HTML files";

// ---- Buttons and labels the steps change
inline constexpr const char* kNext = "Next  >";
// Takes the place of "Next  >" on the same button, `Command4`, so one button both advances and
// completes the job.
inline constexpr const char* kFinish = "Finish";
// Semicolons separate the alternatives, so one file box lists all four extensions at once.
inline constexpr const char* kPicturePattern = "*.jpg;*.jpeg;*.bmp;*.gif";
// The same file box is reused on the name step, where this pattern makes it list existing books in
// place of pictures.
inline constexpr const char* kBookPattern = "*.htx";
inline constexpr const char* kPicsPattern = "*.pics";
inline constexpr const char* kBookNameLabel = "Name for the HTX file: ";
inline constexpr const char* kPicsNameLabel = "Name for the PICS file:";
inline constexpr const char* kPictureCounterAsDesigned = "Picture 1 of 100"; // until step three counts
// The escaped pair is a single backslash. It leads the text because the folder is appended to the
// suite root: "C:\Suite" gives "C:\Suite\zip-htx directory". A root that already ended in a
// backslash would get two.
inline constexpr const char* kBooksFolder = "\\zip-htx directory";

// ---- Messages
inline constexpr const char* kTitleNeeded =
    "You must type a Title for this page below before going on to the next picture. You might wish to "
    "type a caption for it too but that is up to you and whether or not you wish to do so but titles are "
    "neccessary.";
// Equal counts are enough of a test because a picture can be placed in the new order once only:
// with 5 pictures and 4 placed one is missing, with 5 placed none is.
inline constexpr const char* kOrderIncomplete =
    "You have not added enough files, both lists must contain the same number off files. You can select "
    "more than one at a time and drag and drop them to the other list.";
// Goes with putting the directory text back: that box mirrors the directory chosen in the browse
// list and cannot be edited on its own.
inline constexpr const char* kDirectoryFixed =
    "    To change where you wish to put the HTX file change to the "
    "directory you wish to have it on the left.";
inline constexpr const char* kNameNeeded = "Type a name for the file first.";

// ---- Help buttons, each showing its messages in turn
inline constexpr const char* kHelpTitles1 =
    "     Titles are necessary because with HTML pages, titles are used in the title bar of the program "
    "saying "
    "what the page is or is about. With HTX files, titles are also converted into an instant Table of "
    "Contents "
    "so you or someone else can jump to whatever page is of interest at that particular time without having "
    "to "
    "flip through all the other previous pages to find it, nor having to remember what the page number was.";
inline constexpr const char* kHelpTitles2 =
    "     Typing a caption is optional. It is for when you want whoever reads the HTX or HTML file to know "
    "what "
    "the picture is about, when it was taken, what was going on at the time, or anything you think might be "
    "interesting to them to read while viewing it. If it is a picture of something for sale, you could tell "
    "them something about it they might like to know, how to contact you, location, etc. The caption is for "
    "whatever you want to put there, if anything. It can be above or below the picture, and you can adjust "
    "this by the Above and Below option buttons. It can be as long as you like as well, up to dozens to "
    "hundreds of pages worth of text. Don't feel restrained by the size of the box there to type it in. Just "
    "type away.";
inline constexpr const char* kHelpResized = "     The pictures as shown here are not the full size because "
                                            "it is just showing you a preview of it so you "
                                            "can look at it while thinking of what comments to write if any, "
                                            "and to know what to call the title of the "
                                            "page its on.";
// Speaks of "the box above", so it relies on being shown from a place below the thumbnail check
// box.
inline constexpr const char* kHelpThumbnails =
    "    If you check the box above to create separate thumbnails for each picture, if you have more than a "
    "few "
    "pictures in a PICS file, this can improve the speed of scrolling and use much less memory with viewers "
    "like this one which do not automatically resize each picture on the fly to make the thumbnail. This "
    "method here is very fast but uses up a lot of memory. Other viewers like KRVX/Zentrel and Zentrel Drive "
    "do resize each thumbnail one at a time, but cache them to the hard drive for speed when scrolling back. "
    "That method makes for a good balance of speed and memory. Those programs can handle either type, "
    "separate thumbnails or not, just as easily but if you do have not much memory, for your computer I "
    "mean, you might wish to have the thumbnails made separately when creating the PICS file. It takes a "
    "little longer but can help avoid running out of memory just from the thumbnails alone. Without making "
    "the thumbnails separately now, each thumbnail will be using as much memory as the full picture would.";
inline constexpr const char* kHelpOrder1 =
    "    You can change the order in which the pictures are shown by clicking on the CLEAR NEW ORDER LIST "
    "button, then dragging a name from the Original Order list to the New Order list. They will be added in "
    "the order in which you drag and drop them. The first one you add will be shown first, the second one "
    "added will be shown second, etc.";
inline constexpr const char* kHelpOrder2 =
    "    To drag and drop things, first click on the item you wish to drag, in this case the file's name, "
    "hold "
    "the left mouse button down until it is over the area where you wish to drop it, then let go of the left "
    "mouse button.";

} // namespace decoder::books::htx_texts
