// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The 3D board window: the board drawn in up to three views, the hot spots that take clicks, the
// typed-move controls of a two-player game, the score labels, the panels and the menu bar. The
// rules (game/board3d) change the game state; the window passes clicks and codes to them and shows
// the state on its controls through the effects they ask for.
#include "game/board3d/board_effects.h"
#include "game/board3d/board_state.h"
#include "game/board3d/rules.h"
#include "game/shared/random_source.h"
#include "game/window3d/pictures.h"

#include "platform/forms/forms.h"

#include <memory>

namespace game::window3d {

// Joins the board's controls, the game state and the rules in one window. Input arrives at the
// handlers and goes to rules_, which answers through the BoardEffects overrides: these draw lines,
// run the countdown, ask questions and move the focus. A pass can wait for the player inside an
// effect, and busy() tells whether one is still running. The controls are members built in
// declaration order, so a parent such as Picture5 or gameMenu has to stand above the children that
// take its address.
class Board3DWindow : public forms::Form, public board3d::BoardEffects {
public:
    Board3DWindow();

    // The board: LN(0)-LN(89) the main view, aN(1)-aN(90) the inverse view, bN(1)-bN(90) the
    // reverse view, Label22(0)-Label22(89) the hot spots over the main view.
    forms::ControlArray<forms::Line> LN{this};
    // A loop written for LN's indexes, 0 to 89, would miss aN(90) and ask for aN(0), which is not
    // one of its elements. The same holds for bN.
    forms::ControlArray<forms::Line> aN{this};
    forms::ControlArray<forms::Line> bN{this};
    // Declared with a parent but no entries, unlike Line1 below, so its elements have to be loaded
    // before anything indexes them.
    forms::ControlArray<forms::Line> Line4{this};
    forms::Line Line16{this, {6600, 1440, 6615, 1455}, {}};
    // The number in front of the coordinates is the element's index, not a count. The array starts
    // with Line1(5) alone, so a loop from 0 would ask for elements that are not there.
    forms::ControlArray<forms::Line> Line1{this, {{5, {8340, 6720, 0, 6720}, {.BorderColor = 0x808080}}}};

    // The sides' headings, turn marks and counts.
    forms::Label Label1{this, {120, 240, 855, 230}, {.Caption = " Player 1:", .BackColor = 0xFF0000, .ForeColor = 0xFFFFFF}};
    forms::Label Label4{this, {120, 480, 855, 255},
                        {.Caption = "Your turn", .BackColor = 0xE0E0E0, .ForeColor = 0xFF00FF, .BorderStyle = 1}};
    forms::Label Label5{this, {1080, 240, 615, 495}, {.Caption = "0", .BackColor = 0xE0E0E0, .ForeColor = 0xFF0000,
                                                       .BorderStyle = 1, .Alignment = forms::vbRightJustify,
                                                       .Font = {.Name = "MS Sans Serif", .Size = 18, .Bold = true}}};
    // Colours keep blue in the high byte and red in the low one, 0xBBGGRR. The 0x0000FF here is
    // red for player 2, and the 0xFF0000 behind player 1's heading is blue.
    forms::Label Label2{this, {6480, 120, 855, 225}, {.Caption = " Player 2:", .BackColor = 0x0000FF, .ForeColor = 0xFFFFFF}};
    // Starts hidden while Label4 starts shown, so the window opens with the turn mark on player 1.
    // The two have to be switched together, or both sides would seem to be on move.
    forms::Label Label3{this, {6480, 360, 855, 255},
                        {.Caption = "Your turn", .BackColor = 0xE0E0E0, .ForeColor = 0xFF00FF, .BorderStyle = 1,
                         .Alignment = forms::vbCenter, .Visible = false}};
    forms::Label Label6{this, {7440, 120, 615, 495}, {.Caption = "0", .BackColor = 0xE0E0E0, .ForeColor = 0x0000FF,
                                                       .BorderStyle = 1, .Alignment = forms::vbRightJustify,
                                                       .Font = {.Name = "MS Sans Serif", .Size = 18, .Bold = true}}};
    forms::Label Label36{this, {240, 5880, 1815, 255}, {.Caption = "Game = Novaro", .BackColor = 0xFF00FF, .ForeColor = 0xFF0000,
                                                         .BorderStyle = 1, .Alignment = forms::vbCenter}};
    forms::Label Label32{this, {120, 6240, 2055, 255},
                         {.Caption = "BLUE:", .BackColor = 0xE0E0E0, .ForeColor = 0x008000, .BorderStyle = 1}};
    // Lies inside Label32, which runs from 120 to 2175. Starting at 720 leaves the first 600 units
    // free for the "BLUE:" caption, and ending at 2145 keeps the border in view, so the two must
    // be moved together.
    forms::Label Label29{this, {720, 6255, 1425, 210}, {.Caption = "0", .BackColor = 0xE0E0E0, .ForeColor = 0xFF0000}};
    forms::Label Label31{this, {6240, 6240, 2100, 255},
                         {.Caption = "RED:", .BackColor = 0xE0E0E0, .ForeColor = forms::vbWindowText, .BorderStyle = 1}};
    // Placed in Label31 in the same way: 6765 to 8190 inside 6240 to 8340, clear of the "RED:"
    // caption.
    forms::Label Label30{this, {6765, 6255, 1425, 210}, {.Caption = "0", .BackColor = 0xE0E0E0, .ForeColor = 0x0040C0}};
    forms::Label Label33{this, {2520, 6240, 3495, 255}, {.Caption = "Click a line to start playing", .BackColor = 0xC0C0C0,
                                                          .ForeColor = 0xFF0000, .BorderStyle = 1, .Alignment = forms::vbCenter}};
    // The sudden-death time bar and its sliding cover.
    forms::PictureBox Picture5{this, {2440, 6200, 3690, 30},
                               {.BackColor = forms::vbWindowBackground, .Picture = timeBar(), .BorderStyle = 0, .AutoSize = true}};
    // Left is measured from the edge of its parent Picture5. The starting 34800 is far beyond the
    // bar's declared width of 3690, so nothing is covered at first. The cover's own width of 5295
    // is more than that 3690, so at Left 0 it would hide the whole declared width. AutoSize can
    // change the bar's real width, so calculations should ask the control for it.
    forms::PictureBox Picture6{&Picture5, {34800, 0, 5295, 255}, {.BackColor = 0, .ForeColor = 0, .BorderStyle = 0}};

