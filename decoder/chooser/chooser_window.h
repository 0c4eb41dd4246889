#pragma once
// The chooser window: one window for every choice of a file the decoder program asks
// for. Its caption is its mode (chooser_modes.h). The file page holds the folder, drive and file
// boxes, the favourite folders and, under them, the HTX mode's page panel; the merge page lies
// over the file page when its tab is pressed; the recent-directories page lies under it.
#include "decoder/chooser/chooser_modes.h"
#include "decoder/chooser/chooser_peers.h"
#include "decoder/launcher/session.h"

#include "decoder/create_wizard/page_folder.h"
#include "decoder/create_wizard/page_scan.h"

#include "common/decodelib/decode_library.h"
#include "common/part_merge/listed_file.h"
#include "platform/forms/forms.h"

#include <memory>
#include <string>
#include <vector>

namespace decoder {

class ChooserWindow : public forms::Form {
public:
    ChooserWindow();

    Session& session;

    // ---- The recent-directories page (on the window, under the file page)
    forms::Label Label5;
    forms::ListBox List9;
    forms::OptionButton Option3;
    forms::CommandButton Command11;

    // ---- The file page
    forms::PictureBox Picture2;
    forms::ListBox List2;                     // names chosen so far (new-archive modes)
    forms::ControlArray<forms::Label> Label1; // 0 over List2; 1 and 2 on the page panel
    forms::DirListBox Dir1;
    forms::DriveListBox Drive1;
    forms::ListBox List1; // mirror of File1
    forms::FileListBox File1;
    forms::Line Line2;
    // The HTX mode's page panel, covered by the favourites panel in the other modes
    forms::OptionButton Option1;
    forms::OptionButton Option2;
    forms::ListBox List3;
    forms::CommandButton Command3;
    forms::ListBox List4;
    forms::CommandButton Command4;
    forms::CommandButton Command5;
    forms::CommandButton Command6;
    // The favourites panel
    forms::PictureBox Picture1;
    forms::Label Label2;
    forms::ListBox List5;
    forms::Label Label3;
    forms::CommandButton Command1; // Select
    forms::CommandButton Command2; // Cancel, or Done in the new-archive modes

    // ---- The merge page (over the file page)
    forms::PictureBox Picture3;
    forms::ControlArray<forms::Label> Label4;
    forms::DirListBox Dir2;
    forms::DriveListBox Drive2;
    forms::FileListBox File2;
    forms::ListBox List7;
    forms::CommandButton Command7;
    forms::CommandButton Command9;
    forms::CommandButton Command10;
    forms::CommandButton Command8;
    forms::CommandButton Command12;
    forms::ListBox List8;
    forms::CommandButton Command13;
    forms::Line Line3;
    forms::Line Line4;

    // ---- On the window
    forms::ListBox List6; // the favourites' folders, at List5's indexes
    forms::Image Image1;  // title strip: file page and merge page tabs
    forms::Image Image2;  // title strip: the recent-directories page
    forms::Line Line5;
    forms::Line Line1;
    forms::Line Line6;

    // The chooser's folder with its backslash (none after a drive root).
    std::string folderPrefix;
    int encodeKind = 0;

    // The windows Select writes on, and the library the encoders call.
    void peers(ChooserPeers& p) { peers_ = &p; }
    void library(decodelib::DecodeLibrary& l) { library_ = &l; }

    void Form_Load();

    // ---- Select and its ends
    void command1_Click();
    void File1_DblClick() { command1_Click(); }
    void list1_DblClick() { command1_Click(); }
    void Command2_Click();
    void Command11_Click();

    // ---- Folder and file navigation, the title strip
    void Dir1_Change();
    void dir1_MouseDown();
    void Drive1_Change();
    void file1_MouseDown(int Button, int Shift, float X, float Y);
    void image1_MouseDown(int Button, int Shift, float X, float Y);

    // ---- Shortcuts
    void fillFavourites(const std::vector<std::string>& names, const std::vector<std::string>& paths);
    void List5_Click();
    void Label3_MouseDown(int Button, int Shift, float X, float Y);
    void Label3_MouseUp(int Button, int Shift, float X, float Y);
    void image2_Click();
    void list9_Click();
    void Option3_Click();

    // ---- The wizard's picking modes and the HTX mode's page panel (chooser_new_archive.cpp)
    void timmy(const std::string& path); // the page scan of a file just picked
    void Command3_Click();               // Add valid images
    void Command4_Click();               // Add valid pages
    void Command5_Click();               // Spyder hunt all links
    void Command6_Click();               // the explanations
    void option1_Click();                // only HTML files
    void option2_Click();                // all files

    // ---- The merge page (chooser_merge.cpp)
    void Command7_Click();  // add the selected files to the chosen list
    void command8_Click();  // clear the chosen list
    void Command9_Click();  // the UUE/MIME line merge
    void Command10_Click(); // the yEnc merge
    void Command12_Click(); // the explanations
    void Command13_Click(); // Cancel
    void Dir2_Change();
    void Dir2_MouseDown();
    void Drive2_Change();

    // ---- The encoders, on the chosen file's full path
    void encod(const std::string& path);
    void yencod(const std::string& path);

private:
    void wireEvents();
    ChooserMode mode() const { return chooserModeOf(Caption()); }
    std::string chosenName() const;
    std::vector<std::string> selectedNames() const;
    void refillMirror();
    void openFile(const SelectDecision& decision, const std::string& name);
    void readPics(const std::string& name);
    void recordAntivirus(const std::string& name);
    void addToArchive();
    void pickForWizard();
    void startPageScan();
    void showFound();
    void addFound(bool images);
    void wireNewArchive();
    void wireMergePage();
    std::string mergeFolder() const;                         // Dir2's path with its backslash
    std::vector<part_merge::ListedFile> chosenFiles() const; // the chosen list, where each file lies
    bool mergedHandedOver();                                 // false when merged.txt came out empty

    ChooserPeers* peers_;
    decodelib::DecodeLibrary* library_ = nullptr;
    forms::PictureBox stripCanvas_;  // hidden: where the title strip's pictures are drawn
    std::unique_ptr<PageScan> scan_; // what the pages of this Select link to
    std::shared_ptr<const PageFolder> pageFolder_;
    std::vector<std::string> scannedPages_;
};

extern forms::FormRef<ChooserWindow> chooserWindow;

// The chooser loaded, prepared as each of its callers prepares it, and shown over the window it
// was opened from, which takes nothing until it goes (the calls return at once).
void showChooserForOpening(ChooserPeers& peers); // the launcher's first option
void showChooserForAntivirus(ChooserPeers& peers);
void showChooserForAdding(ChooserPeers& peers); // the archive window's add
void showChooserForEncoding(ChooserMode mode, ChooserPeers& peers);
void showChooserForPicking(ChooserMode mode, ChooserPeers& peers); // the create wizard's lists

} // namespace decoder
