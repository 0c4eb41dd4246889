/*
 * Gives the decode-trouble window its words: constants for fixed labels and boxes, and small
 * functions where a path has to be set into the sentence. The window uses them in a fixed course,
 * from the main face to the tutorial or the other options, then an explanation, a question, and
 * the start and end messages of a repair. Several texts lean on that course by speaking of the
 * previous message or of the box below, so moving one on screen can make another untrue. The
 * sample text and its check are declared here too and carry the tutorial's practice.
 */
#pragma once
// What the decode-trouble window says.
#include <string>

namespace decoder::decode_trouble_window_texts {

// Set twice by the window, in its constructor and again in Form_Load, so both take it from here.
inline constexpr const char* kCaption = "Quellion Pro 2006";
// Shown when the decoder for quoted-printable text was found at load; only then does its promise
// that such a file can still be decoded hold.
inline constexpr const char* kTrouble = "Quellion Pro is having trouble decoding this file. It may not be an "
                                        "encoded file, it may have lines at the "
                                        "top of the message which are preventing decoding, or it may be a "
                                        "quoted printable encoded file. If it is a "
                                        "quoted printable file it still can be decoded. If it has lines "
                                        "which are interfering with the decoding, this "
                                        "too can be easily fixed. Only if it is not an encoded file to begin "
                                        "with or a file which has been decoded or "
                                        "is text based cannot it not be decoded.";
// The same text where the quoted-printable decoder is not installed: the sentence that promises
// such a file can still be decoded is replaced by what is true then.
inline constexpr const char* kTroubleWithoutQuotedPrintableDecoder =
    "Quellion Pro is having trouble decoding this file. It may not be an encoded file, it may have lines at "
    "the top of the message which are preventing decoding, or it may be a quoted printable encoded file. A "
    "quoted printable file reads as it is in a text editor. If it has lines which are interfering with the "
    "decoding, this too can be easily fixed. Only if it is not an encoded file to begin with or a file which "
    "has been decoded or is text based cannot it not be decoded.";
inline constexpr const char* kOption1 = "Check to see if its a quoted-printable encoded file";
// Answers a click on the first option when the lookup comes back empty; in that case no program is
// started.
inline constexpr const char* kNoQuotedPrintableDecoder =
    "The quoted-printable decoder is not part of this suite and is not installed, so this file cannot be "
    "decoded here; quoted-printable text reads as it stands in a text editor.";
// Stands before kOption2 because the window shows it there: Option3 sits at top 2640 and Option2
// at 3120.
inline constexpr const char* kOption3 = "How to tell if it can be decoded or not and how to edit it";
inline constexpr const char* kOption2 =
    "Load the file into a text editor to see if its encoded and to edit it";
// Shown greyed at first. The words in brackets tell the user why: the choice opens up after the
// text editor option has been used.
inline constexpr const char* kOption5 = "Other options (for after you have looked at it in a text editor)";

// The three tutorial texts fill wrapped labels of fixed size, each 8175 wide, so a longer wording
// needs its label's height and the positions below it checked as well.
inline constexpr const char* kTutorial1 =
    "Most encoded files all pretty much fit the same description, when looked at in a text editor (all email "
    "based non-compressed files are text based) have even rows of seemingly random letters and numbers. This "
    "is "
    "because the internet's email system was originally designed to carry only simple text messages. Files "
    "can "
    "be now encoded and decoded, usually in MIME or UUE, and this encoding allows all kinds of files such as "
    "programs, pictures, rich-text documents which include pictures,sound files, movies and more to travel "
    "via "
    "email.";
// Speaks of the sample the tutorial shows in Text1, so it has to go on matching what sampleText
// returns: a message top followed by rows of equal length.
inline constexpr const char* kTutorial2 = "Again, all encoded files with the exception of quoted-printable "
                                          "files have even rows all the same lenght, "
                                          "and hundreds or thousands of lines. I have included the top of "
                                          "one below which is in the MIME format most "
                                          "commonly used nowadays.";
// The gap after the word "above" belongs to the layout: a bold label with that word is laid over
// this text at a fixed position. Changing the words before it shifts the line and leaves the label
// over something else. The closing request to click Save leads to sav_Click, which checks the
// practice text.
inline constexpr const char* kTutorial3 =
    "YOU NEED TO SCROLL DOWN in the box below to see what I am talking about now. There is later in MIM "
    "files a "
    "line which reads Content-type like in this example. What you want to do is select by moving the mouse "
    "over "
    "all text above   this line and then press the delete key or click the top of the file and hold the "
    "delete "
    "key down. This will eliminate anything which can interfer with the decoding. After having done that "
    "using a "
    "text editor, you would click on File on the top menu bar, then Save. Try that now to end this "
    "mini-tutorial.";

// Heads the frame that option5 opens. It takes for granted that the user has already looked at the
// file in an editor, which is why that option starts disabled.
inline constexpr const char* kOther1 =
    "     Now that you have looked at the file in a text editor, you can have it reformatted in one of two "
    "different ways based upon what you saw. Each of these reformatting options can take a long time "
    "depending "
    "on the size of the file and if every file was searched for these situations it would slow the program's "
    "decoding considerably. Since they do not occur very often, this method of singling out only the files "
    "that "
    "do not decode under normal methods, those rarer ones, and treat them separately was decided to be the "
    "most "
    "efficient way of including decoding these types of files without impeding the programs handling of most "
    "of "
    "the files it deals with.";
// Names two situations, matching the two repairs offered below it, Option7 and Option8. Adding a
// third repair would mean changing this count and the "two different ways" in kOther1.
inline constexpr const char* kOther2 =
    "This program has many other reformatting options, but they happen automatically when the need arises. "
    "These "
    "two are the only types of situations so far I have seen fit put here. The program could check for these "
    "conditions automatically but it would have to read every file first, then reformat it, and this would "
    "slow "
    "the program considerably on large files.";
inline constexpr const char* kOther3 =
    "If one of the following options appears to be the case based on what you saw "
    "when you looked at the file in a text editor click that option.";
// Describes what a binary file looks like in an editor. Choosing it leads to three explanations
// and the end of the program, with no repair tried.
inline constexpr const char* kOption6 =
    "When I looked at the file in a text editor I saw boxes and/or weird characters and lines of all "
    "different "
    "lengths and no readable characters at the top, or only a few letters if any at all";
// Leads to the repair that puts a header on top, since rows without one carry no name for the
// decoded file.
inline constexpr const char* kOption7 =
    "When I looked at the file in a text editor I DID NOT see boxes and weird characters but instead saw "
    "even rows "
    "of normal looking letters and numbers without anything at the top to say what the file should be named";
// Leads to the repair that turns the break marks into line ends. The encoded text is there but
// runs on as one long line.
inline constexpr const char* kOption8 =
    "When I looked at the file in a text editor I DID NOT see boxes and weird characters but instead saw "
    "toward "
    "the bottom one long continous line without line breaks (one continuous line) with <BR> appearing "
    "approximately every 60 to 70 characters";
// The way out when no description fits: the user is told where to write, and the program ends.
inline constexpr const char* kOption9 = "What I saw matches none of these descriptions";

// First of three boxes shown one after another in this order, going from what the file probably
// is, to a wrong name, to a program that cannot open it.
inline constexpr const char* kBinary1 =
    "    If this is what you saw, boxes and or weird characters, the file was most likely a binary file, or "
    "in "
    "other words a file that is not an encoded file. Almost without exception, encoded files have many lines "
    "all "
    "the same length and/or ar normal letters, numbers, and punctuation marks as these are the only types of "
    "characters the internet can handle.";
inline constexpr const char* kBinary2 = "    If there were characters that show up as boxes or bizarre "
                                        "characters, the file is already decoded but may "
                                        "not have been named correctly. You can try renaming it to be the "
                                        "type of file it was supposed to be if it "
                                        "does not have an extension to it (extensions are the 3 letters "
                                        "after a period at the end of a file's name).";
// Takes up where kBinary2 stops: that one covers a name without an extension, this one a name that
// has one and still does not open.
inline constexpr const char* kBinary3 =
    "    If the file does have a period toward the end of the files name, and will not run it may be that "
    "you do "
    "not have a program to open that sort of file, or you have an older version a program to read that type "
    "of "
    "file. For example some files that end in .DOC require a newer version of a Word processor to be read if "
    "it "
    "was created with a newer version of that Word processor than the one on your computer.";
// Has to be shown just before kAskHeaderless, which tells the user to answer by the previous
// window's message.
inline constexpr const char* kHeaderless =
    "   On some occassions people have reported getting MIME encoded files without the header info at the "
    "top to "
    "say what type of file it is or what it should be saved as. Sometimes these files can be decoded, "
    "sometimes "
    "they need to have such information added at the top of the file to decode properly.";
// Title of both repair questions, so it has to suit either description.
inline constexpr const char* kSawTitle = "Was this what you saw?";
// Asks two things at once, whether the description fits and whether to go ahead, so one Yes starts
// the repair. The advice to click No when unsure agrees with No being the default button.
inline constexpr const char* kAskHeaderless =
    "    Answer this question based on the previous Window's message. If you did not read it or are unsure, "
    "click "
    "NO now. Did you look at the file you are trying to decode in a text editor, and did you see that it was "
    "an "
    "encoded file with regular letters and numbers and no boxes and no weird symbols, and it had many lines "
    "all "
    "the same lenght with no words above the lines which were all the same lenght (if there were words above "
    "the "
    "lines all the same length click NO, and then CANCEL, and then read the HOW TO TELL IF IT CAN BE DECODED "
    "OR "
    "NOT), and would you like to now have it reformatted into a regular type of encoded file?";
// Explains the break marks before the question is put; kAskBreaks points back to this box in the
// same way.
inline constexpr const char* kBreaks =
    "   In some rare instances I have seen HTML encoded files without line breaks. They use <BR>, the HTML "
    "term "
    "for start a new line. Usually these are added in addition to, rather than instead of, the traditional "
    "line "
    "return symbol which tells programs to start a new line. If after looking at it in a text editor if you "
    "saw "
    "all regular letters and numbers, no boxes or weird symbols, and a seemingly endless long line with "
    "letters "
    "and numbers with <BR> every 60 or 70 characters or so, this program can reformat this file to look and "
    "decode normally. If this is not what you saw do not choose this option.";
// As with the header question, Yes both confirms the description and starts the rewriting; No
// leaves the frame with the options on screen.
inline constexpr const char* kAskBreaks =
    "    Answer this question based on the previous Window's message. If you did not read it or are unsure, "
    "click "
    "NO now. Did you look at the file you are trying to decode in a text editor, did you see that it was an "
    "encoded file with regular letters and numbers and no boxes and no weird symbols, and had a really "
    "really "
    "long continuous line with <BR> every 60 or 70 characters or so, and would you like to now have it "
    "reformatted into a regular type of encoded file?";
// The last text before the program ends, so it has to tell the user everything needed to ask for
// help.
inline constexpr const char* kNoneOfThese =
    "    If none of these describe it, send an e-mail to support@example.invalid, describing as best you can "
    "what you see of the file in a text editor and what type of file it is which you are trying to decode, "
    "and "
    "someone will try to help you figure out what the problem is. It is through people's feedback mentioning "
    "all sorts of problems they encountered which has lead to this program to keep growing to the point of "
    "now "
    "being able to decode nearly every email attachment file situation people have written back to say it "
    "previously could not do, and such improvements were built into the very program you see before you now. "
    "Whatever your problem might be, it most likely can be solved with help, which is what we do.";

// The practice menu acts out a text editor's File menu. Its entries open, save and print nothing;
// each one answers with a message that steers the user towards Save.
inline constexpr const char* kMenuOpen =
    "   No, clicking this would open a new file, you want to save changes in an existing file.";
inline constexpr const char* kMenuSaveAs =
    "   Clicking this could work, but it would be much easier to click Save, try that now.";
inline constexpr const char* kMenuPrint =
    "   No, clicking this would print the file, this has nothing to do with "
    "saving changes to an existing file.";
// Clicking End in the practice menu shows only this text; it does not end the program, unlike the
// Cancel button on the main face.
inline constexpr const char* kMenuEnd =
    "   You could click this and the text editor should prompt you to save any changes, to which you should "
    "say OK "
    "(you would need to have changed it somehow to get that message though). Try clicking Save instead.";
// Comes up on every click of Save, before the text is checked, so it praises the click and not the
// editing. kPractice follows when lines are still left above.
inline constexpr const char* kMenuSave = "   Very good, this is what you are supposed to click. Do it just "
                                         "like that in the text editor. If it says "
                                         "saving it as a text file will lose all formatting, do you want to "
                                         "do that, say yes, that is the way you want "
                                         "to save it, as a simple text based file. Simply retry decoding the "
                                         "file again after saving it and it should "
                                         "decode fine.";
// Shown when tutorialPassed returns false. The tutorial stays open with the text as the user left
// it, so the practice can go on from there.
inline constexpr const char* kPractice =
    "You did not delete all the lines just above the first line that says "
    "Content-Type:, try doing that now for practice.";

// Shown when the file to repair is itself named new.mim, which is also the name of the output; the
// program ends after it. The file name is spelt out here and in the messages below, so a change to
// kRepairedName has to be made in these texts too.
inline constexpr const char* kRefused =
    "File name is already new.mim. File must be renamed in order to proceed. If "
    "you have done this action once before on this file, doing so again will "
    "not help.";
// Set between the output path and the failure reason, hence the space in front and the colon at
// the end: C:\Mail\new.mim could not be written, so nothing was changed, then the reason. It is
// separate from the kNotWritten in decode_texts, which has other words and stands before a name.
inline const std::string kNotWritten = " could not be written, so nothing was changed: ";

// Joins folder and new.mim with nothing between them, so folder must end in a backslash or be
// empty, as the window's folder() returns it. The text is shown before any check is made, so the
// repair it announces can still be refused.
inline std::string headerStart(const std::string& savedPath, const std::string& folder) {
    return "    This program will now attempt to reformat " + savedPath +
           " and change it to add a standard MIM header info at the top of the file. It will save the file "
           "as " +
           folder +
           "new.mim. You can try decoding this file after the program finishes. This may take a few minutes "
           "or "
           "more if the file is very large. Usually it only takes less than a minute if the file is less "
           "than one "
           "megabyte.";
}
// Takes the same two arguments under the same rule for the folder's backslash. It differs from
// headerStart in naming the change made: line ends for break marks instead of an added header.
inline std::string breakStart(const std::string& savedPath, const std::string& folder) {
    return "    This program will now attempt to reformat " + savedPath +
           " and change the <br> symbols into normal line returns, and will save the file as " + folder +
           "new.mim. You can try decoding this file after the program finishes. This may take a few minutes "
           "or "
           "more if the file is very large. Usually it only takes less than a minute if the file is less "
           "than one "
           "megabyte.";
}
// Needs the folder alone because the file name is part of the sentence. The capitals do not matter
// on Windows, where NEW.MIM and new.mim are the same file.
inline std::string finished(const std::string& folder) {
    return "    This program has now finished its reformatting of the file. It would be called NEW.MIM and "
           "would be "
           "in the same directory as the file you were trying to decode, that directory is " +
           folder + ".  You can now rerun the program and try decoding this file after the program ends.";
}
// Follows the finished message after a successful header repair only. The name TEMP given here has
// to match the one the repair writes into the new header, or the user will look for the wrong
// file.
inline constexpr const char* kTempExplained =
    "    Since the file previous did not decode without the header info and I cannot possibly anticipate "
    "every "
    "type of file this file could possibly be, the header info was set to call the file inside of NEW.MIM, "
    "the "
    "file (MIM) Quellion should create after running it again, this time to decode NEW.MIM, that new file "
    "created AFTER you decode NEW.MIM should now be created to be called TEMP. If you know what type of file "
    "it "
    "is supposed to be you can rename it so your computer will know what to do with it. If it is a document "
    "rename it TEMP.DOC or ANYTHING.DOC. If it is supposed to be an .xls file, rename it to end with .xls, "
    "and so "
    "on. The program does check to see if it is a picture file though, so if it is, the program should "
    "recognize "
    "it after decoding it and rename it properly for you automatically upon opening it.";

// The sample message of the tutorial, lines ended by CR LF except the last.
std::string sampleText();

// Whether the edited sample now starts at the picture's Content-Type line (with at most one
// line end above it).
bool tutorialPassed(const std::string& text);

} // namespace decoder::decode_trouble_window_texts
