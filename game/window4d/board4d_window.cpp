// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The 4D window's design (every control placed from the layout's tables), its load, its line
// access for the rules and what it shows of the game state.
#include "game/window4d/board4d_window.h"

#include "game/board4d/tesseract.h"
#include "game/start/as_module.h"
#include "game/window3d/pictures.h"
#include "game/window4d/layout.h"

#include <algorithm>

namespace game::window4d {

using board4d::LineArray;
using board4d::LineRef;

forms::FormRef<Board4DWindow> board4dWindow;

// Lets the header's Picture5 initialiser use the bar without including the 3D window's picture
// header there.
forms::Picture timeBarPicture() {
    return window3d::timeBar();
}

namespace {

// In twips. These two are the window's designed size and also the least size Form_Load gives it.
constexpr int kDesignWidth = 13110;
constexpr int kDesignHeight = 10635;
// Colours here are 0xBBGGRR, so 0x0000C0 is a red of 192 and 0xC00000 would be a blue.
constexpr Colour kGrey = 0xC0C0C0;
constexpr Colour kDarkRed = 0x0000C0;

forms::LinePoints points(const Segment& s) {
    return {s.x1, s.y1, s.x2, s.y2};
}

// Lines designed 2 wide in the Normal view; the load sets them back to 1.
bool designedWide(int view, int index) {
    return (view == 2 && (index == 3 || index == 4)) || (view == 4 && (index == 10 || index == 11)) ||
           (view == 8 && index <= 10);
}

// The Inverse view's lines mostly take their cube view's design colour; the exceptions are two
// darker lines in view 2 and view 8, where two lines use kWindowText and the others a fixed black.
Colour secondViewColour(int view, int index) {
    if (view == 2 && (index == 9 || index == 11))
        return kDarkRed;
    if (view == 8)
        return index == 10 || index == 12 ? kWindowText : 0x000000;
    return board4d::designColour(view);
}

// The guide triangles of cube view k: its colour, dark red for Red, plain black for Black.
Colour triangleColour(int view) {
    if (view == 2)
        return kDarkRed;
    if (view == 8)
        return 0x000000;
    return board4d::designColour(view);
}

// The first row colours Line1 and the second Line2; line i takes column i - 1, since the lines
// count from 1.
constexpr Colour kQuadColours[2][4] = {
    {0x000000, 0xFFFF00, 0x00FFFF, 0x0000FF},
    {0xFF0000, 0x00FF00, 0xFF00FF, 0xFFFFFF},
};

// The boxes share one size, set in layOutControls, so an entry gives only what differs; value is
// the check state the box starts with.
struct BoxDesign {
    int index;
    const char* caption;
    int left, top;
    Colour fore;
    int value;
};

// The index is the element number in Check1 and the one its click handler is given, so reordering
// entries is harmless but renumbering them is not.
constexpr BoxDesign kCubeBoxes[] = {
    {1, "Yellow", 6000, 8760, 0x00FFFF, forms::vbChecked},
    {2, "Red", 6000, 9000, 0x8080FF, forms::vbChecked},
    {3, "Magenta", 6000, 9240, 0xFF80FF, forms::vbChecked},
    {4, "Blue", 6000, 9480, 0xC00000, forms::vbChecked},
    {5, "Green", 7440, 8760, 0x00FF00, forms::vbChecked},
    {6, "White", 7440, 9000, 0xFFFFFF, forms::vbChecked},
    {7, "Light Blue", 7440, 9240, 0xFFFF00, forms::vbChecked},
    {8, "Black", 7440, 9480, forms::vbButtonText, forms::vbChecked},
    {9, "Mysterious 2", 7440, 9840, 0xFFFF80, forms::vbUnchecked}, // a light teal: it reads on the grey
    {10, "Mysterious 1", 6000, 9840, 0x80C0FF, forms::vbUnchecked},
};

// left and top count from the corner of the frame that holds the button, not from the window's.
struct ButtonDesign {
    int index;
    const char* caption;
    int left, top;
};

// The doubled backslashes are C++ escapes: "\\/" shows as \/ on the button. The index is what
// Command1_Click receives.
constexpr ButtonDesign kExternalButtons[] = {
    {0, "<", 120, 600}, {1, "^", 480, 240}, {2, ">", 840, 600}, {3, "\\/", 480, 960},
    {4, "\\-", 120, 240}, {5, "_/", 840, 960}, {6, "\\_", 1560, 720}, {7, "_/", 1560, 360},
};

constexpr ButtonDesign kInternalButtons[] = {
    {0, "<", 120, 600}, {1, "^", 480, 240}, {2, ">", 840, 600},
    {3, "\\/", 480, 960}, {4, "\\_", 120, 960}, {5, "-/", 840, 240},
};

} // namespace

Board4DWindow::Board4DWindow()
    : Form({.Caption = "Hexaro 2004 - 2D, 3D, 4D (Quillet) - 4D Hexaro Basic",
            .Width = kDesignWidth,
            .Height = kDesignHeight,
            .Icon = window3d::programIcon(),
            .BackColor = 0x808080,
            .ForeColor = 0x808080,
            .Font = {.Name = "MS Sans Serif", .Size = 8.25, .Bold = true},
            .Visible = false}) {
    // The controls are filled in before any handler is connected below, so values set during the
    // layout, such as the cube boxes' checks, cannot call a handler on a half-built window.
    layOutPictures();
    layOutControls();

    on(Load, &Board4DWindow::Form_Load);
    on(QueryUnload, &Board4DWindow::Form_QueryUnload);
    // A control array has one handler for its elements, which is told the element's index; single
    // controls connect through their own event.
    on(Label2, &forms::Label::MouseUp, &Board4DWindow::Label2_MouseUp);
    on(Check1, &forms::CheckBox::Click, &Board4DWindow::Check1_Click);
    on(Check2.Click, &Board4DWindow::Check2_Click);
    on(Check3.Click, &Board4DWindow::Check3_Click);
    on(Command1, &forms::CommandButton::Click, &Board4DWindow::Command1_Click);
    on(Command2, &forms::CommandButton::Click, &Board4DWindow::Command2_Click);
    on(Timer1.Tick, &Board4DWindow::Timer1_Timer);
    on(gmen, &forms::Menu::Click, &Board4DWindow::gmen_Click);
    on(abb.Click, &Board4DWindow::abb_Click);
    on(opme, &forms::Menu::Click, &Board4DWindow::opme_Click);
    on(opmen, &forms::Menu::Click, &Board4DWindow::opmen_Click);
    on(game, &forms::Menu::Click, &Board4DWindow::game_Click);
    on(ip, &forms::Menu::Click, &Board4DWindow::ip_Click);
    on(cht.Click, &Board4DWindow::cht_Click);
    on(sd, &forms::Menu::Click, &Board4DWindow::sd_Click);
    on(gdr.Click, &Board4DWindow::gdr_Click);
    on(showfour.Click, &Board4DWindow::showfour_Click);
    on(cuscore.Click, &Board4DWindow::cuscore_Click);
    on(hlp.Click, &Board4DWindow::hlp_Click);
    on(abt.Click, &Board4DWindow::abt_Click);
}

void Board4DWindow::layOutPictures() {
    // Adding order is stacking order, so the guide figures go in first, the view lines over them
    // and the edge markers last, where they cover the lines they mark.
    for (const auto& [index, segment] : outlineLines())
        Line10.add(index, points(segment), {.BorderColor = kGrey});
    for (int view = 1; view <= board4d::kViews; ++view)
        for (int i = 1; i <= 3; ++i) {
            // The first figure's triangles are dotted; the second figure's, added next, keep the
            // default style, which tells the two apart where they share a colour.
            lineArray(board4d::aTriangle(view)).add(i, points(triangleLine(0, view, i)),
                                                    {.BorderColor = triangleColour(view), .BorderStyle = forms::vbBSDot,
                                                     .DrawMode = view == 7 && i == 2 ? 14 : 13});
            lineArray(board4d::bTriangle(view)).add(i, points(triangleLine(1, view, i)), {.BorderColor = triangleColour(view)});
        }
    for (int i = 1; i <= 4; ++i) {
        // Both quadrilaterals start hidden; their colours and places are set here so that showing
        // them needs only a change of visibility.
        Line1.add(i, points(quadLine(1, i)), {.BorderColor = kQuadColours[0][i - 1], .BorderStyle = forms::vbBSDot, .Visible = false});
        Line2.add(i, points(quadLine(2, i)), {.BorderColor = kQuadColours[1][i - 1], .BorderStyle = forms::vbBSDot, .Visible = false});
    }
    for (int view = 1; view <= board4d::kViews; ++view)
        for (int i = 1; i <= 12; ++i) {
            lineArray(board4d::mainView(view)).add(i, points(viewLine(Picture::Normal, view, i)),
                                                   {.BorderColor = board4d::designColour(view), .BorderWidth = designedWide(view, i) ? 2 : 1});
            lineArray(board4d::secondView(view)).add(i, points(viewLine(Picture::Inverse, view, i)),
                                                     {.BorderColor = secondViewColour(view, i)});
        }
    for (int p = 1; p <= board4d::kPositions; ++p) {
        pow.add(p, points(marker(Picture::Normal, p)), {.BorderColor = kGrey, .BorderStyle = forms::vbBSDash});
        // This style lasts only until Form_Load, which makes the slam markers solid.
        slam.add(p, points(marker(Picture::Inverse, p)),
                 {.BorderColor = kGrey, .BorderStyle = p == 29 ? forms::vbBSSolid : forms::vbBSDot});
    }
}

void Board4DWindow::layOutControls() {
    // The zero width and height are placeholders: with AutoSize the label takes its size from the
    // caption.
    Label8.add(0, {240, 240, 0, 0}, {.Caption = "Normal view", .ForeColor = 0x000000, .BackStyle = forms::vbTransparent, .AutoSize = true});
    Label8.add(1, {12840, 4800, 0, 0}, {.Caption = "Inverse view", .ForeColor = 0xFFFFFF, .BackStyle = forms::vbTransparent, .AutoSize = true});
    for (const BoxDesign& box : kCubeBoxes)
        Check1.add(box.index, {box.left, box.top, 1455, 255},
                   {.Caption = box.caption, .BackColor = 0x808080, .ForeColor = box.fore, .Value = box.value});
    // With the frame as parent, the buttons move with it: the first one, at 120, 600 in a frame at
    // 2040, 8520, stands at 2160, 9120 on the window.
    for (const ButtonDesign& b : kExternalButtons)
        Command1.add(b.index, &Frame1[0], {b.left, b.top, 375, 375}, {.Caption = b.caption});
    for (const ButtonDesign& b : kInternalButtons)
        Command2.add(b.index, &Frame1[1], {b.left, b.top, 375, 375}, {.Caption = b.caption});

    // Shared by the two totals in the cumulative-scores panel. Being children of Picture1, they
    // and the headings stay out of sight while the panel is hidden.
    const forms::Font totals{.Name = "MS Sans Serif", .Size = 18};
    Label20.add(1, &Picture1, {1560, 480, 1095, 255}, {.Caption = "Blue points", .ForeColor = 0xFF0000, .BackStyle = forms::vbTransparent});
    Label23.add(2, &Picture1, {3240, 480, 975, 255}, {.Caption = "Red points", .ForeColor = 0x0000C0, .BackStyle = forms::vbTransparent});
    Label7.add(5, &Picture1, {1200, 3720, 1215, 495}, {.Caption = "0", .ForeColor = 0xFF0000, .BackStyle = forms::vbTransparent, .Alignment = forms::vbRightJustify, .Font = totals});
    Label7.add(6, &Picture1, {3000, 3720, 1215, 495}, {.Caption = "0", .ForeColor = 0x0000C0, .BackStyle = forms::vbTransparent, .Alignment = forms::vbRightJustify, .Font = totals});

    // The hot spots go in from the bottom of their stack to the top, in front of the drawing.
    for (int spot : hotSpotStack()) {
        // This is the designed place; Form_Load later moves some spots. One element is no bare hot
        // spot but the visible Player 2 caption, which is why it gets text and colours.
        const SpotPlace at = hotSpotDesignPlace(spot);
        if (spot == kCaptionSpot)
            Label2.add(spot, {at.left, at.top, at.width, at.height}, {.Caption = " Player 2:", .BackColor = 0x0000FF, .ForeColor = 0xFFFFFF});
        else
            Label2.add(spot, {at.left, at.top, at.width, at.height}, {.BackStyle = forms::vbTransparent});
    }
}

forms::ControlArray<forms::Line>& Board4DWindow::lineArray(LineArray array) {
    // The enumerator's value is the index into this table, with no range check, so the entries
    // must stand in the order of LineArray and a new enumerator needs its entry at the same
    // position. The entries are pointers to members, so one static table serves any window and the
    // array is picked from this one on return.
    static constexpr forms::ControlArray<forms::Line> Board4DWindow::* kArrays[] = {
        &Board4DWindow::L1, &Board4DWindow::L2, &Board4DWindow::L3, &Board4DWindow::L4, &Board4DWindow::L5, &Board4DWindow::L6, &Board4DWindow::L7, &Board4DWindow::L8,
        &Board4DWindow::m1, &Board4DWindow::m2, &Board4DWindow::m3, &Board4DWindow::m4, &Board4DWindow::m5, &Board4DWindow::m6, &Board4DWindow::m7, &Board4DWindow::m8,
        &Board4DWindow::pow, &Board4DWindow::slam, &Board4DWindow::Line1, &Board4DWindow::Line2,
        &Board4DWindow::a1, &Board4DWindow::a2, &Board4DWindow::a3, &Board4DWindow::a4, &Board4DWindow::a5, &Board4DWindow::a6, &Board4DWindow::a7, &Board4DWindow::a8,
        &Board4DWindow::b1, &Board4DWindow::b2, &Board4DWindow::b3, &Board4DWindow::b4, &Board4DWindow::b5, &Board4DWindow::b6, &Board4DWindow::b7, &Board4DWindow::b8,
    };
    return this->*kArrays[static_cast<std::size_t>(array)];
}

// ---- load ----

void Board4DWindow::Form_Load() {
    // In milliseconds, and so in step with the "30 seconds" item that the Sudden Death menu shows
    // checked from the start.
    state.suddenDeathLimit = 30000;
    // The screen's width and height less a strip, but never less than the board takes: on a
    // smaller screen the window scrolls to its turn buttons and scores instead of cutting them.
    Move(forms::kKeep, forms::kKeep, std::max(forms::Screen::Width(), kDesignWidth),
         std::max(forms::Screen::Height() - 500, kDesignHeight));
    state.roundsList = {""};
    List4.SetTabStops(forms::defaultTabStops()); // the rounds' scores stand in tab-aligned columns
    quecheat();
    state.starterToggle = 1;
    for (int k = 1; k <= board4d::kViews; ++k)
        cubeColours[static_cast<std::size_t>(k)] = lineArray(board4d::mainView(k))[1].BorderColor();
    // Centring uses the window's size, so this has to follow the Move above that settles it.
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2 - 300);
    for (int p = 1; p <= board4d::kPositions; ++p)
        pow[p].Visible(Check3.Value() != forms::vbUnchecked);
    for (int i = 0; i < kHotSpots; ++i)
        Label2[i].BackStyle(forms::vbTransparent);
    // The edge markers are hidden here whatever Check3 says, and the slam ones lose their dotted
    // design style.
    for (int p = 1; p <= board4d::kPositions; ++p) {
        pow[p].Visible(false);
        slam[p].Visible(false);
        slam[p].BorderStyle(forms::vbBSSolid);
    }
    for (int i = 1; i <= 12; ++i)
        for (int view = 1; view <= board4d::kViews; ++view)
            lineArray(board4d::mainView(view))[i].BorderWidth(1);
    // Only the corner is given, so a moved spot keeps its designed width and height, and its place
    // in the stack.
    for (int i = 0; i < kHotSpots; ++i)
        if (movedAtLoad(i))
            Label2[i].Move(hotSpotPlace(i).left, hotSpotPlace(i).top);
    filltables();
    // Every turn counter starts at home with the lines, so the first press turns one step.
    turnCounters = {};
    // The box is designed checked. The direct call below runs its handler whether or not setting
    // the value raises a click of its own.
    Check2.Value(forms::vbUnchecked);
    Check2_Click();
    // showState writes the state's text over the label, so the label's present caption has to be
    // taken into the state first or it would be lost.
    state.statusText = Label33.Caption();
    showState();
    // Acts as if "1/2 Level", item 8 of the Levels menu, had been chosen; it comes last so that it
    // works on a board already set up and shown.
    if (as::halfLevelStart == 1)
        opmen_Click(8);
}

