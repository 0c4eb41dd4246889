#pragma once
// What the selection action does with the entries selected. The numbers are the action codes
// the menus and commands have always passed, kept as they are.

namespace hub {

enum class SelectionAction : int {
    Open = 1,                  // open each file as a double-click does; enter the last folder
    Delete = 2,                // delete: for good after one question, or to the recycle bin
    CopyMove = 3,              // the copy/move window takes exactly these entries
    MergeList = 4,             // onto the merge list (List4)
    DecodeSmall = 7,           // the small decoder on each file ("*")
    DecodeQuotedPrintable = 8, // the quoted-printable decoder of the home folder on each file
    DecodeDotStuffedYenc = 9,  // the small decoder on each file as dot-stuffed yEnc ("&")
    MusicList = 11,            // each file's full path onto the music list (List9)
    ListManager = 40,          // onto the list manager's list (List37)
};

} // namespace hub
