#pragma once
// The commands a menu item posts to the main window's dispatcher. Their numbers are the codes
// the menus have always posted; a command that chooses among variants takes the item's index,
// one that acts on a caption or a name takes that text.
#include <string>

namespace hub {

enum class Command : int {
    None = 0, // nothing posted: the dispatcher only resets
    Open = 1,
    OpenInNotepad = 2,
    OpenInWrite = 3,
    OpenAll = 4,
    RecentFile = 5, // text: the recent-files item's caption
    StartLoad2 = 6, // text: the Load2 item's caption
    Encode = 7,     // choice: 1 UUE, 2 to 4 the small decoder's encoders
    Decode = 8,     // choice: 1 to 3
    FileSearch = 9,
    VirusScan = 10,
    Exit = 11,
    SelectAll = 12,
    Backup = 13,
    Rename = 14,
    Clone = 15,
    ToInbox = 16,
    ListManager = 17,
    ShowCopyMoveLists = 18,
    AddToMergeList = 19,
    ShowMerge = 20,
    Split = 21,
    Delete = 22,
    RemoveEmptyFolder = 23,
    Resort = 24,
    View = 25, // choice: the view, 1 to 4
    NewFolder = 26,
    AddToToolbar = 27,
    NewHyperlink = 28,
    EditNewList = 29, // text: the New menu's last item
    ShowToolbarFolder = 30,
    ShiftRightColumn = 31,
    ThemeAdjust = 32,
    AutoSearch = 33,
    DecoderProgram = 34, // choice: 1 or 3
    CopyToDrive = 36,    // text: the drive item's caption
    SelectionPopup = 37,
    OpenNewFile = 41,  // text: the new file's name
    RecentFolder = 50, // text: the recent-folders item's caption
    DeleteToolbarItem = 85,
    ToolbarPicture = 86,
};

// A command as posted: its code and its argument.
struct PostedCommand {
    Command code = Command::None;
    std::string text = {};
    int choice = 0;

    bool operator==(const PostedCommand&) const = default;
};

// The dispatcher's mailbox: armed by the menu holder's load, read and reset by the dispatcher.
struct CommandMailbox {
    bool armed = false;
    PostedCommand posted;
};

// Posts a command to the main window's dispatcher and moves the focus to Command13, which runs
// it at once. Command::None only lets the dispatcher reset.
void postCommand(Command code);
void postCommand(Command code, const std::string& text);
void postCommand(Command code, int choice);

} // namespace hub
