// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The playlist editor's window: its design, load and resize, the drive and folder boxes, the
// folder shortcuts and the recent-folders page.
#include "player/playlist_editor.h"

#include "player/artwork.h"
#include "player/file_listing.h"
#include "player/player_window.h"
#include "player/playlist_file.h"

#include "common/list_file.h"
#include "common/os_kind.h"
#include "common/profile_root.h"
#include "common/user_name.h"
#include "platform/forms/list_columns.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/windows_info.h"

#include <algorithm>

namespace player {

namespace {

constexpr forms::Colour kEditorBack = 0x00E0E0E0;
const forms::Font kFileFont{.Name = "Courier New", .Size = 8.25};
// The file panel as designed: the list ends this far inside the panel's right edge.
constexpr int kFilePanelWidth = 12255;
// The designed width follows from the panel: 12255 less the list's left edge of 3720 and the
// margin of 120 is 8415. Form_Resize relies on these figures agreeing.
constexpr int kFileListWidth = 8415;
constexpr int kFileListMargin = 120;

} // namespace

// One memory for the whole program, made at the first call, so what is stored in it outlasts any
// single editor window.
EditorMemory& editorMemory() {
    static EditorMemory memory;
    return memory;
}

forms::FormRef<PlaylistEditor> playlistEditor;

// Three pages share the window. The recent-folders page (List9, Option3, Command1) lies on the
// form itself, the file panel is Frame1, and the page for a new order is Frame2 inside Frame1, so
// hiding Frame1 hides that page as well. Both frames start hidden. List3 and List5 lie at the same
// place, as do List7 and List8, with the second of each pair hidden at first.
PlaylistEditor::PlaylistEditor()
    : Form({.Caption = kAddCaption, .Width = 12525, .Height = 8820, .BorderStyle = forms::vbFixedSingle,
            .MinButton = false, .MaxButton = false, .BackColor = kEditorBack}),
      List9{this, {360, 480, 8175, 3960}, {}},
      Option3{this, {600, 4560, 3495, 255}, {.Caption = "Clear recent directories list", .BackColor = kEditorBack, .Enabled = false}},
      Command1{this, {600, 4920, 2175, 375}, {.Caption = "Cancel"}},
      Frame1{this, {0, 0, kFilePanelWidth, 7920}, {.BackColor = kEditorBack, .BorderStyle = 0, .Visible = false}},
      Label8{&Frame1, {480, 240, 2655, 255}, {.Caption = "Double-click on a file to open it", .BackStyle = forms::vbTransparent}},
      Command2{&Frame1, {360, 240, 2655, 255}, {.Caption = "Add selected files to the playlist", .Enabled = false}},
      Command14{&Frame1, {3000, 240, 1095, 255}, {.Caption = "Add all files", .Enabled = false}},
      Command4{&Frame1, {4080, 240, 2055, 255}, {.Caption = "Cancel"}},
      Command5{&Frame1, {6120, 240, 2895, 255}, {.Caption = "Save changes and Exit", .Enabled = false}},
      Image1{&Frame1,
             {{1, {240, 720, 315, 315}, {.ToolTipText = "Jump to the Desktop folder"}},
              {2, {600, 720, 315, 315}, {.ToolTipText = "Jump to My Documents folder"}},
              {3, {960, 720, 315, 315}, {.ToolTipText = "Choose from recently used folders"}}}},
      Drive1{&Frame1, {1440, 720, 2175, 315}, {}},
      Dir1{&Frame1, {240, 1080, 3375, 1665}, {}},
      Label1{&Frame1, {240, 2925, 1815, 255}, {.Caption = "Current Playlist:", .BackStyle = forms::vbTransparent}},
      Label3{&Frame1, {2160, 2985, 1095, 255}, {.BackStyle = forms::vbTransparent}},
      Label2{&Frame1, {480, 3200, 3135, 255}, {.Caption = "My favorite songs", .BackStyle = forms::vbTransparent}},
      Command6{&Frame1, {240, 3480, 1575, 375}, {.Caption = "Remove Selected", .Enabled = false}},
      Command7{&Frame1, {1800, 3480, 855, 375}, {.Caption = "Clear list"}},
      List3{&Frame1, {240, 3960, 3375, 2790}, {.MultiSelect = forms::vbMultiSelectExtended}},
      List5{&Frame1, {240, 3960, 3375, 2790}, {.Visible = false}},
      Label5{&Frame1, {2760, 3480, 615, 255}, {.Visible = false}},
      Command3{&Frame1,
               {{0, {3720, 600, 2895, 240}, {.Caption = "Click here to sort by file's first letters"}},
                {1, {6600, 600, 975, 240}, {.Caption = "or by type"}},
                {2, {7560, 600, 2295, 240}, {.Caption = "or by the date && time"}},
                {3, {9840, 600, 2295, 240}, {.Caption = "or by sizes"}}}},
      List1{&Frame1, {3720, 840, kFileListWidth, 5940}, {.Font = kFileFont, .MultiSelect = forms::vbMultiSelectExtended}},
      File1{&Frame1, {7320, 1800, 1215, 1455}, {.Pattern = kMusicPattern, .Visible = false}},
      List2{&Frame1, {7320, 1800, 1215, 1455}, {.Sorted = true, .Visible = false}},
      List4{&Frame1, {7320, 1800, 1215, 1455}, {.Visible = false}},
      Frame2{&Frame1, {120, 120, 12055, 7680}, {.BackColor = kEditorBack, .Visible = false}},
      Label4{&Frame2,
             {{0, {255, 375, 1815, 375}, {.Caption = "Old order", .ForeColor = 0x00808080, .BackStyle = forms::vbTransparent, .Font = {.Name = "MS Sans Serif", .Size = 12, .Bold = true}}},
              {1, {240, 360, 1815, 375}, {.Caption = "Old order", .ForeColor = 0x00800000, .BackStyle = forms::vbTransparent, .Font = {.Name = "MS Sans Serif", .Size = 12, .Bold = true}}},
              {2, {7095, 375, 1815, 375}, {.Caption = "New order", .ForeColor = 0x00808080, .BackStyle = forms::vbTransparent, .Font = {.Name = "MS Sans Serif", .Size = 12, .Bold = true}}},
              {3, {7080, 360, 1815, 375}, {.Caption = "New order", .ForeColor = 0x00800000, .BackStyle = forms::vbTransparent, .Font = {.Name = "MS Sans Serif", .Size = 12, .Bold = true}}}}},
      Label6{&Frame2, {8520, 360, 1095, 255}, {.BackStyle = forms::vbTransparent}},
      Label7{&Frame2, {3600, 360, 2895, 255}, {.Caption = "Note: You can keep clicking random", .BackStyle = forms::vbTransparent}},
      List6{&Frame2, {240, 840, 4335, 5130}, {.MultiSelect = forms::vbMultiSelectExtended}},
      List7{&Frame2, {7080, 840, 4455, 5130}, {}},
      List8{&Frame2, {7080, 840, 4455, 5130}, {.Visible = false}},
      Command8{&Frame2, {4800, 840, 2055, 735}, {.Caption = "Randomize to a new order"}},
      Command9{&Frame2, {4800, 1560, 2055, 735}, {.Caption = "Clear and drag/drop to a new order"}},
      Command13{&Frame2, {4800, 2280, 2055, 735}, {.Caption = "Add all remaining ones not yet added manually", .Enabled = false}},
      Command10{&Frame2, {4800, 3480, 2055, 615}, {.Caption = "Save this new order and return", .Enabled = false}},
      Command11{&Frame2, {4800, 4080, 2055, 615}, {.Caption = "Use new order but do not save it", .Enabled = false}},
      Command12{&Frame2, {4800, 5280, 2055, 495}, {.Caption = "Cancel"}},
      relistTimer{this, {.Interval = 1, .Enabled = false}} {
    // Kind, date and size stand in their columns whatever the names before them hold.
    forms::SetFixedColumns(List1, kFileColumnStops);
    on(Load, &PlaylistEditor::Form_Load);
    on(Resize, &PlaylistEditor::Form_Resize);
    on(Paint, &PlaylistEditor::Form_Paint);
    on(Drive1.Change, &PlaylistEditor::Drive1_Change);
    on(Dir1.Click, &PlaylistEditor::Dir1_Click);
    on(Dir1.Change, &PlaylistEditor::Dir1_Change);
    on(Image1, &forms::Image::MouseDown, &PlaylistEditor::Image1_MouseDown);
    on(Image1, &forms::Image::MouseUp, &PlaylistEditor::Image1_MouseUp);
    on(List9.Click, &PlaylistEditor::List9_Click);
    on(Option3.Click, &PlaylistEditor::Option3_Click);
    on(Command1.Click, &PlaylistEditor::Command1_Click);
    on(List1.Click, &PlaylistEditor::List1_Click);
    // A double-click in the file list runs the same handler as the button that adds the selected
    // files.
    on(List1.DblClick, &PlaylistEditor::Command2_Click);
    on(Command2.Click, &PlaylistEditor::Command2_Click);
    on(Command14.Click, &PlaylistEditor::Command14_Click);
    on(List3.Click, &PlaylistEditor::List3_Click);
    on(Command6.Click, &PlaylistEditor::Command6_Click);
    on(Command7.Click, &PlaylistEditor::Command7_Click);
    on(Command5.Click, &PlaylistEditor::Command5_Click);
    on(Command4.Click, &PlaylistEditor::Command4_Click);
    // The four sort buttons share one handler, which tells them apart by their index in the array.
    on(Command3, &forms::CommandButton::Click, &PlaylistEditor::Command3_Click);
    on(relistTimer.Tick, &PlaylistEditor::relistTimer_Timer);
    on(List6.MouseDown, &PlaylistEditor::List6_MouseDown);
    on(List7.DragOver, &PlaylistEditor::List7_DragOver);
    on(List7.DragDrop, &PlaylistEditor::List7_DragDrop);
    on(Command8.Click, &PlaylistEditor::Command8_Click);
    on(Command9.Click, &PlaylistEditor::Command9_Click);
    on(Command10.Click, &PlaylistEditor::Command10_Click);
    on(Command11.Click, &PlaylistEditor::Command11_Click);
    on(Command12.Click, &PlaylistEditor::Command12_Click);
    on(Command13.Click, &PlaylistEditor::Command13_Click);
    // The enum's values are the indexes of the Image1 array, designed as 1 to 3. Image1_MouseUp
    // casts the index back, so the two must be changed together.
    for (FolderShortcut s : {FolderShortcut::Desktop, FolderShortcut::Documents, FolderShortcut::Recent})
        Image1[static_cast<int>(s)].Picture(shortcutPicture(s));
    Command8.DragIcon(dragPicture(DragLook::Elsewhere));
    Command9.DragIcon(dragPicture(DragLook::OverNewOrder));
}

// The Windows folder and the user name must be stored before getdocset runs, since it builds the
// profile root from both. The two calls of Move on the form each set one coordinate and keep the
// other.
void PlaylistEditor::Form_Load() {
    Move(200, Top());
    std::string windowsDir = sys::GetWindowsDirectoryA();
    // A root folder already ends in a backslash, so one is added only where it is absent.
    if (windowsDir.empty() || windowsDir.back() != '\\') windowsDir += "\\";
    editorMemory().windowsDir = windowsDir;
    Move(Left(), 200);
    Frame1.Move(120, 0);
    List3.Top(3400);
    userName = common::username();
    osKind = common::oskind();
    getdocset();
    Frame2.Move(120, 120);
}

// Leaves the profile root in profileRoot for the folder shortcuts; when it is empty, the Desktop
// and Documents shortcuts do nothing.
void PlaylistEditor::getdocset() {
    osKind = common::oskind();
    // Every kind this system reports has a profile root; kinds 4 and 5 keep their old places.
    profileRoot = common::profileRootFor(osKind, editorMemory().windowsDir, userName);
}

// The least size is enforced first, because everything below is worked out from it: the frames
// from the window, then the lists from the frames. A width of 10000 or a height of 7400 passes its
// own test, so a further Resize raised by the change does not alter the size again.
void PlaylistEditor::Form_Resize() {
    if (Width() < 10000) Width(10000);
    if (Height() < 7000) Height(7400);
    Frame1.Height(Height() - 900);
    // A window the screen made narrower than designed keeps the file list and its last sort
    // button inside its right edge, as the lists below follow its height.
    Frame1.Width(std::min(kFilePanelWidth, Width() - Frame1.Left()));
    // In a window 10000 wide, with Frame1 at 120, the panel is 9880 wide and the list gets 9880 -
    // 3720 - 120 = 6040. In the designed window the result is the full 8415.
    List1.Width(std::min(kFileListWidth, Frame1.Width() - List1.Left() - kFileListMargin));
    // The last sort button ends where the list ends: 3720 + 8415 - 9840 gives its designed 2295.
    // With a list 6040 wide the sum is -80, and the button gets width 0 instead of a negative one.
    Command3[3].Width(std::max(0, List1.Left() + List1.Width() - Command3[3].Left()));
    // The left margin is repeated on the right, hence twice List9.Left().
    List9.Width(Width() - 2 * List9.Left());
    Frame2.Width(Frame1.Width() - 200);
    Frame2.Height(Frame1.Height() - 240);
    List1.Height(std::max(0, Frame1.Height() - List1.Top() - 200));
    List3.Height(std::max(0, Frame1.Height() - List3.Top() - 100));
}

void PlaylistEditor::Form_Paint() {
    // Repaints come on every hover and focus change; the file list is rebuilt only when the
    // panel is first shown or shown again, and never while painting.
    if (Frame1.Visible() && needsListing_) relistTimer.Enabled(true);
}

// Does the listing that Form_Paint and showFilePanel ask for, outside the paint itself. The timer
// is stopped first so that one request gives one run, and the conditions are tested again because
// the panel may have been hidden since the request.
void PlaylistEditor::relistTimer_Timer() {
    relistTimer.Enabled(false);
    if (!Frame1.Visible() || !needsListing_) return;
    preiconize();
}

void PlaylistEditor::Drive1_Change() {
    // The drive box may show a volume label after the drive, so only the letter and colon are
    // used: "c: [MUSIC]" gives "c:".
    const std::string drive = Drive1.Drive().substr(0, 2);
    // A drive that cannot be entered, such as one without a disc, leaves the folder box and the
    // file list as they were.
    if (!sys::ChDrive(drive)) return;
    (void)Dir1.Path(drive);
}

// A single click enters the folder, where a directory box by itself waits for a double-click. The
// new path then brings on Dir1_Change, which does the listing.
void PlaylistEditor::Dir1_Click() {
    const int index = Dir1.ListIndex();
    (void)Dir1.Path(Dir1.List(index));
}

// Every change of folder ends here, whether it came from the drive box, a click, a shortcut or the
// recent list. The hidden File1 must get the path first, because its count decides about the "Add
// all files" button.
void PlaylistEditor::Dir1_Change() {
    (void)File1.Path(Dir1.Path());
    (void)sys::ChDir(Dir1.Path());
    // The selection belonged to the old folder's files, so there is nothing to add until the user
    // selects again.
    Command2.Enabled(false);
    if (File1.ListCount() > 0) Command14.Enabled(true);
    preiconize();
}

// Moves the process to the folder first and then the boxes, so a folder that is gone returns false
// before either box changes. The drive may already have been switched by then.
bool PlaylistEditor::enterFolder(const std::string& folder) {
    if (folder.size() < 2 || !sys::ChDrive(folder.substr(0, 2)) || !sys::ChDir(folder)) return false;
    if (!Dir1.Path(sys::CurDir())) return false;
    (void)Drive1.Drive(folder.substr(0, 2));
    return true;
}

void PlaylistEditor::Image1_MouseDown(int Index, int, int, float, float) { Image1[Index].BorderStyle(1); }

// Index is a FolderShortcut value. Recent fills List9 and uncovers its page by hiding the file
// panel; the other two build a path below the user's profile and enter it.
void PlaylistEditor::Image1_MouseUp(int Index, int, int, float, float) {
    Image1[Index].BorderStyle(0);
    const auto shortcut = static_cast<FolderShortcut>(Index);
    if (shortcut == FolderShortcut::Recent) {
        List9.Clear();
        for (const std::string& line : readRecentFolders()) List9.AddItem(line);
        // The option is cleared on each visit so that choosing it is a change to true, the one
        // state Option3_Click acts on.
        Option3.Value(false);
        if (List9.ListCount() > 0) Option3.Enabled(true);
        Frame1.Visible(false);
        return;
    }
    if (profileRoot.empty()) return;
    // Kinds 4 and 5 call the documents folder "my documents"; the others call it "Documents". The
    // desktop's name is the same for all.
    const bool oldKind = osKind == 4 || osKind == 5;
    const std::string folder = common::userProfileFolder(profileRoot, userName) +
                               (shortcut == FolderShortcut::Desktop ? "\\desktop"
                                : oldKind                           ? "\\my documents"
                                                                    : "\\Documents");
    (void)enterFolder(folder);
}

std::string PlaylistEditor::recentListPath() const { return playerWindow->appDir + "\\lastpdirs.ini"; }

// Lines are split as a playlist's are, so any of the three line ends will do. A file that cannot
// be read gives an empty list and no message.
std::vector<std::string> PlaylistEditor::readRecentFolders() const {
    common::touchFile(recentListPath());
    const std::optional<std::string> bytes = readPlaylistFile(recentListPath());
    return bytes ? textLines(*bytes) : std::vector<std::string>{};
}

// The result of enterFolder is dropped on purpose: if the folder no longer exists, the file panel
// comes back with the folder it had before.
void PlaylistEditor::List9_Click() {
    const int index = List9.ListIndex();
    if (index < 0) return;
    (void)enterFolder(List9.List(index));
    showFilePanel();
}

// Works as a button: choosing the option deletes the list file and returns to the file panel.
// Clearing it from code, as Image1_MouseUp does, must not delete anything, hence the test.
void PlaylistEditor::Option3_Click() {
    if (!Option3.Value()) return;
    (void)rt::removeFile(recentListPath());
    showFilePanel();
}

void PlaylistEditor::Command1_Click() { showFilePanel(); }

// The way back from the recent-folders page, whether a folder was chosen, the list was cleared or
// the visit was cancelled. The flag must be set for relistTimer_Timer to do anything, and starting
// the timer here means the listing does not depend on a repaint.
void PlaylistEditor::showFilePanel() {
    Frame1.Visible(true);
    needsListing_ = true;
    relistTimer.Enabled(true);
}

} // namespace player