// Closing the window in the middle of a pass ends the program at once, as Exit does: the pass
// cannot go on without its window.
void Board4DWindow::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {
    // Outside a pass Cancel is left as it came, so the handler does not hold up the closing.
    if (busy())
        forms::End();
}

// The square and cube tables are fixed and built into the rules.
void Board4DWindow::filltables() {}

// ---- the lines as the rules see them ----

forms::Line& WindowLines::control(LineRef line) const {
    // The control is looked up afresh on each call and nothing is cached, so what the rules read
    // is what the window has. The index must be one that layOutPictures added to that array.
    return form_.lineArray(line.array)[line.index];
}

board4d::LineLook WindowLines::look(LineRef line) const {
    const forms::Line& c = control(line);
    // The style is cast straight from the control's number, and setStyle casts it straight back,
    // so the values of LineStyle must equal the forms border style numbers.
    return {c.Visible(), c.BorderWidth(), static_cast<board4d::LineStyle>(c.BorderStyle()), c.BorderColor()};
}

void WindowLines::setVisible(LineRef line, bool visible) {
    control(line).Visible(visible);
}

void WindowLines::setWidth(LineRef line, int width) {
    control(line).BorderWidth(width);
}

void WindowLines::setStyle(LineRef line, board4d::LineStyle style) {
    control(line).BorderStyle(static_cast<int>(style));
}

