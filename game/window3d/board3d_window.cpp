// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "game/window3d/board3d_window.h"

#include "game/about/about_box.h"
#include "game/board3d/tables.h"
#include "game/start/as_module.h"
#include "game/start/board_switch.h"
#include "game/start/rules_page.h"
#include "game/window3d/countdown.h"
#include "game/window3d/layout.h"
#include "game/window3d/menu_texts.h"
#include "game/window3d/pictures.h"

#include <string>

namespace game::window3d {

using board3d::kLines;

forms::FormRef<Board3DWindow> board3dWindow;

namespace {

constexpr int kNormalWidth = 8595;
constexpr int kNormalHeight = 7485;
// The width the window is given when the moves or scores panel opens. A window that is already at
// least this wide is left as it is.
constexpr int kPanelWidth = 14500;

struct AxisMark {
    int index;
    const char* caption;
    int left, top;
    forms::LinePoints pointer;
};

// "Mid" stands a step clear of the "Moves left:" box that Cheat shows beside it.
constexpr AxisMark kAxis[] = {
    {11, "Front", 75, 1440, {200, 1620, 600, 1680}},   {12, "Mid", 1440, 840, {1440, 960, 2160, 1080}},
    {13, "Back", 2400, 480, {2520, 650, 3240, 720}},    {14, "3", 8040, 840, {7680, 960, 8040, 960}},
    {15, "2", 8040, 2640, {7680, 2760, 8040, 2760}},    {16, "1", 8040, 4560, {7680, 4680, 8040, 4680}},
    {17, "Left", 120, 5640, {240, 5700, 600, 5520}},    {18, "Center", 2160, 6000, {2280, 6120, 2760, 5880}},
    {19, "Right", 7800, 4080, {8040, 4320, 7680, 4560}},
};

forms::Line::Props lineProps(const Segment& s, bool visible = true) {
    return {.BorderColor = s.colour, .BorderWidth = s.width, .Visible = visible};
}

forms::LinePoints pointsOf(const Segment& s) {
    return {s.x1, s.y1, s.x2, s.y2};
}

} // namespace

// The controls are laid out before the handlers are connected. The window starts hidden, and
// Form_Load sizes it, fills it from the state and then shows it.
Board3DWindow::Board3DWindow()
    : Form({.Caption = "Hexaro 2004 - 2D, 3D, 4D (Quillet) - Hexaro Squared",
            .Width = kNormalWidth,
            .Height = kNormalHeight,
            .Icon = programIcon(),
            .BackColor = 0x808080,
            .ForeColor = 0x808080,
            .FillColor = 0x808080,
            .FillStyle = forms::vbFSSolid,
            .AutoRedraw = true,
            .Font = {.Name = "MS Sans Serif", .Size = 8.25, .Bold = true},
            .Picture = backgroundTile(),
            .Visible = false}) {
    layOutBoard();
    layOutLabels();

    on(Load, &Board3DWindow::Form_Load);
    on(Unload, &Board3DWindow::Form_Unload);
    on(Label22, &forms::Label::Click, &Board3DWindow::Label22_Click);
    on(Command6.Click, &Board3DWindow::command6_Click);
    on(Command2.Click, &Board3DWindow::Command2_Click);
    on(Command1.Click, &Board3DWindow::Command1_Click);
    on(Command3.Click, &Board3DWindow::Command3_Click);
    on(Check1.Click, &Board3DWindow::Check1_Click);
    on(Check2.Click, &Board3DWindow::Check2_Click);
    on(Timer1.Tick, &Board3DWindow::Timer1_Timer);
    on(new_.Click, &Board3DWindow::new_Click);
    on(game, &forms::Menu::Click, &Board3DWindow::game_Click);
    on(ip, &forms::Menu::Click, &Board3DWindow::ip_Click);
    on(mvs.Click, &Board3DWindow::mvs_Click);
    on(cuscore.Click, &Board3DWindow::cuscore_Click);
    on(quit.Click, &Board3DWindow::quit_Click);
    on(play.Click, &Board3DWindow::play_Click);
    on(ab.Click, &Board3DWindow::ab_Click);
    on(abb.Click, &Board3DWindow::abb_Click);
    on(add.Click, &Board3DWindow::add_Click);
    on(cbm, &forms::Menu::Click, &Board3DWindow::cbm_Click);
    on(ch.Click, &Board3DWindow::ch_Click);
    on(snd.Click, &Board3DWindow::snd_Click);
    on(sd, &forms::Menu::Click, &Board3DWindow::sd_Click);
    on(grid.Click, &Board3DWindow::grid_Click);
    on(high.Click, &Board3DWindow::high_Click);
    on(rulen.Click, &Board3DWindow::rulen_Click);
}

void Board3DWindow::layOutBoard() {
    // The strokes beside the inner lines are laid first, so they lie behind the lines: a taken
    // line, drawn wide over them, shows its owner's colour along its whole length.
    const auto& main = mainSegments();
    const auto& inverse = inverseSegments();
    const auto& reverse = reverseSegments();
    // Adds either the companion strokes or the other lines of the three views. Since isCompanion
    // splits the indices in two, the two calls below add each index once. The main view counts
    // from 0 and the other two from 1, hence the separate loops.
    const auto lay = [&](bool companions) {
        for (int i = 0; i < kSegments; ++i)
            if (isCompanion(i) == companions)
                LN.add(i, pointsOf(main[i]), lineProps(main[i]));
        for (int i = 1; i <= kSegments; ++i)
            if (isCompanion(i) == companions) {
                aN.add(i, pointsOf(inverse[i]), lineProps(inverse[i]));
                bN.add(i, pointsOf(reverse[i]), lineProps(reverse[i]));
            }
    };
    lay(true);
    lay(false);
    Line4.add(0, {13800, 720, 13815, 735}, {});
    Line4.add(1, {13920, 5880, 13935, 5895}, {});
    // Labels and pointers start hidden; grid_Click shows and hides them together.
    for (const AxisMark& mark : kAxis) {
        axisLabels.add(mark.index, {mark.left, mark.top, 0, 0},
                       {.Caption = mark.caption, .BackColor = 0xC0C0C0, .ForeColor = 0xFFFF00,
                        .BackStyle = forms::vbTransparent, .AutoSize = true, .Visible = false});
        axisLines.add(mark.index + 35, mark.pointer, {.BorderColor = 0x000000, .Visible = false});
    }
    // The hot spots come last so that they lie in front of the lines they cover.
    const auto& spots = hotSpotPlaces();
    for (int i = 0; i < kHotSpots; ++i)
        Label22.add(i, {spots[i].left, spots[i].top, spots[i].width, spots[i].height},
                    {.BackStyle = forms::vbTransparent});
}

void Board3DWindow::layOutLabels() {
    const forms::Label::Props hiddenMark{.Caption = "From..", .BackColor = 0xC0C0C0, .ForeColor = 0xFFFF00,
                                         .BackStyle = forms::vbTransparent, .Visible = false};
    Label7.add(0, {2520, 120, 615, 255}, hiddenMark);
    const forms::Font totals{.Name = "MS Sans Serif", .Size = 18};
    // Labels 5 and 6 are Blue's and Red's running totals, which showState fills. They are placed
    // inside Picture1, so they appear and vanish with the scores panel.
    Label7.add(5, &Picture1, {2160, 4200, 1215, 495},
               {.Caption = "0", .ForeColor = 0xFF0000, .BackStyle = forms::vbTransparent,
                .Alignment = forms::vbRightJustify, .Font = totals});
    Label7.add(6, &Picture1, {3720, 4200, 1215, 495},
               {.Caption = "0", .ForeColor = 0x0000C0, .BackStyle = forms::vbTransparent,
                .Alignment = forms::vbRightJustify, .Font = totals});
    Label20.add(1, &Picture1, {2760, 480, 1095, 255},
                {.Caption = "Blue points", .ForeColor = 0xFF0000, .BackStyle = forms::vbTransparent});
    Label23.add(2, &Picture1, {4200, 480, 975, 255},
                {.Caption = "Red points", .ForeColor = 0x0000C0, .BackStyle = forms::vbTransparent});
}

// Brings the window and the state to their starting values. The size is set before centring, which
// works from the current width and height, and showState runs before Show so that the window first
// appears with the right texts.
void Board3DWindow::Form_Load() {
    Move(forms::kKeep, forms::kKeep, kNormalWidth);
    state.timeLimit = 20000;
    Move(forms::kKeep, forms::kKeep, forms::kKeep, kNormalHeight);
    centre();
    state.fromLabel = board3d::kSixBlanks;
    // The one empty line is part of the round numbering: logRound counts from the list's length
    // and needs it to call the first round 1.
    state.roundsList = {""};
    List4.SetTabStops(forms::defaultTabStops()); // the rounds' scores stand in tab-aligned columns
    state.starterToggle = 1;
    // The inverse and reverse views stay hidden until Check1 or Check2 is ticked.
    for (int i = 1; i <= kSegments; ++i) {
        bN[i].Visible(false);
        aN[i].Visible(false);
    }
    const auto& spots = hotSpotPlaces();
    for (int i = 0; i < kHotSpots; ++i) {
        Label22[i].BackStyle(forms::vbTransparent);
        Label22[i].Move(spots[i].left, spots[i].top);
    }
    showState();
    Show();
}

// Cancel is left as it came, so this handler does not hold up the unloading.
void Board3DWindow::Form_Unload(int& /*Cancel*/) {}

// ---- moves ----

void Board3DWindow::Label22_Click(int Index) {
    // A click that arrives while a pass is running is ignored, because a second move would change
    // the state the rules are still working on.
    if (busy())
        return;
    // The typed text is saved first because showState writes state.entryText back into the box;
    // without this, a click on the board would wipe a half-typed move.
    state.entryText = Text1.Text();
    (void)rules_.claimLine(hotSpotLine(Index), board3d::MoveSource::Click);
    showState();
}

void Board3DWindow::command6_Click() {
    if (busy())
        return;
    entered(Text1.Text());
}

void Board3DWindow::Command2_Click() {
    // Tested here as well as in command6_Click, so that a paste during a pass does not even
    // replace the text in the box.
    if (busy())
        return;
    Text1.Text("");
    Text1.Text(forms::Clipboard::GetText());
    // The pasted code is entered at once, as if the player had typed it and pressed the button.
    command6_Click();
}

// Hands a typed or pasted code to the rules. The text goes into the state beforehand, so what the
// box shows afterwards is whatever the rules left there.
void Board3DWindow::entered(const std::string& text) {
    state.entryText = text;
    (void)rules_.enterCode(text);
    showState();
}

void Board3DWindow::Command1_Click() {
    Option1.SetFocus();
    Label8.Caption(board3d::kSixBlanks);
}

void Board3DWindow::Command3_Click() {}

// The colour is derived from the status line as it is shown at this moment, so a new status colour
// counts here only after showState has passed it on.
void Board3DWindow::anpaint(int ant) {
    paintInverse(ant, board3d::inverseColour(Label33.ForeColor()));
}

// The centre lines once had strokes of their own here; the board has none, so nothing is drawn.
void Board3DWindow::megamoves(int /*mvc*/, Colour /*lasc*/) {}

void Board3DWindow::refreshboard() {
    repaintNow();
}

// ---- views ----

void Board3DWindow::Check1_Click() {
    const bool shown = Check1.Value() == forms::vbChecked;
    for (int i = 1; i <= kSegments; ++i)
        aN[i].Visible(shown);
    Command3.Visible(shown);
    // Either extra view needs the full screen. Switching one off brings back the normal size only
    // if the other is off too.
    if (shown)
        fillScreen();
    else if (Check2.Value() != forms::vbChecked)
        normalSizeCentred();
}

void Board3DWindow::Check2_Click() {
    const bool shown = Check2.Value() == forms::vbChecked;
    for (int i = 1; i <= kSegments; ++i)
        bN[i].Visible(shown);
    // The same rule as in Check1_Click with the two boxes exchanged, so the order in which the
    // views are switched off does not matter.
    if (shown)
        fillScreen();
    else if (Check1.Value() != forms::vbChecked)
        normalSizeCentred();
}

void Board3DWindow::fillScreen() {
    // A maximized or minimized window keeps its place and size; only a normal one is moved.
    if (WindowState() != forms::vbNormal)
        return;
    Move(0, 0, forms::Screen::Width(), forms::Screen::Height());
}

// Splits the spare room evenly: a window 14500 wide on a screen 19200 wide gets a left edge of
// 2350. A window larger than the screen gets a negative edge and hangs over equally on both sides.
void Board3DWindow::centre() {
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
}

void Board3DWindow::normalSizeCentred() {
    if (WindowState() != forms::vbNormal)
        return;
    // The size must change before centre runs, or the window would be centred for its old width.
    Move(forms::kKeep, forms::kKeep, kNormalWidth, kNormalHeight);
    centre();
}

// ---- New and the menus ----

void Board3DWindow::new_Click() {
    if (busy())
        return;
    // Kept for the same reason as in Label22_Click: the showState below rewrites the entry box
    // from the state.
    state.entryText = Text1.Text();
    rules_.newGame();
    showState();
    labelhooks();
}

void Board3DWindow::game_Click(int Index) {
    static const char* const kCaptions[] = {"Game = Novaro", "Game = Duaro", "Game = Hexaro"};
    // Duaro is refused before any mark, caption or mode has changed, so the previous mode stays
    // fully in force. ip_Click holds the other half of this rule, and together they keep Duaro
    // from being combined with one player.
    if (Index == 1 && !ip[1].Checked()) {
        window3d::boardBox(Timer1, "   Duaro is a two player game only. Set number of players to two, then set to Duaro.");
        return;
    }
    // The three items act as one choice: the chosen one is ticked and the others are cleared.
    // checkMarks reads these ticks, while boardReset sets them again from state.gameMode, so both
    // are updated here.
    for (int i = 0; i <= 2; ++i)
        game[i].Checked(i == Index);
    Label36.Caption(kCaptions[Index]);
    state.gameMode = static_cast<GameMode>(Index);
}

void Board3DWindow::ip_Click(int Index) {
    if (Index == 0) {
        // Going back to one player is refused while Duaro is ticked; the player has to choose
        // another mode first.
        if (game[1].Checked()) {
            window3d::boardBox(Timer1, "   Duaro is a two player game only.");
            return;
        }
        ip[0].Checked(true);
        ip[1].Checked(false);
        // Typed and pasted moves belong to the two-player game, so their controls disappear
        // together.
        for (forms::Control* c : std::initializer_list<forms::Control*>{&Text1, &Command6, &Label38, &Label39, &Command2})
            c->Visible(false);
        return;
    }
    ip[0].Checked(false);
    ip[1].Checked(true);
    // The entry box is made visible before it is given the focus at the end, since a hidden
    // control cannot take it.
    Text1.Visible(true);
    Command6.Visible(true);
    Label38.Visible(true);
    Label39.Visible(true);
    Command6.Default(true);
    Command2.Visible(true);
    Text1.Text("");
    Text1.SetFocus();
}

void Board3DWindow::mvs_Click() {
    if (mvs.Checked()) {
        Picture3.Visible(false);
        mvs.Checked(false);
        return;
    }
    mvs.Checked(true);
    // The moves and the high scores share Picture3. Hiding List2 and resetting the caption turns
    // the panel back to moves after high_Click has used it.
    List2.Visible(false);
    Picture3.Visible(true);
    Label37.Caption("Moves");
    // The window is only ever widened here, so one that fills the screen for an extra view is not
    // shrunk.
    if (Width() >= kPanelWidth || WindowState() != forms::vbNormal)
        return;
    Move(forms::kKeep, forms::kKeep, kPanelWidth);
    centre();
}

void Board3DWindow::cuscore_Click() {
    // The moves panel is closed before the scores panel changes. mvs_Click is a toggle, so it is
    // called only when its mark is set; otherwise it would open the panel.
    if (mvs.Checked())
        mvs_Click();
    if (cuscore.Checked()) {
        // An extra view still needs the full screen, so closing the scores gives back the normal
        // size only when both views are off.
        if (Check1.Value() != forms::vbChecked && Check2.Value() != forms::vbChecked)
            normalSizeCentred();
        cuscore.Checked(false);
        Picture1.Visible(false);
        return;
    }
    cuscore.Checked(true);
    Picture1.Visible(true);
    if (Width() < kPanelWidth && WindowState() == forms::vbNormal) {
        Move(forms::kKeep, forms::kKeep, kPanelWidth);
        centre();
    }
}

void Board3DWindow::Timer1_Timer() {
    // A tick that falls due during a pass is skipped: the player's time runs from the pass's end.
    if (busy())
        return;
    state.timeLeft -= kCountdownStep;
    axisLabels[11].Caption(std::to_string(state.timeLeft));
    showTimeLeft(Picture5, Picture6, state.timeLeft, state.timeLimit);
    // Exactly 0 left is not yet a loss; the game is lost on the tick that takes the time below it.
    if (state.timeLeft < 0)
        loseOnTime(Timer1);
}

// ---- Game, Options, Display and Rules and Help ----

void Board3DWindow::quit_Click() {
    forms::End();
}

void Board3DWindow::play_Click() {
    window3d::boardBox(Timer1, kPlayAnywhere);
    window3d::boardBox(Timer1, kPlayByClipboard);
}

void Board3DWindow::ab_Click() {
    about::showAboutBox(kAboutCaption);
}

void Board3DWindow::abb_Click() {
    ab_Click();
}

// The item is never shown. It asks for an opponent's name, but the list of opponents it would
// fill holds none, so nothing comes of the answer.
void Board3DWindow::add_Click() {
    const std::string name = forms::InputBox("Name of additional opponent", "Who's next");
    const int opponents = as::arraycount();
    (void)name;
    (void)opponents;
}

// Entry 2 loads this board afresh, entry 5 opens the 4D board; the others are not part of the game.
void Board3DWindow::cbm_Click(int Index) {
    // Kept as the last step because the chosen entry may unload this very window.
    boards::programsEntry(*this, Index);
}

void Board3DWindow::ch_Click() {
    if (ch.Checked()) {
        ch.Checked(false);
        Label34.Visible(false);
        Label35.Visible(false);
        return;
    }
    ch.Checked(true);
    Label34.Visible(true);
    Label35.Visible(true);
    // The free lines are counted anew when the box is opened, so the number is right even if
    // nothing kept it up to date while it was hidden.
    state.movesLeft = state.freeLines();
    Label34.Caption(std::to_string(state.movesLeft));
    labelhook(Label34);
    labelhook(Label35);
}

void Board3DWindow::snd_Click() {
    snd.Checked(!snd.Checked());
}

// Every Sudden Death item only records the base folder again; the limit stays 20 seconds.
void Board3DWindow::sd_Click(int /*Index*/) {
    as::setbasedir();
}

void Board3DWindow::grid_Click() {
    const bool shown = !grid.Checked();
    for (int i = 11; i <= 19; ++i) {
        axisLabels[i].Visible(shown);
        // Adding 35 leads from a label to its pointer, as layOutBoard stored them.
        axisLines[i + 35].Visible(shown);
    }
    grid.Checked(shown);
}

void Board3DWindow::high_Click() {
    Label37.Caption("High Scores");
    List2.Visible(true);
    Picture3.Visible(true);
    // Emptied first, so that choosing the item again does not list the scores twice.
    List2.Clear();
    for (const board3d::HighScore& entry : board3d::highScores()) {
        List2.AddItem(entry.name);
        // An entry takes two rows, the name and then the score, which the tabs move to the right.
        List2.AddItem("\t\t\t\t" + entry.score);
    }
}

void Board3DWindow::rulen_Click() {
    openRulesPage();
}

void Board3DWindow::labelhooks() {
    for (forms::Label* label : {&Label1, &Label2, &Label5, &Label6, &Label31, &Label32, &Label36})
        labelhook(*label);
}

void Board3DWindow::labelhook(forms::Label& /*label*/) {}

// ---- flashes ----

void Board3DWindow::flashunit() {
    // The length of the unit follows the ticked mode: a cube's edges in Hexaro, a square's sides
    // in the other two. restoreunit must make the same choice, or some lines would stay green.
    const int count = game[2].Checked() ? board3d::kCubeEdges : board3d::kSquareSides;
    // The unit's lines start at index 1 of flashLines, so the span skips element 0.
    flashunit(std::span<const int>(state.flashLines.data() + 1, static_cast<std::size_t>(count)));
}

void Board3DWindow::restoreunit() {
    const int count = game[2].Checked() ? board3d::kCubeEdges : board3d::kSquareSides;
    restoreunit(std::span<const int>(state.flashLines.data() + 1, static_cast<std::size_t>(count)));
}

// Changes the colour on the controls and leaves the state alone. Each line is refreshed at once
// because the pause that follows a flash handles no events, so a later repaint would come too late
// to be seen.
void Board3DWindow::flashunit(std::span<const int> lines) {
    for (int line : lines) {
        LN[line].BorderColor(kFlashGreen);
        LN[line].Refresh();
    }
}

void Board3DWindow::restoreunit(std::span<const int> lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The saved colours are counted from 1 and the span from 0: the first line takes
        // flashColours[1], the fourth flashColours[4]. The lines must therefore come in the order
        // in which their colours were saved.
        LN[lines[i]].BorderColor(state.flashColours[i + 1]);
        LN[lines[i]].Refresh();
    }
}

