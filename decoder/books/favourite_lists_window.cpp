// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/books/favourite_lists_window.h"

#include "platform/forms/shell_icons.h"
#include "platform/system/current_dir.h"

#include <cmath>

namespace decoder {

// Both opening functions go through this one reference, so the lists face and the copy face share
// a window, and one finds File1 and Frame2 as the other left them.
forms::FormRef<FavouriteListsWindow> favouriteListsWindow;

namespace {

constexpr forms::Colour kGrey = 0xE0E0E0;
constexpr forms::Colour kBarColour = 0xC06000; // the bar picture: a plain blue strip

// These helpers give the two bars, their covers and the two percentages the same look, so a change
// here reaches both halves of the progress panel.
forms::PictureBox::Props bar() { return {.BackColor = kBarColour, .BorderStyle = 0}; }
forms::PictureBox::Props greyBox() { return {.BackColor = kGrey, .BorderStyle = 0}; }
forms::Label::Props percentage() { return {.BackColor = kGrey, .Alignment = forms::vbCenter}; }

} // namespace

// Rounds down, so 0.999 gives "99%" and "100%" waits until the fraction reaches 1. Binary
// fractions can fall just short: 0.29 times 100 comes out slightly below 29 and shows "28%".
std::string percentText(double fraction) {
    return std::to_string(static_cast<long long>(std::floor(100 * fraction))) + "%";
}

// Members are built in the header's order of declaration, not the order written here, so a
// container such as Frame2 or Picture5 must be declared before the controls that take its address.
// Positions are relative to that container. The grey covers are wider than the bars they lie in,
// so at left 0 they hide the blue completely.
FavouriteListsWindow::FavouriteListsWindow()
    : Form({.Caption = "Saving a picture", .Width = 7050, .Height = 4605, .BorderStyle = forms::vbFixedDialog,
            .BackColor = kGrey}),
      Dir1(this,      {360, 480, 2655, 2505},  {}),
      Drive1(this,    {480, 3600, 2415, 315},  {}),
      File1(this,     {3720, 480, 2775, 2235}, {.Pattern = "*.*"}),
      Command10(this, {480, 3120, 2415, 375},  {.Caption = "Create a new directory here"}),
      Command1(this,  {3840, 3120, 2535, 615}, {.Caption = "Copy files to this directory"}),
      Command2(this,  {4560, 3960, 1160, 375}, {.Caption = "Cancel"}),
      Frame2(this,    {0, 0, 6855, 4335},      {.BackColor = kGrey, .BorderStyle = 0, .Visible = false}),
      Label3(&Frame2,   {240, 120, 3495, 255},  {.Caption = "Double-click on a list below to open it", .BackColor = kGrey}),
      Label4(&Frame2,   {3720, 120, 2775, 255}, {.BackColor = kGrey, .Alignment = forms::vbRightJustify}),
      List1(&Frame2,    {240, 360, 6375, 2595}, {.Columns = 3, .Visible = false}),
      Command6(&Frame2, {480, 3120, 3015, 375},  {.Caption = "Create a new Favorite Pictures List"}),
      Command7(&Frame2, {3480, 3120, 2895, 375}, {.Caption = "Delete the selected list"}),
      Command8(&Frame2, {480, 3480, 5895, 375},  {.Caption = "Open the list into Notepad for manual editing and merging with another list"}),
      Command5(&Frame2, {480, 3840, 1695, 375},  {.Caption = "Help with Lists"}),
      Command9(&Frame2, {2160, 3840, 4215, 375}, {.Caption = "Cancel and close this window"}),
      Frame1(this,    {120, 120, 6615, 4215},  {.BackColor = kGrey, .BorderStyle = 0, .Visible = false}),
      Label1(&Frame1,   {720, 960, 3495, 255},   {.Caption = "Please wait, wrting files to the disk", .BackStyle = forms::vbTransparent}),
      Picture5(&Frame1, {1440, 1680, kBarWidth, 90}, bar()),
      Picture6(&Picture5, {0, 0, 5295, 255},     greyBox()),
      Picture1(&Frame1, {1440, 2520, kBarWidth, 90}, bar()),
      Picture2(&Picture1, {0, 0, 5295, 100},     greyBox()),
      Picture3(&Frame1, {5400, 1440, 735, 1335}, greyBox()),
      Label2(&Picture3, {120, 120, 495, 255},    percentage()),
      Label5(&Picture3, {120, 960, 495, 255},    percentage()) {
    // A handler runs because it is connected here; a new method without its own line would do
    // nothing.
    on(Load, &FavouriteListsWindow::Form_Load);
    on(List1.Click,     &FavouriteListsWindow::List1_Click);
    on(List1.DblClick,  &FavouriteListsWindow::List1_DblClick);
    on(Command6.Click,  &FavouriteListsWindow::Command6_Click);
    on(Command7.Click,  &FavouriteListsWindow::Command7_Click);
    on(Command8.Click,  &FavouriteListsWindow::Command8_Click);
    on(Command5.Click,  &FavouriteListsWindow::Command5_Click);
    on(Command9.Click,  &FavouriteListsWindow::Command9_Click);
    on(Drive1.Change,   &FavouriteListsWindow::Drive1_Change);
    on(Dir1.Click,      &FavouriteListsWindow::Dir1_Click);
    on(Dir1.Change,     &FavouriteListsWindow::Dir1_Change);
    on(Command10.Click, &FavouriteListsWindow::Command10_Click);
    on(Command1.Click,  &FavouriteListsWindow::Command1_Click);
    on(Command2.Click,  &FavouriteListsWindow::Command2_Click);
    // The lists icon the lists face takes, carried by the progress label.
    Label1.DragIcon(forms::shellIcon("lists.txt", 32));
}

// clang-format on

void FavouriteListsWindow::Form_Load() {
    // Centres the window: on a screen 15360 twips wide, a width of 7050 gives a left edge of 4155.
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    // Starts the copy controls in the current directory, with its first character as the drive:
    // "C:\Pics" gives "C". File1 takes its path from Dir1, so it lists the folder Dir1 really
    // shows.
    const std::string here = sys::CurDir();
    (void)Dir1.Path(here);
    (void)Drive1.Drive(here.substr(0, 1));
    (void)File1.Path(Dir1.Path());
    // These repeat the constructor's positions, so moving a panel means changing both places.
    Frame2.Move(0, 0);
    Frame1.Move(120, 120);
}

// Hiding Picture1 takes its cover Picture2 along, as that lies inside it. The final refresh paints
// the panel before the caller goes on with its long job.
void FavouriteListsWindow::showProgress(int bars) {
    if (bars < 2) Picture1.Visible(false);
    Frame1.Visible(true);
    Show();
    Frame1.Refresh();
}

// The snapshot window's caption belongs to the PICS wizard's windows; this window keeps its own.
void FavouriteListsWindow::caption(const std::string&) {}

// Shows progress by sliding the grey cover right, off the blue strip: 0.5 puts its left edge at
// 1875 of 3750 twips and the label at "50%". The fraction is not clamped, so callers keep it
// between 0 and 1.
void FavouriteListsWindow::wholeJob(double fraction) {
    Picture6.Move(static_cast<int>(kBarWidth * fraction));
    Label2.Caption(percentText(fraction));
    Picture5.Refresh();
    Frame1.Refresh();
}

// Works as wholeJob does, on the second bar, but repaints just that bar and the box holding the
// percentages instead of the whole panel.
void FavouriteListsWindow::currentPart(double fraction) {
    Picture2.Move(static_cast<int>(kBarWidth * fraction));
    Label5.Caption(percentText(fraction));
    Picture1.Refresh();
    Picture3.Refresh();
}

// Unloads the whole window, not just the progress panel, so the faces beneath go with it.
void FavouriteListsWindow::closeProgress() { forms::Unload(*this); }

void FavouriteListsWindow::message(const std::string& text) { forms::MsgBox(text); }

} // namespace decoder
