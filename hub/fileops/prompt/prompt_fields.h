#pragma once
// What the main window's item commands write into the prompt dialog before it appears, and the
// rules the dialog's OK applies to the answer: plain functions of the selected name and the
// typed text, apart from the window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hub::prompt {

// The dialog's job, chosen by the first five characters of its title.
enum class PromptMode { None, MakeDirectory, Rename, HyperlinkRename, DeleteFiles };
PromptMode modeOfTitle(const std::string& title);

// ---- Rename

// The extension a rename keeps: the last "." that is neither the name's first nor its last
// character and the rest of the name, lower-cased (".gz" of archive.tar.gz, ".b." of a.b.);
// "" when there is none (.profile, README, name.).
std::string renameExtension(const std::string& name);

// Whether the selected name (folder mark already dropped) opens the hyperlink rename: its last
// three characters are "hyp" in any case.
bool isHyperlinkName(const std::string& name);

struct RenameFields {
    std::string title;          // Label29
    std::string upperCaption;   // Label32
    std::string upperText;      // Text3
    std::string lowerCaption;   // Label33
    std::string answer;         // Text2
    std::string extension;      // Label6
    bool keepExtension = false; // Check1 shown and checked
    int selectLength = 0;       // Text2's selection from its start
    bool hyperlink = false;
};

// The fields for the selected name as the name box holds it ("\photos" for a folder); nothing
// when no name is selected. A hyperlink's upper box is left to the caller.
std::optional<RenameFields> renameFields(const std::string& selected);

// The answer with the old extension put back when the box is ticked and the answer does not
// already end in it, compared without regard to case (notes -> notes.txt, notes.TXT kept).
std::string withKeptExtension(const std::string& answer, const std::string& extension, bool keep);

// A name that stays in the folder it is given for: not empty, no folder separator, no drive
// colon, neither "." nor "..".
bool isPlainName(const std::string& name);

// The name a rename gives the item: the typed answer, with the old extension put back as
// withKeptExtension does. Nothing when the answer is dots only (refused before the extension
// is added, so ".." never becomes "...txt") or the name is not plain or would begin with "."
// (a name the listing does not show: the item would vanish from it).
std::optional<std::string> renamedName(const std::string& typed, const std::string& extension, bool keep);

// ---- Delete files

// The selected file's type for the delete choices: what follows the last "." before the
// name's last character (a leading "." counts: .profile has the type profile); nothing when
// there is no such ".".
std::optional<std::string> deleteType(const std::string& name);

struct DeleteFields {
    bool fileSelected = false;     // the name box names a file: the type choice is offered for it
    std::vector<std::string> rows; // Option3: the rows shown selected ("\\d1" a folder), none when empty
    std::string answer;            // Text2 and Option3's choice: the one file's name, or the rows' names
    std::string typePattern;       // Label2: "*." + type, "" when the file has no type
    std::string typeCaption;       // Option2: "All doc files ( *.doc )", "" when hidden
};

// `selected` is the name the name box holds (one of `rows`), `rows` every row shown selected.
// A single file is offered by its name, as the pattern box takes it; several rows, or a folder,
// by their names joined with ", " (a folder with its backslash): OK then deletes exactly those.
// Where the view deletes no folder (`foldersDeletable` false: the picture grid) the folders among
// the rows are not offered; a folder alone is then offered as nothing is.
DeleteFields deleteFields(const std::string& selected, const std::vector<std::string>& rows,
                          bool foldersDeletable = true);

// Whether OK deletes the offered rows as a set rather than the answer as a pattern: the answer
// is still the offered one and it is not a single file's name.
bool deletesOfferedRows(const DeleteFields& fields, const std::string& answer);

// The selected file's name as the delete choice shows it in `room` (as `widthOf` measures): whole
// when it fits, else cut in its middle to its start, "..." and its end, so its type stays in sight.
std::string nameToFit(const std::string& name, double room,
                      const std::function<double(const std::string&)>& widthOf);

// The question asked before entries are deleted for good, from the entries as the listing names
// them (a folder with its leading backslash; a backslash inside a file's name is that name's
// own). One entry is named, a folder as a folder; several are counted as files and folders:
// "Delete these 3 files permanently?", "Delete 2 files and 1 folder permanently?".
std::string permanentDeleteQuestion(const std::vector<std::string>& entries);

// ---- Make directory

inline constexpr const char* kDirectoryNameRefused =
    "   Directory length exceeds 8 character maximum or includes a period. Please redo.";

// A typed directory name longer than 8 characters or holding a "." is refused.
bool directoryNameRefused(const std::string& typed);

// The typed name without its leading backslashes and blanks.
std::string withoutLeadingSlashesAndBlanks(const std::string& typed);

// The new folder's path in the folder the dialog shows (a three-character drive root takes the
// name directly).
std::string newDirectoryPath(const std::string& folder, const std::string& name);

} // namespace hub::prompt
