// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The archive window's design: every control once with its place (twips) and properties, the
// menus as data, and the wiring of its handlers.
#include "decoder/archive_window/archive_window.h"

#include "decoder/archive_window/button_pictures.h"
#include "decoder/launcher/menu_design.h"
#include "platform/forms/wheel.h"

#include <vector>

namespace decoder {

namespace {

using forms::RGB;

// Colours are written blue, green, red from the high byte down, so 0xFF0000 is blue and 0x00FFFF
// is red plus green, which is yellow. Values copied from web notation would come out with red and
// blue swapped.
constexpr forms::Colour kPanelGrey = 0xE0E0E0;
constexpr forms::Colour kBlue = 0xFF0000;
constexpr forms::Colour kYellow = 0x00FFFF;
constexpr forms::Colour kShadow = 0x808080;
const forms::Font kWindowFont{.Name = "MS Sans Serif", .Size = 8.25};
const forms::Font kTitleFont{.Name = "Times New Roman", .Size = 18, .Bold = true};
const forms::Font kTitleItalic{.Name = "Times New Roman", .Size = 18, .Bold = true, .Italic = true};

forms::FormProps design() {
    forms::FormProps p;
    p.Caption = "ZIP directory";
    p.Width = kArchiveWindowWidth;
    p.Height = kArchiveWindowHeight;
    p.Font = kWindowFont;
    return p;
}

// The transparent background lets the panel show through, and keeps the title's two overlapping
// "directory" labels from blotting each other out.
forms::Label::Props label(const std::string& caption, forms::Colour fore = forms::vbButtonText, forms::Font font = {}) {
    forms::Label::Props p;
    p.Caption = caption;
    p.ForeColor = fore;
    p.BackStyle = forms::vbTransparent;
    p.Font = font;
    return p;
}

// Takes the properties by value and returns the changed copy, so that calls can be nested inside
// the constructor's initialiser list, where no separate statements fit.
forms::Label::Props aligned(forms::Label::Props p, int alignment) {
    p.Alignment = alignment;
    return p;
}

// Works for any properties type with a Visible member; here it wraps labels, picture boxes and
// list boxes alike.
template <class P>
P hidden(P p) {
    p.Visible = false;
    return p;
}

// With no border, a child's coordinates start at the panel's own corner. List7_MouseDown counts on
// this when it adds up the offsets for the popup menu.
forms::PictureBox::Props panel(forms::Colour back) {
    forms::PictureBox::Props p;
    p.BackColor = back;
    p.BorderStyle = 0;
    return p;
}

// Shared by the shown rows and the full list, so a change here reaches both List7 and List1.
forms::ListBox::Props rowList() {
    forms::ListBox::Props p;
    p.BackColor = kPanelGrey;
    p.Font = kWindowFont;
    return p;
}

forms::Image::Props picture(const forms::Picture& pic) {
    forms::Image::Props p;
    p.Picture = pic;
    return p;
}

// The menus as they stand in the window; the load sets the Help item's and About's captions.
const std::vector<MenuRow>& archiveWindowMenus() {
    // Each row starts with its key, its parent's key and its caption; an empty parent makes a
    // top-level menu, and each parent stands before its children. The keys are the names that
    // wireEvents and the popup call pass to menu(), so a key renamed here must be renamed there
    // too.
    static const std::vector<MenuRow> rows = {
        {"fil", "", "&File"},
        {"peo", "fil", "&Open"},
        {"ze", "fil", "-"},
        {"rpnex", "fil", "&Repack and exit"},
        {"exnrp", "fil", "E&xit without repacking"},

        {"edt", "", "&Edit"},
        {"adtozip", "edt", "&Add files to ZIP file"},
        {"remzip", "edt", "&Remove selected file from ZIP"},
        {"xz", "edt", "-"},
        {"savzipch", "edt", "&Save changes in selected file into ZIP file"},

        {"hlp", "", "&Help"},
        {"help", "hlp", "&Help", "F1", false},
        {"abt", "hlp", "&About"},

        // Shown only as the list's popup menu.
        {"dvd", "", "dvd", "", false},
        {"opt", "dvd", "Open"},
        {"sep1", "dvd", "-"},
        {"lo", "dvd", "Load file into .."},
        {"lto(0)", "lo", "lto"},
        {"sep2", "dvd", "-"},
        {"ads", "dvd", "Add files to ZIP file"},
        {"rrm", "dvd", "Remove selected file from ZIP"},
    };
    return rows;
}

} // namespace

// Members are built in the order the class declares them, whatever the order written here, so a
// panel has to be declared before the controls that take it as parent. Control arrays such as
// Label14, Image1 and Image2 start with no elements and get them in the body. Picture1 and
// Picture2 share the same corner and width and both start hidden, as they take turns filling the
// window.
ArchiveWindow::ArchiveWindow()
    : forms::Form(design()), session(program().session),
      Picture1(this, {0, 0, kArchiveWindowWidth, 5100}, hidden(panel(kPanelGrey))),
      Label14(&Picture1),
      Label15(&Picture1),
      // Clear of the title's "directory": a count of five digits or more stays beside it.
      Label23(&Picture1, {2340, 120, 600, 255}, aligned(label(""), forms::vbRightJustify)),
      Label24(&Picture1, {3000, 120, 435, 255}, label("Files")),
      Label21(&Picture1, {3480, 120, 3300, 255}, label("")),
      Label6(&Picture1, {480, 360, 5895, 255}, label("Date and time    Size comp.  Uncomp.     %          Long file name")),
      List7(&Picture1, {340, 600, 6015, kShownRowsHeight}, rowList()),
      Picture7(&Picture1),
      Image10(),
      VScroll2(&Picture1, {6090, 630, 255, 1955}, {.LargeChange = 10, .Visible = false}),
      Label1(&Picture1),
      Label18(&Picture1, {2160, kTotalsTop, 1335, 255}, label("")),
      Label19(&Picture1, {3720, kTotalsTop, 1695, 255}, label("Size uncompressed:")),
      Label20(&Picture1, {5520, kTotalsTop, 1335, 255}, label("")),
      Image2(&Picture1),
      Image1(&Picture1),
      Label13(&Picture1, {360, 3760, 5895, 255}, aligned(label(""), forms::vbCenter)),
      Picture9(&Picture1, {2040, 4560, 495, 485}, [] { auto p = hidden(panel(kPanelGrey)); p.AutoRedraw = true; return p; }()),
      Label2(&Picture1, {0, 0, 100, 100}, hidden(label(""))),
      List1(this, {0, 9000, 6015, 2010}, hidden(rowList())),
      Label4(this, {0, 9300, 3000, 255}, hidden(label(""))),
      Command1(this, {120, 25280, 1215, 375}, {.Caption = "Command1"}),
      IDC_ENCRYPTCODE(this, {120, 5640, 1095, 285}, {.Visible = false}),
      Picture2(this, {0, 0, kArchiveWindowWidth, 4200}, hidden(panel(kPanelGrey))),
      Label5(&Picture2, {120, 120, 6600, 255}, label("")),
      Dir1(&Picture2, {120, 480, 4335, 2835}, {}),
      Drive1(&Picture2, {120, 3420, 4335, 315}, {}),
      Command2(&Picture2, {4680, 480, 2055, 855}, {.Caption = "Move the files to this directory folder"}),
      Command3(&Picture2, {4680, 1440, 2055, 855}, {.Caption = "Create a new directory in current directory folder"}),
      Command4(&Picture2, {4680, 2400, 2055, 495}, {.Caption = "Cancel"}) {
    // The title: "ZIP" in blue, "directory" in yellow over a grey copy set 15 twips off.
    Label14.add(5, {120, 0, 735, 435}, label("ZIP", kBlue, kTitleFont));
    Label15.add(2, {855 + 15, 15, 1455, 435}, label("directory", kShadow, kTitleItalic));
    Label15.add(0, {855, 0, 1455, 435}, label("directory", kYellow, kTitleItalic));
    Label1.add(0, {600, kTotalsTop, 1455, 255}, label("Size compressed:"));

    // One icon for each shown row, in a column over the rows' names.
    Picture7.add(0, &Picture1, {3675, 640, 200, 1940}, panel(kPanelGrey));
    // The icons sit inside Picture7(0), which must therefore be added first, and their places
    // count from its corner: icon 1 at 0, icon 2 at 195, icon 10 at 1755. The indexes start at 1
    // because fillrows puts shown row i into Image10[i + 1].
    for (int k = 1; k <= 10; ++k) Image10.add(k, &Picture7[0], {0, 195 * (k - 1), 195, 195}, {.Stretch = true});

    // The picture buttons: pictures under larger transparent hit areas.
    const forms::Picture pictures[] = {openEntryPicture(), moveFilesPicture(), repackPicture(), exitPicture()};
    // The buttons count from 1 and the array from 0, hence i - 1. The lefts run 1560, 2520, 3480,
    // 4440.
    for (int i = 1; i <= 4; ++i) Image2.add(i, {1560 + 960 * (i - 1), 3180, 480, 480}, picture(pictures[i - 1]));
    // Each hit area starts 120 twips left of its picture and 60 above it, so the picture sits
    // roughly in the middle. Both loops must keep the same 960 step, or the areas drift off their
    // pictures. The areas are 735 wide, which leaves 225 between neighbours for the frames that
    // drawFrame places from these bounds.
    for (int i = 1; i <= 4; ++i) Image1.add(i, {1440 + 960 * (i - 1), 3120, 735, 615}, {.Stretch = true});
    // Buttons 3 and 4 carry their pressed pictures as drag icons; nothing is ever dragged.
    Image2[3].DragIcon(repackPicture(true));
    Image2[4].DragIcon(exitPicture(true));

    // The rows keep their tabs at the list box's own stops.
    List7.SetTabStops(forms::defaultTabStops());
    // The menus must exist before the events are wired, because wireEvents looks up menu items by
    // key.
    buildMenus();
    wireEvents();
}

ArchiveWindow::~ArchiveWindow() = default;

void ArchiveWindow::buildMenus() { menus_ = makeMenus(*this, archiveWindowMenus()); }

// The lookup uses at(), so an unknown key throws instead of adding an empty entry. For the keys in
// wireEvents that happens while the window is being built.
forms::Menu& ArchiveWindow::menu(const std::string& key) { return *menus_.at(key); }

// Runs once, at the end of the constructor, so the Load handler is in place before the window
// loads.
void ArchiveWindow::wireEvents() {
    on(Load, &ArchiveWindow::Form_Load);
    on(Resize, &ArchiveWindow::Form_Resize);
    on(Unload, &ArchiveWindow::Form_Unload);
    // The wheel and key handlers only set VScroll2's value and leave the refill of the shown rows
    // to this handler. Without it the bar would move and the rows would stay.
    on(VScroll2.Change, &ArchiveWindow::VScroll2_Change);
    on(List7.MouseDown, &ArchiveWindow::List7_MouseDown);
    on(List7.KeyDown, &ArchiveWindow::List7_KeyDown);
    // The wheel comes through a helper of its own rather than an event member of the list, so a
    // lambda passes the notches on.
    forms::onMouseWheel(List7, [this](int notches) { List7_MouseWheel(notches); });
    on(List7.MouseMove, &ArchiveWindow::List7_MouseMove);
    on(List7.DblClick, &ArchiveWindow::List7_DblClick);
    // One handler serves the whole array and receives the element's index first. Image1 and Image2
    // are both wired because the pointer may be over the picture or over the margin around it.
    on(Image1, &forms::Control::MouseDown, &ArchiveWindow::Image1_MouseDown);
    on(Image1, &forms::Control::MouseMove, &ArchiveWindow::Image1_MouseMove);
    on(Image1, &forms::Control::MouseUp, &ArchiveWindow::Image1_MouseUp);
    on(Image2, &forms::Control::MouseDown, &ArchiveWindow::image2_MouseDown);
    on(Image2, &forms::Control::MouseMove, &ArchiveWindow::image2_MouseMove);
    on(Image2, &forms::Control::MouseUp, &ArchiveWindow::image2_MouseUp);
    on(Picture1.Paint, &ArchiveWindow::Picture1_Paint);
    on(Picture1.MouseMove, &ArchiveWindow::Picture1_MouseMove);
    on(Picture2.Paint, &ArchiveWindow::Picture2_Paint);
    on(Picture9.MouseDown, &ArchiveWindow::Picture9_MouseDown);
    on(Picture9.MouseMove, &ArchiveWindow::Picture9_MouseMove);
    on(Picture9.MouseUp, &ArchiveWindow::Picture9_MouseUp);
    on(Command2.Click, &ArchiveWindow::Command2_Click);
    on(Command3.Click, &ArchiveWindow::Command3_Click);
    on(Command4.Click, &ArchiveWindow::Command4_Click);
    on(Dir1.Change, &ArchiveWindow::Dir1_Change);
    on(Dir1.Click, &ArchiveWindow::Dir1_Click);
    on(Drive1.Change, &ArchiveWindow::Drive1_Change);
    on(menu("peo").Click, &ArchiveWindow::peo_Click);
    on(menu("rpnex").Click, &ArchiveWindow::rpnex_Click);
    on(menu("exnrp").Click, &ArchiveWindow::exnrp_Click);
    on(menu("adtozip").Click, &ArchiveWindow::adtozip_Click);
    on(menu("remzip").Click, &ArchiveWindow::remzip_Click);
    on(menu("savzipch").Click, &ArchiveWindow::savzipch_Click);
    on(menu("abt").Click, &ArchiveWindow::abt_Click);
    // The popup's items have handlers of their own, apart from the File and Edit items with
    // similar captions, so a change to one route has to be checked on the other.
    on(menu("opt").Click, &ArchiveWindow::opt_Click);
    on(menu("ads").Click, &ArchiveWindow::ads_Click);
    on(menu("rrm").Click, &ArchiveWindow::rrm_Click);
}

} // namespace decoder