void WindowLines::setColour(LineRef line, Colour colour) {
    control(line).BorderColor(colour);
}

// ---- the state on the labels ----

void Board4DWindow::showState() {
    // Copies one way, from the state to the controls; a change made only on a label is overwritten
    // at the next call.
    const auto& s = state;
    Label5.Caption(std::to_string(s.blueScore));
    Label6.Caption(std::to_string(s.redScore));
    Label4.Visible(s.blueTurnShown);
    Label3.Visible(s.redTurnShown);
    Label33.ForeColor(s.statusColour);
    Label33.Caption(s.statusText);
    // Passed on only when it changes: the Levels switch also disables the accurate-view item.
    if (s.menusEnabled != menusShownEnabled_) {
        // The remembered value starts true, matching menus that start enabled, so the first call
        // passes nothing on unless the state has them disabled.
        menusShownEnabled_ = s.menusEnabled;
        for (forms::Menu* menu : {&op, &opmz, &opmef, &gamz, &showfour})
            menu->Enabled(s.menusEnabled);
    }
    // Only new rows are added: with 3 shown and 5 in the state, entries 3 and 4 go in. When the
    // state holds fewer than are shown, the list is cleared and refilled from entry 0. Rows
    // already shown are not compared with their text, so rounds should be appended or started
    // over, not edited in place.
    int have = List4.ListCount();
    if (have > static_cast<int>(s.roundsList.size())) {
        List4.Clear();
        have = 0;
    }
    for (std::size_t i = static_cast<std::size_t>(have); i < s.roundsList.size(); ++i)
        List4.AddItem(s.roundsList[i]);
    // Elements 5 and 6 are the numbers layOutControls gave the blue and the red total; the array
    // has no elements below them.
    Label7[5].Caption(std::to_string(s.blueTotal));
    Label7[6].Caption(std::to_string(s.redTotal));
}

} // namespace game::window4d