    forms::CheckBox Check2{this, {6840, 5160, 1455, 495},
                           {.Caption = "Show reverse view", .BackColor = 0x808080, .ForeColor = 0xFFC0C0}};
    forms::CheckBox Check1{this, {6120, 5640, 2055, 495},
                           {.Caption = "Just 4 D fun of it - show inverse view", .BackColor = 0x808080, .ForeColor = 0xFFC0C0}};

    // The last clicked move's code, above the client area; the button that takes the focus, off it.
    forms::TextBox Text2{this, {2040, -600, 3135, 285}, {.Text = "Text2"}};
    // Moved out of sight by its Left of 20000 rather than by Visible, because a hidden control
    // cannot take the focus.
    forms::OptionButton Option1{this, {20000, 2710, 255, 255}, {.Caption = "Option1", .BackColor = forms::vbWindowBackground,
                                                                 .ForeColor = forms::vbWindowText}};
    // The end points of the last move, never shown.
    forms::ControlArray<forms::Label> Label7{this};
    forms::Label Label8{this, {3240, 120, 615, 255}, {.BackColor = 0xC0C0C0, .ForeColor = 0xFFFF00, .BackStyle = forms::vbTransparent, .Visible = false}};
    forms::Label Label9{this, {3960, 120, 375, 255}, {.Caption = "to..", .BackColor = 0xC0C0C0, .ForeColor = 0xFFFF00,
                                                       .BackStyle = forms::vbTransparent, .Visible = false}};
    forms::Label Label10{this, {4440, 120, 615, 255}, {.BackColor = 0xC0C0C0, .ForeColor = 0xFFFF00, .BackStyle = forms::vbTransparent, .Visible = false}};
    forms::Label Label21{this, {6720, 5250, 1575, 225}, {.BackColor = 0xC0C0C0, .ForeColor = 0xFFFF00,
                                                         .BackStyle = forms::vbTransparent, .Alignment = forms::vbCenter, .Visible = false}};
    forms::CommandButton Command1{this, {5520, 120, 735, 375}, {.Caption = "Clear", .Visible = false}};
    // The free-line counter, shown with Cheat.
    forms::Label Label35{this, {120, 880, 1095, 230}, {.Caption = "Moves left:", .BackColor = 0x00C000, .ForeColor = 0xFFFFFF,
                                                        .Alignment = forms::vbCenter, .Visible = false}};
    forms::Label Label34{this, {480, 1200, 225, 195}, {.Caption = "54", .BackColor = 0xC000C0, .ForeColor = 0xFFFFFF,
                                                        .Alignment = forms::vbRightJustify, .Visible = false}};

