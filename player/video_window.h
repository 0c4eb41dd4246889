#pragma once
// The video window: one AVI or MPEG film under the alias "movie", shown in a child of Picture1
// and zoomed to fill it at the film's own proportions, with play, pause and resume, a replay
// from the start, a play range, looping, a playback speed, the position bar and the frame
// position in the caption. Once it shows it is the player's only window, and closing it ends
// the program.
#include "player/video_commands.h"

#include "platform/forms/forms.h"

#include <string>

namespace player {

inline constexpr const char* kZoomAdvice =
    "     This program is set to automatically resize the movie to fit in the window. There is no special "
    "zoom controls needed. Just change the window size to change the zoom level.";

class VideoWindow : public forms::Form {
public:
    VideoWindow();

    // The command layer, with the play range.
    Module1 module1;
    // The last position the poll read, in frames ("-1" when the query failed).
    std::string curFrame;
    bool paused = false;

    forms::PictureBox Picture1{this, {0, 0, 4410, 2910}, {.BackColor = 0xE0E0E0, .BorderStyle = 0}};
    forms::HScrollBar HScroll1{this, {0, 0, 4410, 105}, {.Min = 0, .Visible = false}};
    forms::HScrollBar HScroll2{
        this, {0, 0, 3495, 105}, {.Min = 1, .Max = 3000, .Value = 1000, .Visible = false}};
    forms::CommandButton Command1{this, {0, 120, 735, 255}, {.Caption = "Jump", .Visible = false}};
    forms::CommandButton Command2{this, {0, 120, 735, 255}, {.Caption = "Apply", .Visible = false}};
    forms::Timer Timer1{this, {.Interval = 100, .Enabled = false}};

    forms::Menu rusume{this, {.Caption = "Resume"}};
    forms::Menu puase{this, {.Caption = "Pause"}};
    forms::Menu mnuOptions{this, {.Caption = "Options"}};
    forms::ControlArray<forms::Menu> bag{&mnuOptions,
                                         {{1, {}, {.Caption = "Beginning", .Shortcut = "F2"}},
                                          {2, {}, {.Caption = "Stop", .Shortcut = "F3"}},
                                          {3, {}, {.Caption = "Play / freeze / resume", .Shortcut = "F4"}}}};
    forms::Menu optionsSep1{&mnuOptions, {.Caption = "-"}};
    forms::Menu ctlLoop{&mnuOptions, {.Caption = "Loop"}};
    forms::Menu optionsSep2{&mnuOptions, {.Caption = "-"}};
    forms::Menu mnStar{&mnuOptions, {.Caption = "Manually select the starting point"}};
    forms::Menu optionsSep3{&mnuOptions, {.Caption = "-"}};
    forms::Menu stptng{&mnuOptions, {.Caption = "Set current position as the starting point"}};
    forms::Menu septing{&mnuOptions, {.Caption = "Set current position as the ending point"}};
    forms::Menu optionsSep4{&mnuOptions, {.Caption = "-"}};
    forms::Menu shobar{&mnuOptions, {.Caption = "Show status bar"}};
    forms::Menu optionsSep5{&mnuOptions, {.Caption = "-"}};
    forms::Menu cspeed{&mnuOptions, {.Caption = "Change playback speed"}};
    forms::Menu optionsSep6{&mnuOptions, {.Caption = "-"}};
    forms::Menu ctlZoom{&mnuOptions, {.Caption = "Resize / zoom"}};
    forms::Menu optionsSep7{&mnuOptions, {.Caption = "-"}};
    forms::Menu exf{&mnuOptions, {.Caption = "Exit video", .Shortcut = "F6"}};
    forms::Menu mnuHelp{this, {.Caption = "&Help"}};
    forms::Menu hlpz{&mnuHelp, {.Caption = "Help for the Melvox Player", .Shortcut = "F1"}};
    forms::Menu helpSep1{&mnuHelp, {.Caption = "-"}};
    forms::Menu abtz{&mnuHelp, {.Caption = "About..."}};

    // The window's procedures.
    void OpenVideo(const std::string& file);
    void CloseVideo();
    void PlayVideo();
    void PauseVideo() { (void)module1.PauseMedia(kAlias); }
    void ResumeVideo() { (void)module1.ResumeMedia(kAlias); }
    void StopVideo() { (void)module1.StopMedia(kAlias); }
    void ResizeVideo(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    void SetSpeed(const std::string& alias, int speed);
    void HoldVideo();
    void RestartVideo();
    // Whether the last film opened; one that did not leaves the window nothing to show.
    bool filmOpen() const { return filmOpen_; }

    void rusume_Click();
    void puase_Click();
    void bag_Click(int Index);
    void ctlLoop_Click() { ctlLoop.Checked(!ctlLoop.Checked()); }
    void mnStar_Click();
    void stptng_Click();
    void septing_Click();
    void shobar_Click();
    void cspeed_Click();
    void ctlZoom_Click();
    void exf_Click();
    void hlpz_Click();
    void abtz_Click();
    void command1_Click();
    void Command2_Click();
    void HScroll1_Scroll();
    void timer1_Timer();

    static constexpr const char* kAlias = "movie";

private:
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    // The title: the film's name, then a position, so that the task bar tells the window apart
    // while the position changes.
    void showPosition(const std::string& position);
    // The end of a film's open: its size and length taken, and a play asked meanwhile started.
    void filmReady();
    bool filmStillOpening();
    // "Success" for a film that is read and open, else why it could not be opened.
    std::string filmReadAnswer();
    // The film did not open: the window hides behind a message that says why.
    void tellNotOpened(const std::string& why);
    // Asked by the poll while the film opens; true once it is open and ready.
    bool finishOpening();
    std::string filmFile_; // the film as it was opened
    std::string filmName_; // the film's file name, without its folder
    bool filmOpen_ = false;
    bool opening_ = false;      // opened, and still reading the film
    bool playWhenOpen_ = false; // a play asked while it opened
    // The open film's natural size in pixels; 0 or less while it is not known.
    std::int32_t filmWidth_ = 0, filmHeight_ = 0;
    // The start point the position bar's thumb stands for: the frame before it, never below 0.
    std::int32_t startFromBar() const;
};

extern forms::FormRef<VideoWindow> videoWindow;

} // namespace player