// ---- what the rules ask of the window ----

void Board3DWindow::repaintNow() {
    // The rules change only the state, so the controls have to be brought up to date before
    // anything is repainted.
    showState();
    LN[1].Refresh();
}

void Board3DWindow::pause(Millis length) {
    // The state is shown first, so the player sees the latest result during the wait. Input that
    // arrives meanwhile is dropped and does not turn into a move afterwards.
    showState();
    forms::Wait(static_cast<int>(length.count()), forms::WaitMode::DropInput);
}

void Board3DWindow::beep() {
    forms::Beep();
}

void Board3DWindow::message(const std::string& text) {
    // Brings the board behind the box up to date, so the message matches what the player sees.
    showState();
    window3d::boardBox(Timer1, text);
}

Answer Board3DWindow::question(const std::string& text, const std::string& title) {
    showState();
    // The second button, No, is the default. Any result other than Yes counts as No, which makes
    // askToPlayAgain end the program.
    return window3d::boardBox(Timer1, text, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, title) == forms::vbYes ? Answer::Yes
                                                                                               : Answer::No;
}

void Board3DWindow::startCountdown() {
    Timer1.Enabled(true);
}

void Board3DWindow::stopCountdown() {
    Timer1.Enabled(false);
}

void Board3DWindow::clearCountdown() {
    Timer1.Enabled(false);
    // Passing the limit as the time left as well draws the bar full; state.timeLeft itself is not
    // changed.
    showTimeLeft(Picture5, Picture6, state.timeLimit, state.timeLimit);
}