    // The typed-move controls of a two-player game.
    forms::CommandButton Command6{this, {120, 2160, 615, 375}, {.Caption = "Enter", .Visible = false}};
    forms::TextBox Text1{this, {60, 2640, 855, 285}, {.BackColor = 0xE0E0E0, .Visible = false}};
    // Width and height are 0 because AutoSize takes them from the caption.
    forms::Label Label38{this, {40, 3120, 0, 0}, {.Caption = "Example:", .BackColor = 0xC0C0C0, .ForeColor = 0xFFFF00,
                                                   .BackStyle = forms::vbTransparent, .AutoSize = true, .Visible = false}};
    // Shows the form of a typed move: six characters that read as two groups of three, mc3 and
    // mc2, with no space or sign between them.
    forms::Label Label39{this, {120, 3360, 0, 0}, {.Caption = "mc3mc2", .BackColor = 0xC0C0C0, .ForeColor = 0xFFFF00,
                                                    .BackStyle = forms::vbTransparent, .AutoSize = true, .Visible = false}};
    forms::CommandButton Command2{this, {120, 3600, 615, 2055},
                                  {.Caption = "Paste a move from  the clip board and enter",
                                   .Font = {.Name = "MS Sans Serif", .Size = 8.25}, .Visible = false}};
    forms::CommandButton Command3{this, {13800, 4680, 1575, 495},
                                  {.Caption = "Show which lines invert in place",
                                   .Font = {.Name = "MS Sans Serif", .Size = 8.25}, .Visible = false}};

    // The axis grid: Label11 to Label19 with their pointers Line46 to Line54. Label11 also
    // carries the countdown.
    forms::ControlArray<forms::Label> axisLabels{this};
    forms::ControlArray<forms::Line> axisLines{this};

    // The Moves (and High Scores) panel.
    forms::PictureBox Picture3{this, {8280, 120, 8085, 5055}, {.BackColor = 0xC0C0C0, .BorderStyle = 0, .Visible = false}};
    forms::ListBox List1{&Picture3, {1080, 840, 4455, 3960}, {.BackColor = 0xE0E0E0, .ForeColor = 0x000000}};
    // Shares its corner and width with List1 but is 1815 high against 3960, so with both visible
    // they would overlap. Whoever shows one has to think of the other's Visible flag.
    forms::ListBox List2{&Picture3, {1080, 840, 4455, 1815}, {.BackColor = 0xC0C0C0, .Visible = false}};
    forms::Label Label37{&Picture3, {1680, 120, 3090, 555}, {.Caption = "High Scores", .BackColor = 0xC0C0C0, .ForeColor = 0xC000C0,
                                                              .Alignment = forms::vbCenter,
                                                              .Font = {.Name = "MS Sans Serif", .Size = 24, .Bold = true}}};
    // The Cumulative scores panel.
    forms::PictureBox Picture1{this, {8280, 0, 12045, 5175},
                               {.BackColor = 0xC0C0C0, .AutoRedraw = true, .BorderStyle = 0, .Visible = false}};
    // Its parent Picture1 begins at 8280 across, as Picture3 does, and both panels reach down to
    // 5175. They take up the same ground, so opening one while the other is showing puts them on
    // top of each other.
    forms::ListBox List4{&Picture1, {720, 840, 4815, 2790},
                         {.BackColor = 0xE0E0E0, .ForeColor = 0x000000, .Font = {.Name = "MS Sans Serif", .Size = 8.25}}};
    forms::ControlArray<forms::Label> Label20{this};
    forms::ControlArray<forms::Label> Label23{this};

    // The hot spots, in front of everything drawn on the board.
    forms::ControlArray<forms::Label> Label22{this};

    // The interval is in milliseconds, so an enabled timer ticks about ten times a second and 20
    // seconds hold about 200 ticks. It starts disabled, so no tick arrives until some code turns
    // it on.
    forms::Timer Timer1{this, {.Interval = 100, .Enabled = false}};

