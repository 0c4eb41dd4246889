// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The chooser's design: every control once, with its container, place in twips and design
// properties. Controls made later lie above those made earlier, which gives the overlaps their
// order: the file page over the recent page, File1 over List1, Dir1 over List2, the favourites
// over the page panel, the merge page over everything on the file page.
#include "decoder/chooser/chooser_window.h"

#include "decoder/launcher/program.h"

namespace decoder {

namespace {

// Shared by the window, its pages and the option buttons on them, so that they blend without
// visible edges.
constexpr forms::Colour kPageGrey = 0xE0E0E0;
constexpr forms::Colour kMergePink = 0xFFC0FF;

// The transparent back lets the page's colour through, so one helper serves both grey and pink
// pages. Wrapping breaks long texts within the width given in the constructor. The font is
// replaced only for an underlined caption; otherwise the label keeps its default font.
forms::Label::Props caption(const std::string& text, bool underline = false) {
    forms::Label::Props p;
    p.Caption = text;
    p.BackStyle = forms::vbTransparent;
    p.WordWrap = true;
    if (underline) p.Font = {.Name = "MS Sans Serif", .Underline = true};
    return p;
}

// For labels placed with a width and height of 0, as on the merge page: AutoSize takes the size
// from the text, and wrapping is switched off so that the text stays on one line instead of
// breaking at a zero width.
forms::Label::Props fitted(const std::string& text) {
    forms::Label::Props p = caption(text);
    p.AutoSize = true;
    p.WordWrap = false;
    return p;
}

// Buttons made with enabled = false, such as "Add valid images", stay dead until other code
// enables them.
forms::CommandButton::Props button(const std::string& text, bool enabled = true) {
    forms::CommandButton::Props p;
    p.Caption = text;
    p.Enabled = enabled;
    return p;
}

// Takes the page's colour as its own back colour, unlike the captions, which are transparent.
// Option1 starts chosen, so the file page opens on "Show only HTML files"; Option3 starts
// disabled.
forms::OptionButton::Props option(const std::string& text, forms::Colour back, bool value = false, bool enabled = true) {
    forms::OptionButton::Props p;
    p.Caption = text;
    p.BackColor = back;
    p.Value = value;
    p.Enabled = enabled;
    return p;
}

// Single choice unless told otherwise. List1 and List5 ask for simple multiple selection, where a
// click switches one entry on or off and leaves the others as they are.
forms::ListBox::Props list(int multiSelect = forms::vbMultiSelectNone, bool visible = true) {
    forms::ListBox::Props p;
    p.MultiSelect = multiSelect;
    p.Visible = visible;
    return p;
}

// Extended selection allows ranges and scattered picks with Shift and Ctrl. Code that reads File1
// or File2 must therefore walk the Selected flags rather than rely on ListIndex alone, as
// Command7_Click does.
forms::FileListBox::Props files() {
    forms::FileListBox::Props p;
    p.MultiSelect = forms::vbMultiSelectExtended;
    return p;
}

// Without a border a page shows no frame against the window. The merge page and the strip canvas
// are made hidden, and the other pages visible.
forms::PictureBox::Props page(forms::Colour back, bool visible = true) {
    forms::PictureBox::Props p;
    p.BackColor = back;
    p.BorderStyle = 0;
    p.Visible = visible;
    return p;
}

forms::Line::Props line(bool visible = true) {
    forms::Line::Props p;
    p.Visible = visible;
    return p;
}

// Both strip images start hidden and without a picture, so they have to be filled and shown before
// the user can press them.
forms::Image::Props strip() {
    forms::Image::Props p;
    p.Visible = false;
    return p;
}

} // namespace

// Members are built in the order the class declares them, whatever the order of this list. The
// stacking and the use of &Picture1, &Picture2 and &Picture3 as parents therefore depend on the
// declarations in chooser_window.h: a container must be declared before its children, and a
// covering control after the one it covers. Places are relative to the container. In the label
// arrays the leading number is the index, so Label4(0) is "Chosen files:" although it stands last.
// peers_ starts null and must be set before a handler that uses it runs.
ChooserWindow::ChooserWindow()
    : forms::Form({.Caption = "Select a file", .Width = 7410, .Height = 5895, .BorderStyle = forms::vbFixedSingle,
                   .MaxButton = false, .BackColor = kPageGrey}),
      session(program().session),
      // The recent-directories page
      Label5(this,     {240, 600, 4335, 255},   caption("Click on a directory on the list to change it instantly")),
      List9(this,      {300, 1080, 6735, 3960}, list()),
      Option3(this,    {600, 5280, 3495, 255},  option("Clear recent directories list", kPageGrey, false, false)),
      Command11(this,  {4800, 5280, 2175, 375}, button("Cancel")),
      // The file page
      Picture2(this,   {10, 470, 7280, 5415},   page(kPageGrey)),
      List2(&Picture2, {120, 2480, 2295, 2205}, list()),
      Label1(&Picture2, {{0, {120, 2260, 2295, 255},  caption("Files chosens thus far")},
                         {1, {4800, 600, 1935, 255},  caption("Valid images on this page", true)},
                         {2, {4800, 2160, 1935, 255}, caption("Valid page links on page", true)}}),
      Dir1(&Picture2,  {120, 120, 2295, 2055},  {}),
      Drive1(&Picture2, {120, 4800, 2295, 315}, {}),
      List1(&Picture2, {2520, 120, 2175, 3960}, list(forms::vbMultiSelectSimple, false)),
      File1(&Picture2, {2520, 120, 2175, 4380}, files()),
      Line2(&Picture2, forms::LinePoints{2475, 0, 8100, 0}, line(false)),
      Option1(&Picture2, {4800, 120, 2055, 255}, option("Show only HTML files", kPageGrey, true)),
      Option2(&Picture2, {4800, 360, 2295, 255}, option("Show all files in directory", kPageGrey)),
      List3(&Picture2, {4800, 840, 1935, 1035},  list()),
      Command3(&Picture2, {4800, 1920, 1935, 255}, button("Add valid images", false)),
      List4(&Picture2, {4800, 2400, 1935, 1035}, list()),
      Command4(&Picture2, {4800, 3480, 1935, 255}, button("Add valid pages ", false)),
      Command5(&Picture2, {4800, 3720, 1935, 255}, button("Spyder hunt all links", false)),
      Command6(&Picture2, {4800, 4080, 1935, 495}, button("Definitions of \"valid\" and spyder hunting")),
      Picture1(&Picture2, {4800, 60, 2295, 4575}, page(kPageGrey)),
      Label2(&Picture1, {0, -15, 2295, 375},     caption("Short cuts to the most common favorite download directories")),
      List5(&Picture1,  {0, 360, 2175, 3765},     list(forms::vbMultiSelectSimple)),
      Label3(&Picture1, {120, 4200, 2055, 255},   caption("Add a new favorite directory", true)),
      Command1(&Picture2, {2520, 4800, 2175, 375}, button("Select")),
      Command2(&Picture2, {4800, 4800, 2175, 375}, button("Cancel")),
      // The merge page
      Picture3(&Picture2, {0, 0, 7935, 6015},    page(kMergePink, false)),
      Label4(&Picture3, {{1, {120, 60, 0, 0},     fitted("Directories:")},
                         {2, {120, 2340, 0, 0},   fitted("Drives:")},
                         {3, {120, 2820, 0, 0},   fitted("Files:")},
                         {0, {2520, 60, 0, 0},    fitted("Chosen files:")}}),
      Dir2(&Picture3,   {240, 240, 2175, 2055},   {}),
      Drive2(&Picture3, {240, 2520, 2175, 315},   {}),
      File2(&Picture3,  {240, 3000, 2175, 2040},  files()),
      List7(&Picture3,  {2520, 240, 2175, 4350},  list()),
      Command7(&Picture3,  {2520, 4800, 2175, 420}, button("<- Add file to the above list")),
      Command9(&Picture3,  {4830, 240, 2175, 495},  button("Merge and decode chosen files (UUE / MIME)")),
      Command10(&Picture3, {4830, 840, 2175, 495},  button("Merge and decode chosen files (yEnc encoded)")),
      Command8(&Picture3,  {4830, 1440, 2175, 495}, button("Clear list of chosen files     (no file deleting)")),
      Command12(&Picture3, {4830, 2040, 2175, 495}, button("Help and explanations for these merge options")),
      List8(&Picture3,  {4920, 2760, 1935, 840},  list(forms::vbMultiSelectNone, false)),
      Command13(&Picture3, {4800, 4800, 2175, 420}, button("Cancel")),
      Line3(&Picture3,  forms::LinePoints{0, 0, 2460, 0},    line()),
      Line4(&Picture3,  forms::LinePoints{5580, 0, 7800, 0}, line()),
      // On the window
      List6(this,  {7500, 0, 100, 100},       list(forms::vbMultiSelectNone, false)),
      Image1(this, {0, 0, 5610, 465},         strip()),
      Image2(this, {5580, 0, 1725, 465},      strip()),
      Line5(this,  forms::LinePoints{0, 470, 5600, 470},     line()),
      Line1(this,  forms::LinePoints{0, 240, 0, 6300},       line(false)),
      Line6(this,  forms::LinePoints{7290, 450, 7290, 5880}, line(false)),
      peers_(nullptr),
      stripCanvas_(this, {0, 6000, 5610, 465}, page(0xFFFFFF, false)) {
    // Comes last because the handlers are tied to the controls' events, and so the controls must
    // exist first.
    wireEvents();
}

// Binds the events of the window, the file page, the strip and the recent page, then lets the two
// helpers at the end bind their own. A control added to the constructor does nothing when clicked
// until it is bound in one of these places.
void ChooserWindow::wireEvents() {
    on(Load, &ChooserWindow::Form_Load);
    on(Command1.Click, &ChooserWindow::command1_Click);
    on(File1.DblClick, &ChooserWindow::File1_DblClick);
    on(List1.DblClick, &ChooserWindow::list1_DblClick);
    // There are three Cancel buttons, each with its own handler: Command2 on the file page,
    // Command11 on the recent page, and Command13, bound in wireMergePage.
    on(Command2.Click, &ChooserWindow::Command2_Click);
    on(Command11.Click, &ChooserWindow::Command11_Click);
    on(Dir1.Change, &ChooserWindow::Dir1_Change);
    on(Dir1.Click, &ChooserWindow::dir1_MouseDown); // the toolkit selects the entry under the press, then clicks
    on(Drive1.Change, &ChooserWindow::Drive1_Change);
    on(File1.MouseDown, &ChooserWindow::file1_MouseDown);
    // Image1 spans more than one tab, so the place of the press matters and MouseDown is used;
    // Image2 starts at 5580, where stripTabAt stops naming tabs, and needs only a Click.
    on(Image1.MouseDown, &ChooserWindow::image1_MouseDown);
    on(Image2.Click, &ChooserWindow::image2_Click);
    on(List5.Click, &ChooserWindow::List5_Click);
    // Label3 acts as a button made of text, so the press and the release are handled separately.
    on(Label3.MouseDown, &ChooserWindow::Label3_MouseDown);
    on(Label3.MouseUp, &ChooserWindow::Label3_MouseUp);
    on(List9.Click, &ChooserWindow::list9_Click);
    on(Option3.Click, &ChooserWindow::Option3_Click);
    wireNewArchive();
    // The merge page's handlers are bound beside their code in chooser_merge.cpp.
    wireMergePage();
}

} // namespace decoder
