// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The hub's main window: the form that composes the file manager of its parts, each declared and
// defined in its own folder, each owning its controls and their state: the window chrome, the
// toolbar strip, the drive bar, the listing, the "Show files..." panel, the merge panel and the
// ZIP choice. The form keeps the design table and names the containers the table speaks of; its
// procedures, which tie the parts together, are defined in the folders of the subsystems that own
// them (shell, browser, fileops, launch, toolbars).
#include "hub/chrome/chrome_part.h"
#include "hub/drivebar/drive_bar_part.h"
#include "hub/launch/launch_target.h"
#include "hub/listing/listing_part.h"
#include "hub/merge/merge_panel_part.h"
#include "hub/shell/design_props.h"
#include "hub/shell/main_window_design.h"
#include "hub/shell/selection_action.h"
#include "hub/showfiles/show_files_part.h"
#include "hub/toolbars/toolbar_part.h"
#include "hub/zip/zip_choice_part.h"

#include "platform/forms/forms.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/listview.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hub {

class MainWindow : public forms::Form,
                   public DesignedForm,
                   public BrowserView,
                   private FormParts, // made first: the parts make their controls through it
                   public ChromePart,
                   public ToolbarPart,
                   public DriveBarPart,
                   public ListingPart,
                   public ShowFilesPart,
                   public MergePanelPart,
                   public ZipChoicePart {
    static const DesignTable& D();
    FormParts& parts() { return *this; }

public:
    MainWindow();

    const DesignTable& design() const override { return D(); }
    forms::Container* containerNamed(const std::string& key) override;

    // ---- Start-up and shut-down
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Form_Click();
    void upset();     // places the icon strips and applies the settings file to the window
    void getdocset(); // the profile root of the user's documents, for this system and user
    std::string ShortFileName(const std::string& sLongFile); // the path in its short (8.3) form
    std::string LongFileName(const std::string& lpFileName); // the path in its long form

    // ---- Frame drawing
    // A rounded frame of the given size and corner radius, raised or sunk, drawn on the surface.
    void roundborder(float height, float width, int raised, float left, float top, float radius);
    static float torad(float degrees); // degrees to radians (pi taken as 22/7)
    void main_Paint();

    // ---- Procedures whose bodies come with the browser and toolbar code
    void loadlist();         // lists the shown folder in the current view
    void loadlist(int view); // the listing as that view shows it, whatever the setting
    void refreshlist();      // reads the shown folder again (or leaves it when it is gone)
    void drawlist();         // draws the page of the label list or the picture grid the scroll bar is at
    void vuefmt(int view);   // switches to view 1 to 5 (labels, pictures, details, small icons, picture grid) and relists
    void ListView1_ColumnClick(int column);
    void lset1();            // places the label list's labels for a folder that fits on one page
    void lset2();            // places them for a folder that pages with the scroll bar
    void HScroll1_Change();
    void dch();              // captions the drive bar's labels from the drive box, marks the current drive, shows CD pictures
    void ccool();            // gives the hint line, size text, filter and name labels the surface's colour
    void colorbar();         // shows the toolbar that is current: its items, arrows and colours
    void getticon(std::string& tri, int dyp); // draws the icon of path `tri` into Picture9 (small icons when dyp says so)

    // ---- The window as the browser reads it: the listing, counted from 1, and the marks
    int currentView() override;
    int listingCount() override;
    std::string listingName(int n) override;
    std::string listingText(int n) override;
    bool listingSelected(int n) override;
    void listingSelect(int n, bool on) override;
    void listingSelectOnly(const std::vector<bool>& marks) override;
    bool labelMarked(int position) override;
    bool captionMarked(int slot) override;
    int currentRow() override;

    // ---- Procedures of the file operations and the toolbars that the commands call
    void renameitem();
    void delfiles();
    void makedir();
    void clonefile(); // a copy of the selected file beside it under a new name
    void toinbox();   // the selected file copied into the inbox folder
    void splitfile(); // the selected file cut into pieces of a size asked for
    void showcbl();   // the list manager's window (never built: its menu entry is never shown)
    void addtool();   // the selected file, program or folder added to the current toolbar
    void apicchange(); // a new picture for a toolbar item (nothing to do on this system)
    void deleteEntries(const std::vector<std::string>& entries); // for good, no question
    // The one question before entries are deleted for good (No by default); `entries` as the
    // listing names them, a folder with its leading backslash.
    static bool permanentDeleteAgreed(const std::vector<std::string>& entries);
    // Files and folders dropped from another program on the trash, deleted for good: files by
    // their exact name, folders through the kill window, never through a link.
    void trashOutsideDrop(const std::vector<std::string>& paths);
    void selec_Click(); // opens the "Show files..." filter face
    void lblOpenSave_Click(int Index);
    void lblopensave_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void wirePromptEvents();

    // ---- Menu bar and popups of the menu holder
    void Label19_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Label19_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void gopoppy(float X, float Y); // the selection popup menu at the pointer
    void main_MouseDown(int Button, int Shift, float X, float Y);
    void Image11_MouseDown(int Button, int Shift, float X, float Y);
    void Label18_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void clearMenuHighlight();

    // ---- Window chrome: title drag, minimise, minimal mode and back, hover resets
    bool inMinimalMode();       // the window is exactly as wide as the toolbar frame
    void beginWindowDrag(float X, float Y); // a press on the title or the strip's home item
    bool followPointer(float X, float Y);   // moves the window while dragged; whether it was
    void fly(); // from minimal mode back to the full window at its stored place
    void Image5_MouseDown(int Button, int Shift, float X, float Y);
    void Image5_MouseMove(int Button, int Shift, float X, float Y);
    void Image5_MouseUp(int Button, int Shift, float X, float Y);
    void Image5_DblClick();
    void Image17_MouseDown(int Button, int Shift, float X, float Y);
    void Image17_MouseUp(int Button, int Shift, float X, float Y);
    void Image8_MouseDown(int Button, int Shift, float X, float Y);
    void Image8_MouseUp(int Button, int Shift, float X, float Y);
    void Image16_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image16_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void image6_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image6_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void image6_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void main_MouseMove(int Button, int Shift, float X, float Y);
    void Label15_MouseMove(int Button, int Shift, float X, float Y);
    void Picbuf1_MouseMove(int Button, int Shift, float X, float Y);
    void wireChromeEvents();

    // ---- The Open, Back, Close and trash pictures
    void Image1_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image1_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Image1_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void Image1_DragOver(int Index, forms::Control* Source, float X, float Y, int State);
    void Image1_DragDrop(int Index, forms::Control* Source, float X, float Y);
    void Image9_MouseDown(int Button, int Shift, float X, float Y);
    void Image9_MouseMove(int Button, int Shift, float X, float Y);
    void Image9_MouseUp(int Button, int Shift, float X, float Y);
    void Label111_MouseUp(int Button, int Shift, float X, float Y);
    void Picture3_MouseMove(int Button, int Shift, float X, float Y);
    void wireButtonEvents();

    // ---- The toolbars (their state is the ToolbarPart's)
    void Image14_Click(int Index);
    void Image14_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Image15_MouseDown(int Button, int Shift, float X, float Y);
    void Image15_MouseUp(int Button, int Shift, float X, float Y);
    void Image15_DragOver(forms::Control* Source, float X, float Y, int State);
    void Image15_DragDrop(forms::Control* Source, float X, float Y);
    // Files dropped from another program: the first one is added as the selection would be.
    void Image15_OLEDragDrop(forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    // Adds the entry `name` (a folder's beginning with "\") of the folder `prefix` (ending in
    // "\") to the toolbar shown.
    void addToolbarItem(const std::string& prefix, const std::string& name);
    void toolbarItemMouseMove(int Index); // hint and tooltip of an item or the home item
    void toolbarItemMouseDown(int Index, int Button);
    void hoverenter(int button); // a toolbar item under the pointer (nothing to mark on this system)
    void showDropIcon(int State); // the dragged entry's pointer over a drop target
    void wireToolbarEvents();

    // ---- Quick launch: a click or a drop on a toolbar item, and the two play pictures
    std::string storedTarget(int Index); // the item's target as its file holds it
    void launchToolbarItem(int Index);
    std::string Get_ISP_Name(); // the internet provider's name the registry file holds
    void removeToolbarItemFile(const std::string& file); // exactly that item file, then reloads
    void dropOnToolbarItem(int Index, DragKind kind);   // the selection, dragged inside the window
    void dropFilesOnToolbarItem(int Index, const std::vector<std::string>& files); // from outside
    void Image6_DragOver(int Index, forms::Control* Source, float X, float Y, int State);
    void Image6_DragDrop(int Index, forms::Control* Source, float X, float Y);
    void Image6_OLEDragDrop(int Index, forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    void Image12_MouseDown(int Button, int Shift, float X, float Y);
    void Image12_MouseMove(int Button, int Shift, float X, float Y);
    void Image12_MouseUp(int Button, int Shift, float X, float Y);
    void Image13_MouseDown(int Button, int Shift, float X, float Y);
    void Image13_MouseMove(int Button, int Shift, float X, float Y);
    void Image13_MouseUp(int Button, int Shift, float X, float Y);
    void Image13_DragOver(forms::Control* Source, float X, float Y, int State);
    void Image13_DragDrop(forms::Control* Source, float X, float Y);
    void Image13_OLEDragDrop(forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    void clickplaybutton(); // the play picture: the selected music (or a folder's) collected and played
    void wireLaunchEvents();

    // ---- The "Show files..." panel and the playlist picker
    void openPlaylistFace(bool showPanel); // List9 filled: the face over home's playlists
    void selec_MouseMove(int Button, int Shift, float X, float Y);
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void option4_Click();
    void Option5_Click();
    void Picture20_Paint();
    void picture20_MouseMove(int Button, int Shift, float X, float Y);
    void chck_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Frame3_MouseMove(int Button, int Shift, float X, float Y);
    void Image4_Click(int Index);
    void command1_Click();
    void Command2_Click();
    void wireShowFilesEvents();

    // ---- The merge panel's buttons, the splitter and the lists (hub/fileops)
    void Command7_Click(int Index); // 0 merge as text, 1 then decode
    void command8_Click();          // the binary merge
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command14_Click();
    bool mergeYencList(); // the yEnc merge of List4; whether it finished
    void Command18_Click();
    void addtocbl(); // adds to a copy/move list (the list manager's, never built)
    void wireMergeEvents();

    // ---- Commands: the dispatcher, the selection action, opening by type
    void Command13_GotFocus(); // the menu command dispatcher
    void aload(SelectionAction dowhat); // the action on the current view's selection
    void openSelection(); // Open of the button, the menu and the popup: says so when nothing is selected
    // The listing's one selection as a value; while a drag of the window's own is carried, the
    // entries it started with.
    ListingSelection selection();
    std::vector<std::string> selectedEntries(); // selection().entries
    // The name box, size and date texts told what is selected now, when they say otherwise.
    void showSelection();
    // The entries selected now become what the drag of `source` carries to its drop.
    void carrySelection(const forms::Control& source);
    // The copy/move window's items become the selection; false when that window is busy.
    [[nodiscard]] bool selectionToCopyMove();
    void applySelectionAction(SelectionAction dowhat, const std::vector<std::string>& entries);
    void fivedouble(); // a double-click in the list views: opens the selection
    // Moves each file to the trash; the number that failed, the last reason in the Err record.
    [[nodiscard]] long ShellDelete(const std::vector<std::string>& vntFileName);
    void virusscan(); // the selected file handed to the configured anti-virus program
    void selectall(); // every entry of the current view selected
    void encodeuue(); // the small decoder encodes the selected file as UUE
    void openitem(std::string& item);
    void shellOpen(std::string& item); // through the desktop's association
    void ltd(const std::string& sng); // starts the Load2 list's item `sng` (or edits the list)

    // ---- The directory, drive and file boxes as the commands use them
    std::string dirBoxPath();
    void dirBoxGo(const std::string& path); // shows that folder
    // When the shown folder is gone (another program moved, renamed or deleted it), says so and
    // shows the nearest folder above it that is still there; true then.
    bool leaveGoneFolder();
    void driveBoxGo(const std::string& drive);
    std::vector<std::string> driveBoxEntries();
    std::vector<std::string> fileBoxEntries();
    bool dirBoxHasSubfolders();

    // ---- Navigation, the drive bar, selection and item events of the file browser
    void wireBrowserEvents();
    // The one entry the commands that take a single name act on: selection().current.
    std::string selectedName();
    // What the name box names: the entry's name on disk, also while the box shows a hyperlink's
    // caption in its place; otherwise what the box holds (a typed name).
    std::string nameBoxName();
    void dchtwo(); // re-marks which drive label is the current drive after a change of folder
    void adrv();   // clears the drive labels' hover marks
    void Label5_Click(int Index);
    void Label5_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Image3_Click(int Index);
    void Label5_DragOver(int Index, forms::Control* Source, float X, float Y, int State);
    void Image1_OLEDragDrop(int Index, forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    void lblo_Click();
    void Label5_DragDrop(int Index, forms::Control* Source, float X, float Y);
    void Label5_OLEDragDrop(int Index, forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    void lblo_DragDrop(forms::Control* Source, float X, float Y);
    void lblo_OLEDragDrop(forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    void Text2_DragDrop(forms::Control* Source, float X, float Y);
    void Text2_OLEDragDrop(forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    void wireDropEvents();
    void Form_Activate();
    void timer1_Timer();
    void Command17_Click(); // the recent folders' menu items filled from their list
    void refreshLabel_Click(); // "Refresh", the size text and the total size
    void Label38_MouseMove(int Button, int Shift, float X, float Y);
    void Label20_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Label20_DblClick(int Index);
    void Label20_DragDrop(int Index, forms::Control* Source, float X, float Y);
    void ListView1_MouseDown(int Button, int Shift, float X, float Y);
    void Image10_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image7_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image7_DblClick(int Index);
    void Image7_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Lab_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void pictureGridBackground_MouseMove(); // the grid's background and second caption lines
    void listArea_MouseDown(int Button, float X, float Y); // the list view and the grid's background
    void ListView1_ItemClick();
    void ListView1_MouseMove(int Button, int Shift, float X, float Y);
    void txtOpenSave_Change();
    void cmdOpenSave_Click();
    void Command15_KeyDown(int& KeyCode, int Shift); // Return on the label list's key-watch button opens
    void dirOpenSave_Change();
    void drvOpenSave_Change();
    void file1_PathChange();
    void file1_PatternChange();
    void File1_Click();
    void file1_DblClick();

private:
    void wireEvents();
};

// The main window, loaded on first touch.
inline forms::FormRef<MainWindow> mainWindow;

} // namespace hub
