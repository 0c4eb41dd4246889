// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/launcher/launcher_design.h"

#include "decoder/create_wizard/wizard_design.h"

#include <stdexcept>

namespace decoder {

namespace {

using forms::RGB;

constexpr forms::Colour kBlack = forms::vbBlack;
constexpr forms::Colour kWhite = forms::vbWhite;
constexpr forms::Colour kPanelGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr forms::Colour kShadowGrey = RGB(0x40, 0x40, 0x40);

const forms::Font kWindowFont{.Name = "MS Sans Serif", .Size = 8.25, .Bold = true};

// Places are in twips from the corner of Picture1. Heights are not held here: addOptionPanel sets
// them, as only the first label differs.
struct OptionLook {
    int buttonLeft, buttonTop, buttonWidth;
    int labelLeft, labelTop, labelWidth;
    const char* caption;
    forms::Colour rest, hover;
};

// The six options of the panel, by index 1..6.
const OptionLook kOptions[] = {
    {120, 720, 255, 390, 720, 3150, "Select/Open/View a file", RGB(0x00, 0xC0, 0x00), RGB(0x00, 0xFF, 0x00)},
    {240, 1000, 255, 525, 1030, 3030, "Create compressed or encoded file", RGB(0xFF, 0x00, 0x00), RGB(0xFF, 0xC0, 0xC0)},
    {640, 1320, 255, 900, 1335, 2640, "View contents of the file", RGB(0x00, 0xC0, 0xC0), RGB(0x00, 0xFF, 0xFF)},
    {120, 1800, 270, 390, 1830, 1950, "Help", RGB(0xFF, 0xFF, 0x00), RGB(0xFF, 0xFF, 0xC0)},
    {2520, 1800, 255, 2790, 1830, 780, "Cancel", kPanelGrey, kWhite},
    {640, 1560, 255, 900, 1590, 2640, "Other programs preview", kPanelGrey, kWhite},
};

// The black background is set for a transparent label too, but shows only when the label is
// opaque. Label1 replaces both settings after the call, since it does not lie on a black panel.
forms::Label::Props label(const std::string& caption, forms::Colour fore, bool transparent = true) {
    forms::Label::Props p;
    p.Caption = caption;
    p.ForeColor = fore;
    p.BackColor = kBlack;
    p.BackStyle = transparent ? forms::vbTransparent : forms::vbOpaque;
    return p;
}

forms::Label::Props titleWord(const std::string& caption, forms::Colour fore, double size, bool transparent = true) {
    forms::Label::Props p = label(caption, fore, transparent);
    // Assigning the font replaces all of it, so name and weight have to be given again along with
    // the size.
    p.Font = {.Name = "MS Sans Serif", .Size = size, .Bold = true};
    return p;
}

// Works for any control's properties that have a Visible member. It takes them by value, so the
// caller's own copy stays as it was.
template <class P>
P hidden(P p) {
    p.Visible = false;
    return p;
}

forms::CommandButton::Props button(const std::string& caption) {
    forms::CommandButton::Props p;
    p.Caption = caption;
    return p;
}

forms::PictureBox::Props panel(forms::Colour back, int border) {
    forms::PictureBox::Props p;
    p.BackColor = back;
    p.BorderStyle = border;
    return p;
}

forms::Shape::Props shadow() {
    forms::Shape::Props p;
    p.BorderColor = kShadowGrey;
    p.FillColor = kShadowGrey;
    p.FillStyle = forms::vbFSSolid;
    return p;
}

forms::Line::Props edge(int width) {
    forms::Line::Props p;
    p.BorderColor = kWhite;
    p.BorderWidth = width;
    return p;
}

// An empty container puts a row directly on the window. The places of the two lines are their end
// points, not a size: Line2 runs from (5, 0) to (5, 3600).
void addWindowParts(std::vector<DesignRow>& rows) {
    rows.push_back({"Line1", -1, "", {0, 0, 5040, 0}, edge(1)});
    rows.push_back({"Line2", -1, "", {5, 0, 5, 3600}, edge(3)});
    rows.push_back({"Shape1", -1, "", {4100, 240, 375, 2655}, shadow()});
    rows.push_back({"Shape2", -1, "", {360, 2640, 4215, 495}, shadow()});
    // Status texts of the decode pipeline and the create wizard.
    forms::Label::Props status = label("", RGB(0x00, 0x00, 0xFF));
    status.Alignment = forms::vbCenter;
    // As wide as the window: the folder it shows is a long path.
    rows.push_back({"Label5", -1, "", {60, 20, 4250, 200}, status});
    rows.push_back({"Label12", -1, "", {480, 2700, 1800, 225}, label("", kWhite)});
    rows.push_back({"Label13", -1, "", {2400, 2700, 600, 225}, label("", kWhite)});
    // Shown while an archive is extracted: stops it between entries. Left of the strip's shadow
    // (Shape1), which would cover its caption.
    rows.push_back({"cmdStopUnzip", -1, "", {3060, 2670, 855, 285}, hidden(button("Cancel"))});
    // Outside the visible part: the work folder for archives and the "Options:" label.
    forms::TextBox::Props work;
    work.Text = "Text1";
    // The window is kept 3500 twips high, so a top of 3840 puts this box below its lower edge.
    // Form_Load replaces the text with the temp folder under the program's folder.
    rows.push_back({"Text1", -1, "", {1200, 3840, 2775, 285}, work});
    forms::Label::Props options = label("Options:", forms::vbButtonText);
    options.BackColor = kPanelGrey;
    options.BackStyle = forms::vbOpaque;
    rows.push_back({"Label1", -1, "", {9240, 840, 975, 255}, options});
    // Hidden working lists of the decode pipeline and the create wizard.
    for (const char* name : {"List2", "List4"})
        rows.push_back({name, -1, "", {9240, 1200, 975, 450}, hidden(forms::ListBox::Props{})});
    // Both names get one and the same place, which does not matter while they are hidden.
    for (const char* name : {"File2", "File3"})
        rows.push_back({name, -1, "", {9240, 1800, 975, 450}, hidden(forms::FileListBox::Props{})});
    forms::Timer::Props dots;
    dots.Interval = 10;
    rows.push_back({"Timer2", -1, "", {}, dots});
    forms::Timer::Props idle;
    idle.Interval = 3000;
    rows.push_back({"Timer22", -1, "", {}, idle});
}

// Rows that name Picture1 count their places from its corner, not the window's: Label3 at left 60
// appears 240 + 60 = 300 twips from the window's left edge.
void addOptionPanel(std::vector<DesignRow>& rows) {
    forms::PictureBox::Props p = panel(kBlack, 0);
    p.AutoRedraw = true;
    rows.push_back({"Picture1", -1, "", {240, 240, 3615, 2174}, p});

    // The design's title words lie under the title pair that start-up shows.
    const struct {
        const char* caption;
        int left, top, width;
        forms::Colour colour;
    } words[] = {
        {"   Decode ", 395, 180, 1300, RGB(0xC0, 0xC0, 0xFF)}, {"   Decode ", 380, 165, 1300, RGB(0x00, 0x00, 0xFF)},
        {"Orim", 1655, 180, 700, RGB(0xFF, 0xFF, 0x00)},       {"Orim", 1665, 165, 700, RGB(0xC0, 0xC0, 0x00)},
        {"2006", 2345, 180, 700, RGB(0xFF, 0x00, 0x00)},       {"2006", 2360, 165, 700, RGB(0xC0, 0x00, 0x00)},
    };
    // The loop counter is also the array index, which gives the keys Label7(0) to Label7(5). The
    // words come in pairs, the same text twice in two shades, 10 or 15 twips apart.
    for (int i = 0; i < 6; ++i)
        rows.push_back({"Label7", i, "Picture1", {words[i].left, words[i].top, words[i].width, 330},
                        titleWord(words[i].caption, words[i].colour, 12)});
    // Design::fill adds elements in row order, so element 1 goes in before the opaque element 0,
    // although its index is higher. Both stay hidden until setEditionCaptions shows them.
    rows.push_back({"Label15", 1, "Picture1", {165, 200, 3255, 495},
                    hidden(titleWord("Quellion Pro 2006", RGB(0x80, 0x80, 0xFF), 13.5))});
    rows.push_back({"Label15", 0, "Picture1", {180, 215, 3255, 495},
                    hidden(titleWord("Quellion Pro 2006", RGB(0x00, 0xFF, 0xFF), 13.5, false))});
    forms::Label::Props subtitle = label("formerly MIM, ZIP and yEnc Quellion", RGB(0x00, 0x80, 0x80));
    subtitle.Alignment = forms::vbCenter;
    subtitle.Font = {.Name = "MS Sans Serif", .Size = 8.25};
    rows.push_back({"Label8", -1, "Picture1", {345, 480, 2925, 210}, subtitle});
    forms::Label::Props path = label("", RGB(0x00, 0xFF, 0x00));
    path.Alignment = forms::vbCenter;
    rows.push_back({"Label3", -1, "Picture1", {60, 0, 3495, 225}, path});

    // The controls count from 1 and the table from 0: opt(3) and apt(3) both take kOptions[2].
    // Button and label share the rest colour, and optionRestColour reads the same table, so the
    // two cannot drift apart.
    for (int i = 1; i <= 6; ++i) {
        const OptionLook& o = kOptions[i - 1];
        forms::OptionButton::Props b;
        b.BackColor = kBlack;
        b.ForeColor = o.rest;
        // The third option starts hidden, here the button and below its label.
        // LauncherChooserSide::offerFile shows or hides both together, depending on whether the
        // file is an archive.
        if (i == 3) b.Visible = false;
        rows.push_back({"opt", i, "Picture1", {o.buttonLeft, o.buttonTop, o.buttonWidth, 255}, b});
        forms::Label::Props l = label(o.caption, o.rest);
        if (i == 1) l.Font = {.Name = "MS Sans Serif", .Size = 9.75, .Bold = true};
        if (i == 3) l.Visible = false;
        // The first label is 285 high instead of 255 because its font is larger, 9.75 points.
        rows.push_back({"apt", i, "Picture1", {o.labelLeft, o.labelTop, o.labelWidth, i == 1 ? 285 : 255}, l});
    }
    // The seventh button of the group, out of sight: every option click selects it.
    forms::OptionButton::Props spare;
    spare.BackColor = kBlack;
    // Option buttons in one container exclude one another, so while this one is chosen none of the
    // six visible ones is marked. Its top of 5000 lies well below the panel's height of 2174.
    spare.Value = true;
    rows.push_back({"Option1", -1, "Picture1", {0, 5000, 255, 255}, spare});

    rows.push_back({"Image2", -1, "Picture1", {120, 1440, 420, 300}, forms::Image::Props{.Stretch = true}});
    rows.push_back({"Image1", -1, "Picture1", {3090, 1440, 300, 300}, forms::Image::Props{.Stretch = true}});
    rows.push_back({"Picture5", -1, "Picture1", {0, 2040, 3690, 30}, hidden(panel(RGB(0x00, 0x80, 0xFF), 0))});
    // The cover is a child of the strip, so it is clipped to the strip's 30 twips of height and
    // its Left counts from the strip's left end. At 0 it hides the whole strip; at 1845 it leaves
    // the left half of the 3690 twips showing. It is wider than the strip, so no gap opens at the
    // right as it moves.
    rows.push_back({"Picture6", -1, "Picture5", {1200, 0, 5295, 255}, panel(kBlack, 0)});
}

// The panel lies within the area of Picture1 and starts hidden; LauncherDecodeView shows and hides
// it.
void addResultsPanel(std::vector<DesignRow>& rows) {
    rows.push_back({"Picture2", -1, "", {360, 360, 3330, 1935}, hidden(panel(kPanelGrey, 1))});
    rows.push_back({"List3", -1, "Picture2", {180, 120, 2895, 645}, forms::ListBox::Props{}});
    forms::Label::Props hint = label("You can double click on a file above to run/load it or click below to end.",
                                     forms::vbButtonText);
    hint.Alignment = forms::vbCenter;
    hint.WordWrap = true;
    hint.Font = {.Name = "MS Sans Serif", .Size = 8.25};
    rows.push_back({"Label16", -1, "Picture2", {180, 840, 2775, 375}, hint});
    // Neighbouring buttons overlap by 15 twips: this one ends at 120 + 855 = 975 and Command5
    // begins at 960. Both rows of buttons end at 3135, so a changed width has to be made up by a
    // neighbour.
    rows.push_back({"Command6", -1, "Picture2", {120, 1320, 855, 255}, button("Help")});
    rows.push_back({"Command5", -1, "Picture2", {960, 1320, 1335, 255}, button("Rename")});
    rows.push_back({"Command4", -1, "Picture2", {2280, 1320, 855, 255}, button("Exit")});
    rows.push_back({"Command7", -1, "Picture2", {120, 1560, 1215, 255}, button("Erase file")});
    rows.push_back({"Command8", -1, "Picture2", {1320, 1560, 1815, 255}, button("Virus check file")});
}

// The create wizard's page and its two option frames; their controls come with the wizard.
void addWizardPage(std::vector<DesignRow>& rows) {
    // Has the same place and size as Picture1, so the wizard's page takes the place of the option
    // panel. firstLayout sets this again from Picture1's actual size.
    rows.push_back({"Picture4", -1, "", {240, 240, 3615, 2174}, hidden(panel(kPanelGrey, 0))});
    rows.push_back({"Frame1", -1, "Picture4", {90, 0, 3450, 2100}, hidden(forms::Frame::Props{})});
    rows.push_back({"Frame2", -1, "Picture4", {120, 120, 3390, 1950}, hidden(forms::Frame::Props{})});
    // Not hidden, but out of sight: its left of 4210 is beyond the page's width of 3615.
    rows.push_back({"List1", -1, "Picture4", {4210, 720, 2535, 915}, forms::ListBox::Props{}});
    addCreateWizardRows(rows);
}

} // namespace

// Indexes the rows by key, such as "apt(1)" for name apt and index 1. If a key occurs twice, row()
// finds the later row, while fill() still adds both, so keys should be unique. The loop reads
// rows_ because the parameter has been moved from.
Design::Design(std::vector<DesignRow> rows) : rows_(std::move(rows)) {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        byKey_[rows_[i].key()] = i;
}

// An unknown key throws instead of giving a default, so a misspelt control name shows up as soon
// as the control is built. The reference stays valid as long as the Design does.
const DesignRow& Design::row(const std::string& key) const {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) throw std::logic_error("no design row for " + key);
    return rows_[it->second];
}