    // The menu bar.
    forms::Menu gameMenu{this, {.Caption = "&Game"}};
    // The underscore is needed because new is a C++ keyword; the handler new_Click has no such
    // clash.
    forms::Menu new_{&gameMenu, {.Caption = "&New", .Shortcut = "F5"}};
    forms::Menu add{&gameMenu, {.Caption = "A&dd another game", .Visible = false}};
    forms::Menu gameSep1{&gameMenu, {.Caption = "-"}};
    forms::Menu quit{&gameMenu, {.Caption = "E&xit", .Shortcut = "F9"}};
    forms::Menu gameSep2{&gameMenu, {.Caption = "-"}};
    forms::Menu play{&gameMenu, {.Caption = "&Play anyone anywhere"}};
    forms::Menu gameSep3{&gameMenu, {.Caption = "-"}};
    forms::Menu ab{&gameMenu, {.Caption = "&About,,,", .Shortcut = "F2"}};
    forms::Menu opt{this, {.Caption = "Programs"}};
    // The index is what tells the entries apart in cbm_Click, so putting a new one in the middle
    // would renumber those after it. Entry 2 carries the tick at the start.
    forms::ControlArray<forms::Menu> cbm{&opt,
                                         {{0, {}, {.Caption = "2D Hexaro- Ruvazaze and Rozoveredo"}},
                                          {1, {}, {.Caption = "2D Hexaro- Beyond Rozoveredo"}},
                                          {2, {}, {.Caption = "3D Hexaro- Squared", .Checked = true}},
                                          {3, {}, {.Caption = "3D Hexaro- The Wall"}},
                                          {4, {}, {.Caption = "3D Hexaro- Zazove"}},
                                          {5, {}, {.Caption = "4D Hexaro- Basic"}}}};
    forms::Menu xq{this, {.Caption = "Games Menu"}};
    // The tick on entry 0 agrees with the "Game = Novaro" caption that Label36 starts with. A
    // change of the starting game has to be made in both places.
    forms::ControlArray<forms::Menu> game{&xq,
                                          {{0, {}, {.Caption = "&Novaro", .Checked = true}},
                                           {1, {}, {.Caption = "&Duaro"}},
                                           {2, {}, {.Caption = "&Hexaro"}}}};
    forms::Menu sdz{this, {.Caption = "Options"}};
    // Index 0 means one player and index 1 means two, so the index is one less than the number of
    // players. The tick on 0 fits the typed-move controls, which start hidden.
    forms::ControlArray<forms::Menu> ip{&sdz, {{0, {}, {.Caption = "&1 Player", .Checked = true}}, {1, {}, {.Caption = "&2 Player"}}}};
    forms::Menu optionsSep1{&sdz, {.Caption = "-"}};
    forms::Menu ch{&sdz, {.Caption = "C&heat"}};
    forms::Menu snd{&sdz, {.Caption = "&Sound", .Checked = true, .Visible = false}};
    forms::Menu optionsSep2{&sdz, {.Caption = "-"}};
    forms::Menu sdm{&sdz, {.Caption = "Sudden Death"}};
    // Indexes run from 1 to 10, with no element 0. Entry 1 sets no limit, and from 2 on a higher
    // index means less time: 2 is two minutes, 6 is the 20 seconds ticked at the start, and 10 is
    // four seconds. Code that turns an index into a limit depends on this order.
    forms::ControlArray<forms::Menu> sd{&sdm,
                                        {{1, {}, {.Caption = "No time limit"}},
                                         {2, {}, {.Caption = "2 minutes"}},
                                         {3, {}, {.Caption = "1 1/2 minutes"}},
                                         {4, {}, {.Caption = "1 minute"}},
                                         {5, {}, {.Caption = "30 seconds"}},
                                         {6, {}, {.Caption = "20 seconds", .Checked = true}},
                                         {7, {}, {.Caption = "15 seconds"}},
                                         {8, {}, {.Caption = "10 seconds"}},
                                         {9, {}, {.Caption = "6 seconds"}},
                                         {10, {}, {.Caption = "4 seconds"}}}};
    forms::Menu displayMenu{this, {.Caption = "&Display"}};
    forms::Menu grid{&displayMenu, {.Caption = "&Grid"}};
    forms::Menu mvs{&displayMenu, {.Caption = "&Moves"}};
    forms::Menu cuscore{&displayMenu, {.Caption = "Cumulative scores"}};
    // Hidden along with the High Scores entry below it, since a separator shown alone would end
    // the menu with a bare line. Show both or neither.
    forms::Menu xx{&displayMenu, {.Caption = "-", .Visible = false}};
    forms::Menu high{&displayMenu, {.Caption = "&High Scores", .Visible = false}};
    forms::Menu rulesMenu{this, {.Caption = "&Rules and Help"}};
    forms::Menu rulen{&rulesMenu, {.Caption = "&Rules and Help", .Shortcut = "F1"}};
    forms::Menu rulesSep{&rulesMenu, {.Caption = "-"}};
    forms::Menu abb{&rulesMenu, {.Caption = "About..."}};

