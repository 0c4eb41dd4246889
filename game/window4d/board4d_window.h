// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The 4D board window: the tesseract drawn twice (the Normal and the Inverse view) in fixed lines
// under 51 invisible hot spots, the guide figures, the cube boxes, the rotation frames, the score
// and turn labels, the cumulative-scores panel and the menu bar. The rules (game/board4d) change
// the game state and the lines; the window hands them clicks and menu commands and shows the
// state on its labels through the effects they ask for.
#include "game/board4d/board_effects.h"
#include "game/board4d/board_state.h"
#include "game/board4d/lines.h"
#include "game/board4d/rules.h"
#include "game/shared/random_source.h"

#include "platform/forms/forms.h"

#include <array>
#include <string>

namespace game::window4d {

class Board4DWindow;

inline const std::string kAboutCaption = "Hexaro 2004 - 2D, 3D, 4D -- 4D Hexaro Basic";

// The strip of the sudden-death time bar.
forms::Picture timeBarPicture();

// The rules' line access on the window's Line controls; colours pass through raw.
class WindowLines final : public board4d::LineAccess {
public:
    explicit WindowLines(Board4DWindow& form) : form_(form) {}
    board4d::LineLook look(board4d::LineRef line) const override;
    void setVisible(board4d::LineRef line, bool visible) override;
    void setWidth(board4d::LineRef line, int width) override;
    void setStyle(board4d::LineRef line, board4d::LineStyle style) override;
    void setColour(board4d::LineRef line, Colour colour) override;

private:
    forms::Line& control(board4d::LineRef line) const;
    Board4DWindow& form_;
};

class Board4DWindow : public forms::Form, public board4d::BoardEffects {
public:
    Board4DWindow();

    // The Normal view (L1-L8) and the Inverse view (m1-m8), one array a cube view, lines 1-12.
    forms::ControlArray<forms::Line> L1{this}, L2{this}, L3{this}, L4{this}, L5{this}, L6{this}, L7{this}, L8{this};
    forms::ControlArray<forms::Line> m1{this}, m2{this}, m3{this}, m4{this}, m5{this}, m6{this}, m7{this}, m8{this};
    // The guide figures: two octahedron outlines and a rule (Line10), a triangle a cube in each
    // (a1-a8, b1-b8), two quadrilaterals (Line1, Line2).
    forms::ControlArray<forms::Line> Line10{this};
    forms::ControlArray<forms::Line> a1{this}, a2{this}, a3{this}, a4{this}, a5{this}, a6{this}, a7{this}, a8{this};
    forms::ControlArray<forms::Line> b1{this}, b2{this}, b3{this}, b4{this}, b5{this}, b6{this}, b7{this}, b8{this};
    forms::ControlArray<forms::Line> Line1{this}, Line2{this};
    // The edge markers, one a position, over the lines they mark.
    forms::ControlArray<forms::Line> pow{this}, slam{this};

    // The views' names.
    forms::ControlArray<forms::Label> Label8{this};

    // The sides: Blue is Player 1, Red Player 2 (its caption is hot spot 41).
    forms::Label Label9{this, {3840, 8640, 855, 255}, {.Caption = " Player 1:", .BackColor = 0xFF0000, .ForeColor = 0xFFFFFF}};
    forms::Label Label4{this, {3840, 8880, 855, 255}, {.Caption = "Your turn", .BackColor = 0xE0E0E0, .ForeColor = 0xFF00FF, .BorderStyle = 1, .Alignment = forms::vbCenter}};
    forms::Label Label5{this, {4800, 8640, 615, 495}, {.Caption = "0", .BackColor = 0xE0E0E0, .ForeColor = 0xFF0000, .BorderStyle = 1, .Alignment = forms::vbRightJustify, .Font = {.Name = "MS Sans Serif", .Size = 18, .Bold = true}}};
    forms::Label Label3{this, {3840, 9600, 855, 255}, {.Caption = "Your turn", .BackColor = 0xE0E0E0, .ForeColor = 0xFF00FF, .BorderStyle = 1, .Alignment = forms::vbCenter, .Visible = false}};
    forms::Label Label6{this, {4800, 9360, 615, 495}, {.Caption = "0", .BackColor = 0xE0E0E0, .ForeColor = 0x0000FF, .BorderStyle = 1, .Alignment = forms::vbRightJustify, .Font = {.Name = "MS Sans Serif", .Size = 18, .Bold = true}}};
    forms::Label Label33{this, {6000, 8430, 3840, 255}, {.Caption = "Click a line to start playing", .BackColor = 0xC0C0C0, .ForeColor = 0xFF0000, .BorderStyle = 1, .Alignment = forms::vbCenter}};
    forms::Label Label36{this, {9000, 9840, 1815, 255}, {.Caption = "Game = Novaro", .BackColor = 0xFF00FF, .ForeColor = 0xFF0000, .BorderStyle = 1, .Alignment = forms::vbCenter}};