void Board3DWindow::endProgram() {
    forms::End();
}

// Collects the menu ticks for the rules in one value. The mode falls back to Novaro when neither
// Hexaro nor Duaro is ticked.
board3d::CheckMarks Board3DWindow::checkMarks() {
    board3d::CheckMarks marks;
    marks.mode = game[2].Checked() ? GameMode::Hexaro : game[1].Checked() ? GameMode::Duaro : GameMode::Novaro;
    marks.onePlayer = ip[0].Checked();
    marks.noTimeLimit = sd[1].Checked();
    marks.sound = snd.Checked();
    marks.cumulativeScores = cuscore.Checked();
    marks.cheat = ch.Checked();
    return marks;
}

void Board3DWindow::paintLine(int line) {
    // Numbers outside the board's lines are passed over, so a caller may hand in 0 for no line.
    if (line < 1 || line > kLines)
        return;
    // Width and colour are copied from the state for the main and reverse views. The inverse view
    // is left out here and is painted by paintInverse.
    LN[line].BorderWidth(state.mainLines[line].width);
    LN[line].BorderColor(state.mainLines[line].colour);
    bN[line].BorderWidth(state.reverseLines[line].width);
    bN[line].BorderColor(state.reverseLines[line].colour);
}

void Board3DWindow::paintInverse(int line, Colour colour) {
    // One board line may be drawn as several segments in the inverse view, and they must change
    // together to look like one taken line.
    for (int segment : inverseSegmentsOf(line)) {
        aN[segment].BorderWidth(5);
        aN[segment].BorderColor(colour);
    }
}

