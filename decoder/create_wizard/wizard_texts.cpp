/*
 * Holds the create wizard's long explanation paragraphs as arrays of pointers to constant strings,
 * while its captions, steps and messages sit in the header as inline constants. Nothing is
 * computed here: a window reads a paragraph by its index, so the order of entries is part of what
 * its users rely on. The header has to be included, because a const array at namespace scope is
 * private to its source file unless an extern declaration has been seen first. The array sizes
 * stand in both places and must be changed together.
 */
#include "decoder/create_wizard/wizard_texts.h"

#include "decoder/books/picture_book_wizard_texts.h"

namespace decoder::wizard_texts {

// Neighbouring literals join into one string and only a comma ends an entry. A comma lost after
// the first paragraph would merge entries 0 and 1, move the rest down by one and leave a null
// pointer at index 4, with no compile error. Joining adds no space, so each piece carries its own:
// "have " and "unZIP functions" give "have unZIP functions". Entry 2 is a pointer to the picture
// book texts, so its wording is edited there. Entry 4 says "third option", which holds while
// kEncoded stays third on the first frame.
const char* const kExplainOptions[5] = {
    "    A ZIP file is a compressed file of files in any format, and can be decoded by most computers which "
    "have "
    "unZIP functions built in or a program for these types of files. An HTX file is a new kind of ZIP file "
    "which is "
    "primarily used to group HTML (web page style) documents and the images associated with those files, and "
    "group "
    "them together into a single file which can be decoded as a ZIP file and then read with any web browser "
    "or "
    "viewed with an HTX viewer like the one in this program which automates the unpacking and viewing of the "
    "file "
    "keeping it treated as a single file.",
    "    HTX files can hold books, manuals, magazines, catalogs or picture books: every page and every "
    "picture of "
    "them travels in one file that opens like a book. You can protect an HTX file with a password so that "
    "only the "
    "people you give it to can read it, or leave the password blank so that it is free for everyone to open.",
    books::htx_texts::kPicsIntroduction,
    "    And because PICS files use no additional compression, they open lightning fast for very large files "
    "compared to compressed formats which need to be decoded and rearranged when opening. PICS files are "
    "just "
    "rewritten, this speed is only limited by your hard drive speed, with no real processor functions "
    "getting in "
    "the way to slow it down.",
    "    The third option is for creating Encoded files. Encoded files are NOT compressed, and are larger "
    "than the "
    "original files. The file types supported for encoding are MIME/base 64, UUE, XXE, Bin-HEX and yEnc "
    "files. "
    "Since these files are usually created automatically when sending or uploading them you probably won't "
    "need "
    "these functions but there are here so you can use them or for testing the decoder.",
};

// Here there is one paragraph for each choice, in the order kHtxOfMisc, kPicsOnly, kHtxOnly. The
// paragraphs name their choices by place ("the top option", "the second option", "the third
// option"), so moving a button on that frame means moving and rewording its paragraph too. The
// five leading blanks are part of the text and indent its first line. There are no line breaks
// inside a paragraph, so the control that shows it has to wrap it.
const char* const kExplainHtxOptions[3] = {
    "     HTX files are combinations of HTML files (web pages) and their picture files, or just straight "
    "text HTML "
    "files, or just collections of pictures which you can add words to for other people to read as they view "
    "them "
    "saying what they are about, and view them sequentially in 'pages' like a book or photo album. HTML "
    "files are "
    "web pages commonly viewed with a web browser, but can be made and viewed with some word processors. If "
    "you are "
    "familar with how to create web pages you can select the top option, for making an HTX file directly "
    "from HTML "
    "files and pictures, and follow the directions for adding the HTML files, and pictures if any, to your "
    "HTX file "
    "you wish to create.",
    "     The second option makes a PICS file: several pictures kept together in one file without any "
    "compression, "
    "which opens straight into the picture viewer with thumbnails of every picture off to the side. A PICS "
    "file "
    "opens faster than an HTX book, but an HTX book can carry a password and words that go with each "
    "picture.",
    "     The third option starts the picture book wizard, which turns your pictures and the comments you "
    "write for "
    "them into one HTX photo album, catalog or brochure. Any ZIP program can unpack the book, any web "
    "browser can "
    "show its pages, and this program shows it as a book.",
};

} // namespace decoder::wizard_texts

