#pragma once
// The archive window: an archive's entries extracted into the work folder, shown ten rows
// at a time with their icons, the archive's size, the entries' total and their count. Its load
// lists, extracts and shows the archive, or hands an HTX book to the book reader; its close goes
// back to the launcher, leaves the reader be, or ends the program, by how it was reached.
#include "decoder/archive_window/book_reader.h"
#include "decoder/archive_window/button_frames.h"
#include "decoder/archive_window/entry_icons.h"
#include "decoder/launcher/program.h"

#include "platform/forms/forms.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace decoder {

// The window's size in the normal state (twips, client area).
inline constexpr int kArchiveWindowWidth = 6900;
inline constexpr int kArchiveWindowHeight = 4860;
// The shown rows' list is ten rows high, with the totals' line under it (twips, on the panel).
inline constexpr int kShownRowsHeight = 2010;
inline constexpr int kTotalsTop = 2760;

class ArchiveWindow : public forms::Form {
public:
    ArchiveWindow();
    ~ArchiveWindow() override;

    Session& session;
    std::string archivePath; // currentDir\currentName

    // ---- The panel: title, rows, icons, totals, picture buttons, status line
    forms::PictureBox Picture1;
    forms::ControlArray<forms::Label> Label14;       // (5) "ZIP"
    forms::ControlArray<forms::Label> Label15;       // (0) "directory" over its grey copy (2)
    forms::Label Label23;                            // the number of entries
    forms::Label Label24;                            // "Files"
    forms::Label Label21;                            // the archive's path in lower case
    forms::Label Label6;                             // the column header
    forms::ListBox List7;                            // the ten shown rows
    forms::ControlArray<forms::PictureBox> Picture7; // (0) the icon column
    forms::ControlArray<forms::Image> Image10;       // (1..10) the shown rows' icons
    forms::VScrollBar VScroll2;
    forms::ControlArray<forms::Label> Label1; // (0) "Size compressed:"
    forms::Label Label18;                     // the archive file's length
    forms::Label Label19;                     // "Size uncompressed:"
    forms::Label Label20;                     // the entries' uncompressed total
    forms::ControlArray<forms::Image> Image2; // (1..4) the picture buttons' pictures
    forms::ControlArray<forms::Image> Image1; // (1..4) their hit areas, over them
    forms::Label Label13;                     // status line
    forms::PictureBox Picture9;               // icon buffer; the program-icon button when shown
    forms::Label Label2;                      // hidden; carries no picture

    // ---- The window
    forms::ListBox List1;           // every entry's row, below the visible part
    forms::Label Label4;            // hidden: the archive's file name
    forms::CommandButton Command1;  // far outside the visible part: takes the focus from the bar
    forms::TextBox IDC_ENCRYPTCODE; // below the visible part; nothing fills it
    forms::PictureBox Picture2;     // the move panel, hidden
    forms::Label Label5;            // its folder
    forms::DirListBox Dir1;
    forms::DriveListBox Drive1;
    forms::CommandButton Command2; // "Move the files to this directory folder"
    forms::CommandButton Command3; // "Create a new directory in current directory folder"
    forms::CommandButton Command4; // "Cancel"

    // ---- Menus, by key ("peo", "lto(0)"); `dvd` is the hidden popup
    forms::Menu& menu(const std::string& key);

    // ---- Start-up, size and close
    void Form_Load();
    void Form_Resize();
    void Form_Unload(int& Cancel);

    // ---- Rows
    void fillrows();
    // The small shell icon of the file at `path` (size 1; the only size asked for); an empty
    // picture where there is no file.
    forms::Picture getticon(const std::string& path, int size);
    int iconLookups() const { return icons_.lookups(); }
    void VScroll2_Change();
    // Long names give the shown rows a sideways scroll bar: the list grows by its height, so that
    // ten rows still show whole above it, and the totals under it move down as far.
    void keepTenRowsWhole();
    void List7_MouseDown(int Button, int Shift, float X, float Y);

    // ---- The window's actions on its entries
    void openentry();
    void mover();
    void gogo();
    void zippadd();
    void removeentry();
    void repackexit();
    void savetozip();
    void pressframe(forms::Control& control);
    void raiseframe(forms::Control& control);
    void Image1_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image1_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Image1_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void image2_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void image2_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void image2_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void Picture1_Paint();
    void Picture1_MouseMove(int Button, int Shift, float X, float Y);
    void Picture2_Paint();
    void List7_MouseMove(int Button, int Shift, float X, float Y);
    void List7_DblClick();
    void List7_KeyDown(int& KeyCode, int Shift);
    void List7_MouseWheel(int notches);
    void Picture9_MouseDown(int Button, int Shift, float X, float Y);
    void Picture9_MouseMove(int Button, int Shift, float X, float Y);
    void Picture9_MouseUp(int Button, int Shift, float X, float Y);
    void peo_Click();
    void rpnex_Click();
    void exnrp_Click();
    void adtozip_Click();
    void remzip_Click();
    void savzipch_Click();
    void abt_Click();
    void opt_Click();
    void ads_Click();
    void rrm_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Dir1_Change();
    void Dir1_Click();
    void Drive1_Change();

private:
    void buildMenus();
    void wireEvents();
    void selectPressedRow();
    // Whether the archive is still as listed; when not it is listed again, shown and the user
    // told, and the caller changes nothing.
    bool listingHolds();
    // The full list's row of the selected shown row (the selection synchronised), -1 for none.
    int selectedRow();
    std::vector<std::string> rowNames() const;
    void drawFrame(forms::Control& control, FrameLook look);
    void pictureButtonDown(int index);
    void pictureButtonUp(int index);
    void showProgramIcon();
    void giveBookToReader(BookReader& reader);
    std::map<std::string, std::unique_ptr<forms::Menu>> menus_;
    EntryIcons icons_;
    bool discarded_ = false; // the load stopped before showing anything
};

extern forms::FormRef<ArchiveWindow> archiveWindow;

// Opens the session's current archive: `openarchive` with the program's dialogs, then the
// archive window when it lets it go on.
void openArchiveWindow();

// The chooser's refill of the archive window's rows after files were added; nothing when the
// window is not loaded.
void ziconize();

} // namespace decoder