void Board3DWindow::focus(board3d::Focus target) {
    switch (target) {
    case board3d::Focus::Away:
        Option1.SetFocus();
        break;
    case board3d::Focus::MoveEntry:
        // Only a shown box takes the focus; in a one-player game the step is passed over.
        if (Text1.Visible()) {
            // The text is set before the focus moves, so the box already holds the state's entry
            // when the player starts typing.
            Text1.Text(state.entryText);
            Text1.SetFocus();
        }
        break;
    case board3d::Focus::MoveCode:
        Text2.Text(state.lastCode);
        Text2.SetFocus();
        // The selection starts at the first character and covers the whole code, ready to be
        // copied.
        Text2.SelStart(0);
        Text2.SelLength(static_cast<int>(Text2.Text().size()));
        break;
    }
}

void Board3DWindow::enterIsDefault() {
    Command6.Default(true);
}

void Board3DWindow::copyToClipboard(const std::string& code) {
    forms::Clipboard::Clear();
    forms::Clipboard::SetText(code);
}

void Board3DWindow::closePanelsForClick() {
    Picture1.Visible(false);
    Picture3.Visible(false);
    // The cuscore mark is tested here and cleared afterwards; in the opposite order the window
    // would keep its panel width.
    if (cuscore.Checked() && Check1.Value() != forms::vbChecked && Check2.Value() != forms::vbChecked)
        normalSizeCentred();
    cuscore.Checked(false);
}