    // The display boxes.
    forms::ControlArray<forms::CheckBox> Check1{this};
    forms::CheckBox Check2{this, {8760, 9360, 1455, 255}, {.Caption = "Show dots", .BackColor = 0x808080, .Value = forms::vbChecked, .Visible = false}};
    forms::CheckBox Check3{this, {360, 8420, 1575, 255}, {.Caption = "Show as dashes", .BackColor = 0x808080, .ForeColor = 0xFFFFFF, .Font = {.Name = "MS Sans Serif", .Size = 8.25}}};

    // The rotation frames: External (Frame1(0), Command1(0)-(7)) and Internal (Frame1(1), Command2(0)-(5)).
    forms::ControlArray<forms::Frame> Frame1{this, {{0, {2040, 8520, 1575, 1635}, {.Caption = "External", .BackColor = 0x808080, .ForeColor = 0xFFFFFF}},
                                                    {1, {360, 8760, 1455, 1425}, {.Caption = "Internal", .BackColor = 0x808080, .ForeColor = 0xFFFFFF}}}};
    forms::ControlArray<forms::CommandButton> Command1{this};
    forms::ControlArray<forms::CommandButton> Command2{this};
    forms::Label Label1{&Frame1[0], {120, 1380, 2055, 255}, {.Caption = "Within a 3D plane     In 4D", .ForeColor = 0xFFFFFF, .BackStyle = forms::vbTransparent}};

    // The sudden-death time bar and its sliding cover.
    forms::PictureBox Picture5{this, {2280, 8400, 3690, 30}, {.BackColor = forms::vbWindowBackground, .Picture = timeBarPicture(), .BorderStyle = 0, .AutoSize = true}};
    forms::PictureBox Picture6{&Picture5, {34800, 0, 5295, 255}, {.BackColor = 0, .ForeColor = 0, .BorderStyle = 0}};
    forms::Timer Timer1{this, {.Interval = 100, .Enabled = false}};

    // The cumulative-scores panel.
    forms::PictureBox Picture1{this, {9960, 120, 5100, 4560}, {.BackColor = 0xC0C0C0, .AutoRedraw = true, .BorderStyle = 0, .Visible = false}};
    forms::ListBox List4{&Picture1, {120, 840, 4815, 2790}, {.BackColor = 0xE0E0E0, .ForeColor = 0x000000, .Font = {.Name = "MS Sans Serif", .Size = 8.25}}};
    forms::ControlArray<forms::Label> Label7{this};
    forms::ControlArray<forms::Label> Label20{this};
    forms::ControlArray<forms::Label> Label23{this};

    // The hot spots Label2(0)-Label2(50), in front of the drawing; element 41 is the " Player 2:" caption.
    forms::ControlArray<forms::Label> Label2{this};