    // The game: its state, owned by the window so that every load starts a fresh game.
    board3d::BoardState state;

    // Handlers.
    void Form_Load();
    // Cancel is an output as well as an input: setting it to anything but 0 keeps the window open.
    void Form_Unload(int& Cancel);
    void Label22_Click(int Index);
    void command6_Click();
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();
    void Check1_Click();
    void Check2_Click();
    void anpaint(int ant);
    void megamoves(int mvc, Colour lasc);
    void refreshboard();
    void new_Click();
    void game_Click(int Index);
    void ip_Click(int Index);
    void mvs_Click();
    void cuscore_Click();
    void flashunit();
    void restoreunit();
    void Timer1_Timer();
    void quit_Click();
    void play_Click();
    void ab_Click();
    void abb_Click();
    void add_Click();
    void cbm_Click(int Index);
    void ch_Click();
    void snd_Click();
    void sd_Click(int Index);
    void grid_Click();
    void high_Click();
    void rulen_Click();
    void labelhooks();
    // Takes a label and does nothing with it.
    void labelhook(forms::Label& label);

    // Effects the rules ask for.
    void repaintNow() override;
    // A pass that asks for a wait has not finished, so busy() stays true until the wait is over
    // and the pass ends.
    void pause(Millis length) override;
    void beep() override;
    void message(const std::string& text) override;
    // The reply is the return value, so the rules stop in the middle of a pass until the player
    // answers.
    Answer question(const std::string& text, const std::string& title) override;
    void startCountdown() override;
    void stopCountdown() override;
    void clearCountdown() override;
    void endProgram() override;
    // Hands the ticks to the rules as a value, so they can take the chosen views into account
    // without touching the check boxes.
    board3d::CheckMarks checkMarks() override;
    void paintLine(int line) override;
    // The caller names the colour here, while paintLine is given only the number of the line.
    void paintInverse(int line, Colour colour) override;
    // An overload of the flashunit() above with a different job: this one is called by the rules
    // and is told which lines to use. The span only points at the caller's numbers, so it must not
    // be kept after the call returns.
    void flashunit(std::span<const int> lines) override;
    void restoreunit(std::span<const int> lines) override;
    void focus(board3d::Focus target) override;
    void enterIsDefault() override;
    void copyToClipboard(const std::string& code) override;
    void closePanelsForClick() override;
    void hideScoresPanel() override;
    void restoreScoresPanel() override;
    void cumulativeScoresCommand() override;
    void boardReset() override;

    // True while a pass of the rules runs; nothing reaching the window then starts another.
    bool busy() const { return rules_.passRunning(); }

private:
    void layOutBoard();
    void layOutLabels();
    // Shows the game state on the labels, lists and typed-move box.
    void showState();
    // The lines come in as const, so text passes one way, from the game to the list box, and the
    // list is never the source.
    void syncList(forms::ListBox& list, const std::vector<std::string>& lines);
    void centre();
    void normalSizeCentred();
    void fillScreen();
    void entered(const std::string& text);

    // Has to stay above rules_, which is given it while being built.
    ProcessRandom random_;
    // Members are built in declaration order, so as the last one it finds state, random_ and every
    // control ready. It is also destroyed first, before anything it was given goes away. Moving it
    // up would hand it objects that do not exist yet.
    board3d::Rules rules_{state, *this, random_};
};

// Only a declaration: one source file has to define it, and other files reach the window through
// it.
extern forms::FormRef<Board3DWindow> board3dWindow;

} // namespace game::window3d