void Board3DWindow::hideScoresPanel() {
    // The cuscore mark stays set, which is how restoreScoresPanel knows whether the panel was
    // open.
    Picture1.Visible(false);
}

void Board3DWindow::restoreScoresPanel() {
    if (cuscore.Checked())
        Picture1.Visible(true);
}

void Board3DWindow::cumulativeScoresCommand() {
    // The totals are brought up to date before the toggle may open the panel that shows them.
    showState();
    cuscore_Click();
}

void Board3DWindow::boardReset() {
    Picture3.Visible(false);
    // The number of players is read before Show and written back after it, so the new game keeps
    // the player's choice.
    const bool twoPlayers = ip[1].Checked();
    Show();
    ip[1].Checked(twoPlayers);
    ip[0].Checked(!twoPlayers);
    for (int i = 0; i <= 2; ++i)
        game[i].Checked(i == static_cast<int>(state.gameMode));
    // paintLine copies the state of the main and reverse views, so the rules must have reset the
    // state first. The inverse view has its own thin width and layout colour put back here.
    for (int line = 1; line <= kLines; ++line) {
        paintLine(line);
        aN[line].BorderWidth(1);
        aN[line].BorderColor(board3d::layoutColour(line));
    }
    showState();
    Refresh();
}

void Board3DWindow::syncList(forms::ListBox& list, const std::vector<std::string>& lines) {
    // The lists only grow during a game and empty at its start; rebuild only when they shrank
    // or an earlier line changed.
    int have = list.ListCount();
    // The length is compared first, which keeps lines[have - 1] in range. With 3 rows shown and 5
    // lines given, a matching third row means that just the last two lines are added.
    if (have > static_cast<int>(lines.size()) || (have > 0 && list.List(have - 1) != lines[have - 1])) {
        list.Clear();
        have = 0;
    }
    for (std::size_t i = static_cast<std::size_t>(have); i < lines.size(); ++i)
        list.AddItem(lines[i]);
}

