#pragma once
// The chooser's modes, told by its caption, and what Select does in each: a plain decision over
// the caption, the chosen name and the chosen file's length, which the window carries out.
#include <cstdint>
#include <string>

namespace decoder {

enum class ChooserMode {
    Open,       // "Select a file to open, view or decode"
    Antivirus,  // "Select the anti-virus program you wish to use"
    NewZip,     // "Select files to copy into a new ZIP file"
    NewHtx,     // "Select .htm or .html files to copy into a new HTX file"
    AddToZip,   // "Add files to zip"
    EncodeUue,  // "Create a UUE encoded file"
    EncodeMime, // "Create a MIME encoded file"
    EncodeXxe,  // "Create an XXEncoded file"
    EncodeYenc, // "Create a yEncoded file"
    Other,      // any other caption
};

ChooserMode chooserModeOf(const std::string& caption);
// The caption of a mode ("" for Other).
const char* captionOf(ChooserMode mode);

namespace chooser_texts {
inline constexpr const char* kNoFileSelected =
    "  No file was selected, if you do not wish to select a file, click on the Cancel button.";
inline constexpr const char* kNoProgramSelected = "You did not select a program name.";
inline constexpr const char* kNoContents = "This file has no contents";
inline constexpr const char* kDone = "Done.";
} // namespace chooser_texts

enum class SelectAction {
    Refuse,          // show `message`, the window stays open
    ReadPics,        // a PICS file into the picture viewer
    OfferFile,       // the launcher offers the file (`archive`: its contents option too)
    EmptyFile,       // "This file has no contents"
    RecordAntivirus, // antivir.dat names the program, which scans the current file
    AddToArchive,    // the archive window's add
    NewArchive,      // the create wizard's lists
    EncodeLibrary,   // UUE, MIME or XXE through the library (`encodeKind`)
    EncodeYenc,      // the program's own yEnc writer
    Nothing,         // an unknown caption
};

struct SelectDecision {
    SelectAction action = SelectAction::Nothing;
    std::string message;
    bool archive = false;
    int encodeKind = 0;
};

// `name` is the file list's entry in focus ("" for none); `length` the chosen file's length.
SelectDecision decideSelect(ChooserMode mode, const std::string& name, std::int64_t length);

// A name longer than ".pics" whose lower-cased ending is ".pics".
bool isPicsName(const std::string& name);

// The chooser's folder with a trailing backslash, or the folder alone for a drive root.
std::string folderPrefixOf(const std::string& folder);

// The title strip: a press left of 2475 twips shows the file page, up to 5580 the merge page.
enum class StripTab { FilePage, MergePage, None };
StripTab stripTabAt(float x);

} // namespace decoder
