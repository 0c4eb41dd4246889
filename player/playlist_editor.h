#pragma once
// The playlist editor: one window with three uses told apart by its caption. It adds songs to
// the open playlist, removes them and saves it; opens single files into the player (a video
// into the video window); and, with its reorder panel, puts the playlist into a new order. It
// browses drives and folders, jumps to the desktop and documents folders and keeps a list of
// recently used folders.
#include "player/file_listing.h"
#include "player/reorder.h"

#include "platform/forms/forms.h"

#include <memory>
#include <string>
#include <vector>

namespace player {

inline constexpr const char* kAddCaption = "Add to or edit a playlist of music files";
inline constexpr const char* kOpenCaption = "Open a single song or video";
inline constexpr const char* kReorderCaption = "Rearrange the order of the music on the playlist";
inline constexpr const char* kMusicPattern = "*.mp3;*.wav;*.wma;*.mid;*.rmi;*.mpg;*.avi";
inline constexpr const char* kReorderPattern = "*.mp3;*.wav";

// What the editor keeps from one opening to the next while the program runs.
struct EditorMemory {
    SortMode sortMode = SortMode::Name;
    std::string windowsDir;
};
EditorMemory& editorMemory();

// Opens the video window on the video and captions it with the video's path; true once the
// window shows.
bool openVideoWindow(const std::string& videoFile);

class PlaylistEditor : public forms::Form {
public:
    PlaylistEditor();

    // The recent-folders page, under the file panel.
    forms::ListBox List9;
    forms::OptionButton Option3;
    forms::CommandButton Command1;

    forms::Frame Frame1;
    forms::Label Label8;
    forms::CommandButton Command2;
    forms::CommandButton Command14;
    forms::CommandButton Command4;
    forms::CommandButton Command5;
    forms::ControlArray<forms::Image> Image1;
    forms::DriveListBox Drive1;
    forms::DirListBox Dir1;
    forms::Label Label1;
    forms::Label Label3;
    forms::Label Label2;
    forms::CommandButton Command6;
    forms::CommandButton Command7;
    forms::ListBox List3;
    forms::ListBox List5;
    forms::Label Label5;
    forms::ControlArray<forms::CommandButton> Command3;
    forms::ListBox List1;
    forms::FileListBox File1;
    forms::ListBox List2;
    forms::ListBox List4;

    // The reorder panel.
    forms::Frame Frame2;
    forms::ControlArray<forms::Label> Label4;
    forms::Label Label6;
    forms::Label Label7;
    forms::ListBox List6;
    forms::ListBox List7;
    forms::ListBox List8;
    forms::CommandButton Command8;
    forms::CommandButton Command9;
    forms::CommandButton Command13;
    forms::CommandButton Command10;
    forms::CommandButton Command11;
    forms::CommandButton Command12;

    forms::Timer relistTimer; // runs a rebuild of the file list outside painting

    // Set by the getdocset routine.
    int osKind = 0;
    std::string userName;
    std::string profileRoot;

    void getdocset();
    void aload();
    void bload();
    void preiconize();
    void iconize();
    void Command2_Click();
    void Command3_Click(int Index);

    // Fills the editor from the main window's song lists (every mode); the add and open modes
    // show the songs in the editor's own list too.
    void fillFrom(const std::string& playlistRow, const std::vector<std::string>& shown,
                  const std::vector<std::string>& paths, bool listSongs);
    // An open editor shows the playlist just created, which holds no songs yet.
    void showNewPlaylist(const std::string& playlistRow);
    // What the openers do after showing the window.
    void afterShow();

private:
    void Form_Load();
    void Form_Resize();
    void Form_Paint();
    void Drive1_Change();
    void Dir1_Click();
    void Dir1_Change();
    void Image1_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image1_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void List9_Click();
    void Option3_Click();
    void Command1_Click();
    void List1_Click();
    void Command14_Click();
    void List3_Click();
    void Command6_Click();
    void Command7_Click();
    void Command5_Click();
    void Command4_Click();
    void relistTimer_Timer();
    // A folder becomes current and the lists follow it; false when it cannot be entered.
    bool enterFolder(const std::string& folder);
    std::string recentListPath() const;
    std::vector<std::string> readRecentFolders() const;
    void showFilePanel();
    void enableSave();

    // The reorder panel.
    void List6_MouseDown(int Button, int Shift, float X, float Y);
    void List7_DragOver(forms::Control* Source, float X, float Y, int State);
    void List7_DragDrop(forms::Control* Source, float X, float Y);
    void dropSelected();
    void showNewOrder();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    NewOrder& newOrder();

    std::vector<ListedFile> listed_;
    std::unique_ptr<NewOrder> newOrder_;
    bool needsListing_ = true;
};

extern forms::FormRef<PlaylistEditor> playlistEditor;

} // namespace player