// Copies the state to the controls in one direction. Whatever stands in a control and not in the
// state is overwritten, so handlers save the entry box before calling this.
void Board3DWindow::showState() {
    const auto& s = state;
    Label5.Caption(std::to_string(s.blueScore));
    Label6.Caption(std::to_string(s.redScore));
    Label29.Caption(std::to_string(s.bluePoints));
    Label30.Caption(std::to_string(s.redPoints));
    Label4.Visible(s.blueTurnShown);
    Label3.Visible(s.redTurnShown);
    Label33.ForeColor(s.statusColour);
    Label33.Caption(s.statusText);
    Label34.Caption(std::to_string(s.movesLeft));
    Label8.Caption(s.fromLabel);
    Label10.Caption(s.toLabel);
    Label21.Caption(s.composedMove);
    Text2.Text(s.lastCode);
    Text1.Text(s.entryText);
    Text1.ForeColor(s.entryColour);
    // The menu bar is rebuilt when an item changes, so only a change is passed on.
    for (forms::Menu* menu : {&opt, &xq, &sdz})
        if (menu->Enabled() != s.menusEnabled)
            menu->Enabled(s.menusEnabled);
    // Both lists go through syncList, so rows already shown are not rebuilt on each of the
    // frequent calls.
    syncList(List1, s.movesList);
    syncList(List4, s.roundsList);
    Label7[5].Caption(std::to_string(s.blueTotal));
    Label7[6].Caption(std::to_string(s.redTotal));
}

} // namespace game::window3d