// The size here is only the designed one: start-up sets smaller layouts, and Form_Resize then
// keeps the window at kLauncherWidth by kLauncherHeight. KeyPreview lets Form_KeyDown see keys
// before the control that has the focus.
forms::FormProps launcherForm() {
    forms::FormProps p;
    p.Caption = "Quellion Pro 2006";
    p.Width = 10260;
    p.Height = 6405;
    p.MaxButton = false;
    p.KeyPreview = true;
    p.BackColor = kPanelGrey;
    p.Font = kWindowFont;
    return p;
}

// The table is built on the first call and shared from then on, so references to it and its rows
// last until the program ends. Row order is kept, and fill() adds array elements in that order.
const Design& launcherDesign() {
    static const Design design([] {
        std::vector<DesignRow> rows;
        addWindowParts(rows);
        addOptionPanel(rows);
        addResultsPanel(rows);
        addWizardPage(rows);
        return rows;
    }());
    return design;
}

// An index outside 1 to 6 gives black instead of reading past the table: 3 reads kOptions[2],
// while 0 and 7 give kBlack.
forms::Colour optionRestColour(int index) { return index >= 1 && index <= 6 ? kOptions[index - 1].rest : kBlack; }
forms::Colour optionHoverColour(int index) { return index >= 1 && index <= 6 ? kOptions[index - 1].hover : kBlack; }

} // namespace decoder
