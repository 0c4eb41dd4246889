// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "hub/copmov/copy_move_design.h"

namespace hub {

namespace {

using K = ControlKind;

// The lists end at 240 + 4425 = 4665, just above the row of totals at 4680. Together with File1
// they span 120 to 9,075 twips, the margins that the rows below keep too.
constexpr int kListLeft = 120, kListTop = 240, kListWidth = 6855, kListHeight = 4425;
constexpr int kButtonTop = 4920;
constexpr int kWorking = 9800; // beyond the window's right edge

// Builds the rows in creation order. A row with a parent is placed relative to that parent and
// must follow it, so moving a frame below its contents breaks the table.
std::vector<ControlRow> rows() {
    std::vector<ControlRow> r;
    // ---- Destination display
    r.push_back({.name = "Label12", .kind = K::Label, .left = 120, .top = 0, .width = 1095, .height = 240, .caption = " in directory ", .flags = kTransparent});
    r.push_back({.name = "Label3", .kind = K::Label, .left = 1215, .top = 0, .width = 7860, .height = 240, .flags = kTransparent});
    // List2, List3, ListView1 and List5 share one rectangle, so which of them the user sees
    // depends on visibility and stacking, not on place.
    r.push_back({.name = "List2", .kind = K::ListBox, .left = kListLeft, .top = kListTop, .width = kListWidth, .height = kListHeight, .flags = kHidden});
    // openBackupPanel() makes this list visible when the window is used for a backup.
    r.push_back({.name = "List3", .kind = K::ListBox, .left = kListLeft, .top = kListTop, .width = kListWidth, .height = kListHeight, .flags = kHidden});
    // ListView1_DblClick reads the folder's name from SubItems(6), beyond the four named columns,
    // so the blank headings at the end of the caption matter.
    r.push_back({.name = "ListView1", .kind = K::ListView, .left = kListLeft, .top = kListTop, .width = kListWidth, .height = kListHeight,
                 .caption = "Name|Size|Type|Modified| | |"});
    // Holds either drives or folders. chooseListEntry() tells them apart by the window's caption
    // and cuts the entry at fixed positions, so the layout of its entries must stay in step with
    // that code.
    r.push_back({.name = "List5", .kind = K::ListBox, .left = kListLeft, .top = kListTop, .width = kListWidth, .height = kListHeight});
    r.push_back({.name = "File1", .kind = K::FileListBox, .left = 7080, .top = kListTop, .width = 1995, .height = kListHeight});
    // ---- Totals, up and hint buttons
    r.push_back({.name = "Image4", .kind = K::Image, .left = 120, .top = 4680, .width = 435, .height = 225, .tip = "Up one directory", .picture = "updir"});
    // The pressed look of Image4, in exactly the same place. Pressing shows it, and the release
    // acts only while it is visible, then hides it.
    r.push_back({.name = "Image5", .kind = K::Image, .left = 120, .top = 4680, .width = 435, .height = 225, .flags = kHidden, .picture = "updirdown"});
    // Index 0 of Label6 and Label7 belongs to the window itself; index 1 of each sits inside
    // Frame3 for the backup panel.
    r.push_back({.name = "Label6", .index = 0, .kind = K::Label, .left = 840, .top = 4680, .width = 3000, .height = 225, .flags = kTransparent});
    r.push_back({.name = "Label7", .index = 0, .kind = K::Label, .left = 3960, .top = 4680, .width = 4200, .height = 225, .flags = kTransparent});
    r.push_back({.name = "Image6", .kind = K::Image, .left = 8760, .top = 4680, .width = 315, .height = 225, .tip = "Help", .picture = "hint"});
    // Works with Image6 as Image5 does with Image4: the hint appears on release only if the press
    // made this picture visible.
    r.push_back({.name = "Image7", .kind = K::Image, .left = 8760, .top = 4680, .width = 315, .height = 225, .flags = kHidden, .picture = "hintdown"});
    // ---- Buttons
    r.push_back({.name = "Command1", .kind = K::CommandButton, .left = 120, .top = kButtonTop, .width = 1095, .height = 375, .caption = "&Copy"});
    r.push_back({.name = "Command2", .kind = K::CommandButton, .left = 1320, .top = kButtonTop, .width = 1095, .height = 375, .caption = "&Move"});
    r.push_back({.name = "Command4", .kind = K::CommandButton, .left = 2520, .top = kButtonTop, .width = 6555, .height = 375,
                 .caption = "Make &hyperlinks here to point to the files or directories you have selected"});
    r.push_back({.name = "Command3", .kind = K::CommandButton, .left = 3360, .top = 5520, .width = 2535, .height = 375, .caption = "<<<  Cancel  >>>"});
    r.push_back({.name = "Command8", .kind = K::CommandButton, .left = kWorking, .top = 0, .width = 8955, .height = 495, .caption = "Kill all of these files", .flags = kHidden});
    // ---- Backup panel (placed by the load over the buttons)
    r.push_back({.name = "Frame3", .kind = K::Frame, .left = kWorking, .top = 600, .width = 8955, .height = 1455, .flags = kHidden});
    r.push_back({.name = "Label6", .index = 1, .kind = K::Label, .parent = "Frame3", .left = 120, .top = 180, .width = 3000, .height = 225, .flags = kTransparent});
    r.push_back({.name = "Label7", .index = 1, .kind = K::Label, .parent = "Frame3", .left = 3240, .top = 180, .width = 4200, .height = 225, .flags = kTransparent});
    r.push_back({.name = "Label15", .kind = K::Label, .parent = "Frame3", .left = 120, .top = 540, .width = 1935, .height = 225, .caption = "Name for backup folder", .flags = kTransparent});
    // openBackupPanel() fills in the date, which the user may change. Command11_Click refuses an
    // empty name and otherwise derives the dated folder's name from this text.
    r.push_back({.name = "Text4", .kind = K::TextBox, .parent = "Frame3", .left = 2100, .top = 500, .width = 1815, .height = 315});
    r.push_back({.name = "Command11", .kind = K::CommandButton, .parent = "Frame3", .left = 4080, .top = 480, .width = 1935, .height = 375, .caption = "Begin backup now"});
    r.push_back({.name = "Label14", .kind = K::Label, .parent = "Frame3", .left = 120, .top = 1000, .width = 3135, .height = 225, .caption = "Going into a directory and drive named...", .flags = kTransparent});
    // Disabled, so the path comes from the settings or from Command13_Click rather than from
    // typing. Command11_Click reads the backup directory from here, not from the settings.
    r.push_back({.name = "Text5", .kind = K::TextBox, .parent = "Frame3", .left = 3300, .top = 960, .width = 3615, .height = 315, .caption = "Use browse to select a file or directory", .flags = kDisabled});
    r.push_back({.name = "Command12", .kind = K::CommandButton, .parent = "Frame3", .left = 7020, .top = 930, .width = 855, .height = 375, .caption = "Browse"});
    r.push_back({.name = "Command10", .kind = K::CommandButton, .parent = "Frame3", .left = 7980, .top = 930, .width = 855, .height = 375, .caption = "Help"});
    // Frame3 is 8,955 twips wide, so a left edge of 9,000 lies outside it, and at this place the
    // picker would be clipped even when visible. It has Frame3's full height.
    r.push_back({.name = "Frame4", .kind = K::Frame, .parent = "Frame3", .left = 9000, .top = 0, .width = 8715, .height = 1455,
                 .caption = "Select a directory and a drive to place backups into", .flags = kHidden});
    r.push_back({.name = "Drive1", .kind = K::DriveListBox, .parent = "Frame4", .left = 120, .top = 300, .width = 3015, .height = 315});
    // A single click enters the folder and copies its path to Label3, while the backup directory
    // changes only when Command13 is pressed.
    r.push_back({.name = "Dir1", .kind = K::DirListBox, .parent = "Frame4", .left = 3240, .top = 240, .width = 4215, .height = 1140});
    r.push_back({.name = "Command13", .kind = K::CommandButton, .parent = "Frame4", .left = 7560, .top = 300, .width = 1035, .height = 375, .caption = "OK"});
    // ---- Recent destinations
    r.push_back({.name = "Label16", .kind = K::Label, .left = 120, .top = 6540, .width = 8955, .height = 225,
                 .caption = "Recent destinations: Select one below or enter directory above to choose where to copy/move to", .flags = kTransparent});
    // Label16 above starts at 6540, below the short window height of 6490, so that height cuts off
    // both controls. In the tall window the list ends at 8280, within 8400.
    r.push_back({.name = "List11", .kind = K::ListBox, .left = 120, .top = 6780, .width = 8955, .height = 1500});
    // ---- Progress panel and the colour panel's frame (placed by the load over the window)
    r.push_back({.name = "frame1", .kind = K::Frame, .left = kWorking, .top = 0, .width = 9470, .height = 6000, .flags = kHidden});
    // Lies past the right edge of frame1, which is 9,470 wide. The colour panel uses the same
    // frame, so ProgressPanel::paint() hides the colour controls before it shows this one.
    r.push_back({.name = "Frame2", .kind = K::Frame, .parent = "frame1", .left = 9600, .top = 0, .width = 8895, .height = 2535, .flags = kHidden});
    r.push_back({.name = "Label4", .kind = K::Label, .parent = "Frame2", .left = 240, .top = 240, .width = 8415, .height = 225, .caption = "Copying file:  ", .flags = kTransparent});
    r.push_back({.name = "Label5", .kind = K::Label, .parent = "Frame2", .left = 240, .top = 600, .width = 8415, .height = 225, .caption = "to ", .flags = kTransparent});
    // The coloured back of the progress bar. Picture3 inside it is just as wide and acts as a
    // cover.
    r.push_back({.name = "Picture2", .kind = K::PictureBox, .parent = "Frame2", .left = 240, .top = 960, .width = 6230, .height = 300, .flags = kBordered, .backColour = 0xC00000});
    // Progress shows by sliding this cover to the right: at Left 600 the first 600 of 6,230 twips
    // are uncovered, and at Picture2's full width, where runJob() puts it after a finished copy,
    // the whole bar is.
    r.push_back({.name = "Picture3", .kind = K::PictureBox, .parent = "Picture2", .left = 600, .top = 0, .width = 6230, .height = 300});
    r.push_back({.name = "Label8", .kind = K::Label, .parent = "Frame2", .left = 240, .top = 1440, .width = 4095, .height = 225, .caption = "0  of  0  done thus far", .flags = kTransparent});
    r.push_back({.name = "Label9", .kind = K::Label, .parent = "Frame2", .left = 4440, .top = 1440, .width = 4215, .height = 225, .flags = kTransparent});
    // ProgressPanel reads this box afresh each time. While it is checked, letCancelThrough()
    // handles no messages and paint() refreshes the window itself.
    r.push_back({.name = "Check1", .kind = K::CheckBox, .parent = "Frame2", .left = 240, .top = 1920, .width = 6015, .height = 300,
                 .caption = "Disable Cancel button to increase speed in copying / moving"});
    // Cancelling unloads the window; the engine learns of it through ProgressPanel::closed().
    r.push_back({.name = "Command5", .kind = K::CommandButton, .parent = "Frame2", .left = 6600, .top = 1890, .width = 1695, .height = 375, .caption = "Cancel"});
    r.push_back({.name = "ImageList4", .kind = K::ImageList});
    // ---- Working controls
    r.push_back({.name = "List1", .kind = K::ListBox, .left = kWorking, .top = 240, .width = 1215, .height = 450});
    // runJob() passes this caption to both jobRefusal() and the engine, so it is part of the job
    // and not just a display.
    r.push_back({.name = "Label1", .kind = K::Label, .left = kWorking, .top = 840, .width = 1215, .height = 225});
    // Dir2 holds the chosen destination though it is never seen: the chooser moves its path, and
    // runJob() and savddir() read it.
    r.push_back({.name = "Dir2", .kind = K::DirListBox, .left = kWorking, .top = 1200, .width = 1215, .height = 450});
    // runJob() turns on Option1 for a copy and Option2 for a move.
    r.push_back({.name = "Option1", .kind = K::OptionButton, .left = kWorking, .top = 1800, .width = 1215, .height = 255, .caption = "Copy"});
    r.push_back({.name = "Option2", .kind = K::OptionButton, .left = kWorking, .top = 2160, .width = 1215, .height = 255, .caption = "Move"});
    // Comes after frame1's row, since every row it adds names frame1 as its parent.
    addColourPanelRows(r);
    return r;
}

} // namespace

const std::vector<ControlRow>& copyMoveControls() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<ControlRow> table = rows();
    return table;
}

} // namespace hub
