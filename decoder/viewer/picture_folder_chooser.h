#pragma once
// The picture viewer's directory chooser: a drive, a directory and optionally one file; Open
// shows a PICS file, a picture, or adds the directory to the thumbnail panel's directories.
#include "platform/forms/forms.h"

namespace decoder::viewer {

// The chooser's file pattern: pictures and PICS files.
inline constexpr const char* kChooserPattern = "*.jpg;*.bmp;*.pics;*.gif;*.tif;*.tga;*.pic";

// What Open does with the selected name: "" is the directory path; a name longer than ".pics"
// ending in ".pics" in any case is a PICS file; anything else a picture.
enum class OpenChoice { Directory, PicsFile, Picture };
OpenChoice openChoice(const std::string& name);

// A folder's prefix for a name in it: "C:\" for a root, the folder + "\" elsewhere.
std::string folderPrefix(const std::string& folder);

class PictureFolderChooser : public forms::Form {
public:
    PictureFolderChooser();

    forms::DirListBox Dir1{this, {240, 600, 2295, 2505}, {}};
    forms::DriveListBox Drive1{this, {240, 3240, 2295, 315}, {}};
    forms::FileListBox File1{this, {4080, 600, 2415, 2430}, {.Pattern = kChooserPattern}};
    forms::CommandButton Command1{this, {2880, 720, 975, 375}, {.Caption = "Open", .Default = true}};
    forms::CommandButton Command2{this, {2880, 1320, 975, 375}, {.Caption = "Cancel", .Cancel = true}};
    forms::ListBox List1{this, {3240, 3240, 2535, 645}, {.Visible = false}};

    void command1_Click();

private:
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Dir1_Change();
    void Dir1_Click();
    void Drive1_Change();
    void File1_DblClick();
    void Command2_Click();
    void recordRecentDirectory();
};

extern forms::FormRef<PictureFolderChooser> pictureFolderChooser;

} // namespace decoder::viewer