    // The menu bar.
    forms::Menu tmen{this, {.Caption = "&Game"}};
    forms::ControlArray<forms::Menu> gmen{&tmen, {{1, {}, {.Caption = "&New", .Shortcut = "F5"}}, {2, {}, {.Caption = "-"}}, {7, {}, {.Caption = "E&xit "}}}};
    forms::Menu lai{&tmen, {.Caption = "-"}};
    forms::Menu abb{&tmen, {.Caption = "About..."}};
    forms::Menu op{this, {.Caption = "&Programs"}};
    forms::ControlArray<forms::Menu> opme{&op, {{2, {}, {.Caption = "3D Hexaro- &Squared"}}, {5, {}, {.Caption = "4D Hexaro- Basic", .Checked = true}}}};
    forms::Menu opmz{this, {.Caption = "Levels"}};
    forms::ControlArray<forms::Menu> opmen{&opmz, {{7, {}, {.Caption = "Normal", .Checked = true}}, {8, {}, {.Caption = "1/2 Level"}}}};
    forms::Menu opmef{this, {.Caption = "Games Menu"}};
    forms::ControlArray<forms::Menu> game{&opmef, {{0, {}, {.Caption = "&Novaro", .Checked = true}}, {1, {}, {.Caption = "&Duaro"}}, {2, {}, {.Caption = "&Hexaro"}}}};
    forms::Menu gamz{this, {.Caption = "Options"}};
    forms::ControlArray<forms::Menu> ip{&gamz, {{0, {}, {.Caption = "&1 Player", .Checked = true}}, {1, {}, {.Caption = "&2 Player"}}}};
    forms::Menu szl{&gamz, {.Caption = "-"}};
    forms::Menu cht{&gamz, {.Caption = "Cheat"}};
    forms::Menu dsm{&gamz, {.Caption = "Sudden Death"}};
    forms::ControlArray<forms::Menu> sd{&dsm,
                                        {{1, {}, {.Caption = "No time limit"}},
                                         {2, {}, {.Caption = "2 minutes"}},
                                         {3, {}, {.Caption = "1 1/2 minutes"}},
                                         {4, {}, {.Caption = "1 minute"}},
                                         {5, {}, {.Caption = "30 seconds", .Checked = true}},
                                         {6, {}, {.Caption = "20 seconds"}},
                                         {7, {}, {.Caption = "15 seconds"}},
                                         {8, {}, {.Caption = "10 seconds"}},
                                         {9, {}, {.Caption = "6 seconds"}},
                                         {10, {}, {.Caption = "4 seconds"}}}};
    forms::Menu disfz{this, {.Caption = "&Display"}};
    forms::Menu gdr{&disfz, {.Caption = "&Minimize fatness of lines"}};
    forms::Menu showfour{&disfz, {.Caption = "Show it in 4D accurately (without seeing through it, other than normally)"}};
    forms::Menu cuscore{&disfz, {.Caption = "Cumulative scores"}};
    forms::Menu rul{this, {.Caption = "&Rules and Help"}};
    forms::Menu hlp{&rul, {.Caption = "&Rules and hints", .Shortcut = "F1"}};
    forms::Menu ksa{&rul, {.Caption = "-"}};
    forms::Menu abt{&rul, {.Caption = "About..."}};

    // The game, owned by the window: every load starts afresh.
    board4d::BoardState state;
    // The design colour of each cube view (1-8), recorded at load for the rotations.
    board4d::CubeColours cubeColours{};
    // The six turn counters of the two rotation frames; all start at home on every load.
    board4d::TurnCounters turnCounters;

    // Handlers and procedures.
    void Form_Load();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    // A release over the hot spots claims what lies topmost at that point, by the hot-spot table.
    void Label2_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void Label2_Click(int Index);
    void goclick(int position) override;
    void powrefresh() override;
    void powtofront();
    void filltables();
    void gmen_Click(int Index);
    void game_Click(int Index);
    void ip_Click(int Index);
    void cht_Click();
    void cuscore_Click();
    void Check1_Click(int Index);
    void Check2_Click();
    void Check3_Click();
    void backoff();
    void getfour();
    void losefour();
    void quecheat();
    // The rotations, the Levels items and the Display switches.
    void Command1_Click(int Index);
    void Command2_Click(int Index);
    void opmen_Click(int Index);
    void gdr_Click();
    void showfour_Click();
    // The countdown, Programs, Sudden Death, the rules page and About.
    void Timer1_Timer();
    void opme_Click(int Index);
    void sd_Click(int Index);
    void hlp_Click();
    void abb_Click();
    void abt_Click();

    // Effects the rules ask for.
    void repaintNow() override;
    void pause(Millis length) override;
    void flashPause(Millis length) override;
    void beep() override;
    void message(const std::string& text) override;
    Answer question(const std::string& text, const std::string& title) override;
    void startCountdown() override;
    void stopCountdown() override;
    void clearCountdown() override;
    void endProgram() override;
    board4d::CheckMarks checkMarks() override;
    void cumulativeScoresCommand() override;

    // True while a pass of the rules runs; clicks on the board and turns are then ignored.
    bool busy() const { return rules_.passRunning(); }
    // The window's lines as the rules see them.
    board4d::LineAccess& lines() { return lines_; }
    forms::ControlArray<forms::Line>& lineArray(board4d::LineArray array);

private:
    void layOutPictures();
    void layOutControls();
    // Shows the game state on the labels and the rounds list, and the menus' availability.
    void showState();
    void newGame();
    // A New chosen during a pass runs once the pass is over.
    void runDeferredNew();
    // A press of a rotation button of either frame, and the controls it leaves usable.
    void turnTesseract(board4d::RotationFrame frame, int Index);
    void setTurnControls(board4d::RotationFrame frame, int Index, board4d::TurnAvailability availability);

    WindowLines lines_{*this};
    ProcessRandom random_;
    board4d::Rules rules_{state, lines_, *this, random_};
    bool newPending_ = false;
    bool menusShownEnabled_ = true;
};

extern forms::FormRef<Board4DWindow> board4dWindow;

} // namespace game::window4d