namespace decoder::wizard_texts {

// The ten paragraphs read as one running text: 0 to 2 say what an HTX book is, 3 to 6 explain
// which links count as valid, and 7 to 9 cover spyder hunting. Entry 7 opens with "To automate
// this process further" and leans on those before it, so they can't be shuffled. They also quote
// button captions and tell the user rules, such as links being matched only in the page's own
// directory, or the first .HTM or .HTML file serving as index when no INDEX.HTM or INDEX.HTML is
// listed. A change to those captions or rules needs a change here.
const char* const kPagePanelExplanations[10] = {
    " An .HTX file is a compressed web page with its images included or a book of web pages and images "
    "compressed "
    "into a single file, just as a zip file is many files compressed into a single file. Since a book by "
    "definition "
    "would have many pages I have made adding many pages easier by having buttons to add many pages and "
    "images that "
    "go with a page to a HTX file in a single step.",
    " Since .HTX files as defined by this and earlier programs made by Vellmark Software, use no proprietary "
    "schemes "
    "and are just regular web pages compressed, you need no special software to make them nor pay any "
    "royalties for "
    "distributing them. They are merely ordinary web pages and images bundled together viewable by any web "
    "browser "
    "and unzippable by any unzip programs.",
    " This program and other free programs by Vellmark merely automate the creating and viewing of these "
    "so-called "
    "books of documents, much smaller than if they were uncompressed and easier to transfer as a unit than "
    "many "
    "pages and images would be.",
    " When turning many web pages into a .HTX book, simply remember than an image in the same directory as "
    "the .HTM "
    "or .HTML file is considered a valid image and a link to another page in the same directory as that file "
    "is "
    "considered a valid page.",
    " You can link to any number of images or pages not in the same directory anywhere on the internet, that "
    "is "
    "never restricted. However the automated adding of pages is limited to those already on your drive and "
    "in the "
    "same directory. This program will search the same directory on your drive for other images and pages to "
    "add "
    "also when adding a SINGLE PAGE to the list (NOT when selecting multiple files to add at once, if you "
    "know all "
    "you wish to add you don't need to automate adding them) to compress into the HTX file.",
    " When it finds another page or image in the same directory which matches a link in an HTML document it "
    "knows "
    "you may wish to add that also to the HTX file as well, so it puts it on a list of pages and images you "
    "can add "
    "to the list automatically by clicking the Add valid images or Add valid pages buttons to save you time.",
    " I have chosen to limit these links to the same directory to make it easier to people to view the "
    "contents of "
    "the .HTX files without having to create new directory structures on their drives to open them. Thus "
    "only files "
    "that the program finds in the same directory which match links within a document will be searched for "
    "and "
    "automatically added if you wish.",
    " To automate this process further, I have added the spyder hunting option. Once you add a document "
    "which has "
    "links to other documents, or pages, clicking the spyder hunt button will not only add those pages but "
    "search "
    "them for links to other pages as well, and search those pages it finds, and then those pages, etc., "
    "etc.",
    " Using the spyder hunt method, button, whatever, though it may take awhile, it is possbile to create or "
    "compile "
    "an entire .HTX book with many pages and images from simply adding a single index page to the list, then "
    "clicking the Spyder hunt all links button. All valid pages and images it finds will be added to the "
    "valid "
    "images and pages lists to add in single steps and to show you them in all in one place what they are.",
    " If you already have a directory filled with all and only the files you wish to add into the HTX file, "
    "spyder "
    "hunting would be unnecessary and a waste of time because you could simply add them all to the list by "
    "highlighting them all, then clicking the Select button. The first .HTM or .HTML file on the list will "
    "serve as "
    "the index page if you do not have one named INDEX.HTM or INDEX.HTML on the list.",
};

} // namespace decoder::wizard_texts
