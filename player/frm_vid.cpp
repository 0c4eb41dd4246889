/*
 * Plays one film in a resizable window through MCI, with menus for pausing, looping, speed and
 * start and end points. openVideoWindow leaves the path in form1->videoFile, and loading the form
 * opens and plays it by way of RestartVideo. OpenVideo, CloseVideo and PlayVideo wrap module1's
 * calls for the one alias kAlias, and Form_Resize fits the film to the picture box. While a film
 * is open, Timer1 copies its position to the scroll bar and caption and starts it again when
 * looping is ticked. Closing the window ends the whole player.
 */
#include "player/frm_vid.h"

#include "player/about_box.h"
#include "player/end_player.h"
#include "player/film_place.h"
#include "player/form1.h"
#include "player/form3.h"

#include "platform/forms/window_handle.h"
#include "platform/media/mci.h"
#include "platform/system/ascii_case.h"
#include "platform/system/shell.h"

#include <algorithm>

namespace player {

forms::FormRef<FrmVid> frmVid;

namespace {

// The drivers system.ini names for the two film types; other programs read them.
constexpr struct {
    const char* key;
    const char* driver;
} kMciDrivers[] = {{"MPEGVideo", "mciqtz.drv"}, {"avivideo", "mciavi.drv"}};

constexpr int kTwipsPerPixel = 15;
// Upper limit for a window size in twips. At 15 twips a pixel, 2184 pixels give 32760 and fit,
// while 2185 give 32775 and do not.
constexpr int kLargest16Bit = 32767;

} // namespace

// The path is stored before frmVid is touched, because loading the form runs RestartVideo, which
// reads it from form1. The result tells whether the window is on screen.
bool openVideoWindow(const std::string& videoFile) {
    form1->videoFile = videoFile;
    FrmVid& window = *frmVid;
    window.Caption(videoFile);
    return window.Visible();
}

FrmVid::FrmVid()
    : Form({.Caption = "Video",
            .Width = 4410,
            .Height = 3705,
            .BorderStyle = forms::vbSizable,
            .BackColor = 0xE0E0E0}) {
    // Lets module1 set the upper end of the scroll bar without knowing this form. The lambda
    // captures this, so it may be called only while the form exists.
    module1.positionBarMax = [this](int max) { HScroll1.Max(max); };
    on(Load, &FrmVid::Form_Load);
    on(Resize, &FrmVid::Form_Resize);
    on(QueryUnload, &FrmVid::Form_QueryUnload);
    on(rusume.Click, &FrmVid::rusume_Click);
    on(puase.Click, &FrmVid::puase_Click);
    on(bag, &forms::Menu::Click, &FrmVid::bag_Click);
    on(ctlLoop.Click, &FrmVid::ctlLoop_Click);
    on(mnStar.Click, &FrmVid::mnStar_Click);
    on(stptng.Click, &FrmVid::stptng_Click);
    on(septing.Click, &FrmVid::septing_Click);
    on(shobar.Click, &FrmVid::shobar_Click);
    on(cspeed.Click, &FrmVid::cspeed_Click);
    on(ctlZoom.Click, &FrmVid::ctlZoom_Click);
    on(exf.Click, &FrmVid::exf_Click);
    on(hlpz.Click, &FrmVid::hlpz_Click);
    on(abtz.Click, &FrmVid::abtz_Click);
    on(Command1.Click, &FrmVid::command1_Click);
    on(Command2.Click, &FrmVid::Command2_Click);
    on(HScroll1.Scroll, &FrmVid::HScroll1_Scroll);
    on(Timer1.Tick, &FrmVid::timer1_Timer);
}

// Checks the driver entries before any film is opened, and writes an entry only if it differs from
// the table. The window is shown before RestartVideo, so the film starts in a visible picture box.
void FrmVid::Form_Load() {
    for (const auto& entry : kMciDrivers)
        if (Module1::ReadMciEntry(entry.key) != entry.driver) Module1::WriteMciEntry(entry.key, entry.driver);
    Move(1500, 100);
    Show();
    module1.startPoint = 1;
    RestartVideo();
}

// Opens the film inside Picture1, sizes the window to it and starts the timer. On failure it
// returns before the timer is enabled and with the film size at zero.
void FrmVid::OpenVideo(const std::string& file) {
    // For "C:\films\a.avi" this keeps "a.avi". Without a backslash find_last_of gives npos, and
    // npos + 1 wraps to 0, so the whole name is kept.
    filmName_ = file.substr(file.find_last_of('\\') + 1);
    // Cleared first so that a failed open does not leave the previous film's size for Form_Resize
    // to use.
    filmWidth_ = filmHeight_ = 0;
    // The length test comes first because size() - 4 would wrap round on a shorter name and make
    // substr throw. ".AVI" counts too, since the ending is lowered before comparing.
    const bool avi = file.size() >= 4 && sys::lowerAscii(file.substr(file.size() - 4)) == ".avi";
    const std::string answer =
        module1.OpenMedia(Picture1.hWnd(), kAlias, file, avi ? "AviVideo" : "MPEGVideo");
    if (answer != "Success") {
        // The window stays, so the user sees which film failed and why before closing it.
        forms::MsgBox("The video " + file + " could not be opened: " + answer, forms::vbOKOnly);
        return;
    }
    // The window takes the film's natural size, at 15 twips a pixel; a size a 16-bit number
    // cannot hold is skipped. The form's height is its inside, below the menu bar, so the film
    // needs nothing added to fill it.
    const std::optional<std::int32_t> cx = module1.GetDestSize(kAlias, "cx");
    filmWidth_ = cx.value_or(0);
    // A width of 640 gives 9600 twips and is applied; 3000 would give 45000, so the window keeps
    // its width. filmWidth_ holds the real width either way, for the placement in Form_Resize.
    if (cx && *cx >= 0 && *cx * kTwipsPerPixel <= kLargest16Bit) Width(*cx * kTwipsPerPixel);
    const std::optional<std::int32_t> cy = module1.GetDestSize(kAlias, "cy");
    filmHeight_ = cy.value_or(0);
    if (cy && *cy >= 0 && *cy * kTwipsPerPixel <= kLargest16Bit) Height(*cy * kTwipsPerPixel);
    (void)module1.GetLengthFrames(kAlias);
    Timer1.Enabled(true);
    // The end point starts as the full length; septing_Click can move it later.
    module1.endPoint = module1.GetLengthFrames(kAlias);
}

// If module1 answers anything but "Success", the timer and curFrame stay as they were.
void FrmVid::CloseVideo() {
    if (module1.CloseMedia(kAlias) != "Success") return;
    Timer1.Enabled(false);
    curFrame = "0";
}

// Places the film before it starts. DoEvents runs waiting events first, so other handlers of this
// form may run before PlayMedia is called.
void FrmVid::PlayVideo() {
    Form_Resize();
    forms::DoEvents();
    (void)module1.PlayMedia(kAlias, "0", "0");
}

void FrmVid::Form_Resize() {
    // The picture box fills the window; the film keeps its own proportions inside it, so a
    // window drawn to another shape zooms the film and leaves even bands beside it.
    Picture1.Width(static_cast<int>(ScaleWidth()));
    Picture1.Height(static_cast<int>(ScaleHeight()));
    HScroll1.Width(Picture1.Width());
    forms::WindowRect area;
    // The rectangle is in screen coordinates, so its edges are subtracted to get the box's size in
    // pixels. If it cannot be read, the film is placed with zeros.
    if (!forms::GetWindowRect(Picture1.hWnd(), area)) {
        ResizeVideo(0, 0, 0, 0);
        return;
    }
    const FilmPlace place =
        placeFilm(area.Right - area.Left, area.Bottom - area.Top, filmWidth_, filmHeight_);
    ResizeVideo(place.left, place.top, place.width, place.height);
}

void FrmVid::ResizeVideo(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    (void)module1.PutWindow(Picture1.hWnd(), kAlias, left, top, width, height);
}

// The alias argument is ignored; the command goes to kAlias whatever is passed.
void FrmVid::SetSpeed(const std::string& /*alias*/, int speed) {
    (void)media::mciExecute("SET " + std::string(kAlias) + " SPEED " + std::to_string(speed));
}

// Pauses and records it in paused, the flag that rusume_Click and item 3 of bag_Click test.
void FrmVid::HoldVideo() {
    PauseVideo();
    paused = true;
}

void FrmVid::RestartVideo() {
    CloseVideo();
    OpenVideo(form1->videoFile);
    PlayVideo();
}

void FrmVid::rusume_Click() {
    if (!paused) return;
    ResumeVideo();
    paused = false;
}

void FrmVid::puase_Click() { HoldVideo(); }

// Item 1 closes the film and plays it afresh from form1->videoFile, item 2 holds it, and item 3
// switches between holding and resuming according to paused.
void FrmVid::bag_Click(int Index) {
    switch (Index) {
    case 1:
        StopVideo();
        CloseVideo();
        OpenVideo(form1->videoFile);
        PlayVideo();
        break;
    case 2: HoldVideo(); break;
    case 3:
        if (paused)
            rusume_Click();
        else
            HoldVideo();
        break;
    }
}

// Begins choosing a start point; command1_Click finishes it. The timer is stopped because its
// ticks would move the bar back to the film's position while the user drags it.
void FrmVid::mnStar_Click() {
    HoldVideo();
    Command1.Visible(true);
    HScroll1.Visible(true);
    Timer1.Enabled(false);
}

// One less than the bar's value, but not below zero: 120 gives 119, and 0 gives 0.
std::int32_t FrmVid::startFromBar() const { return std::max(0, HScroll1.Value() - 1); }

void FrmVid::stptng_Click() { module1.startPoint = startFromBar(); }

void FrmVid::septing_Click() {
    HoldVideo();
    module1.endPoint = HScroll1.Value();
    StopVideo();
    PlayVideo();
}

// The check mark is the lasting record of the user's choice: command1_Click reads it to decide
// whether the bar stays visible.
void FrmVid::shobar_Click() {
    shobar.Checked(!shobar.Checked());
    HScroll1.Visible(shobar.Checked());
}

// Calls PauseVideo rather than HoldVideo, so paused is not set: this pause belongs to the speed
// choice and Command2_Click ends it.
void FrmVid::cspeed_Click() {
    PauseVideo();
    HScroll2.Visible(true);
    Command2.Visible(true);
}

void FrmVid::ctlZoom_Click() { forms::MsgBox(kZoomAdvice, forms::vbOKOnly); }

void FrmVid::exf_Click() { forms::Unload(*this); }

void FrmVid::hlpz_Click() {
    const std::string page = form1->appDir + "\\krvx.hlp";
    // A result of 0 is taken to mean the help program did not start.
    if (sys::startWithArguments("winhlp32", {page}) == 0)
        forms::MsgBox("The help page " + page + " could not be opened.", forms::vbOKOnly);
}

void FrmVid::abtz_Click() { showAboutBox(true); }

// Takes the start point from the bar, puts the bar back as its menu item says and turns the timer
// on again before replaying through bag_Click.
void FrmVid::command1_Click() {
    Command1.Visible(false);
    module1.startPoint = startFromBar();
    HScroll1.Visible(shobar.Checked());
    Timer1.Enabled(true);
    bag_Click(1);
}

void FrmVid::Command2_Click() {
    SetSpeed(kAlias, HScroll2.Value());
    HScroll2.Visible(false);
    Command2.Visible(false);
    ResumeVideo();
}

void FrmVid::showPosition(const std::string& position) { Caption(filmName_ + "  " + position); }

void FrmVid::HScroll1_Scroll() { showPosition(std::to_string(HScroll1.Value())); }

// Shows the current frame, then handles looping. At the film's end it plays again only if ctlLoop
// is ticked. Otherwise it compares the frame with endPoint: with endPoint 250 and curFrame "250",
// a ticked ctlLoop starts the film again.
void FrmVid::timer1_Timer() {
    (void)module1.GetLengthFrames(kAlias);
    curFrame = std::to_string(module1.GetPosition(kAlias));
    const int position = std::stoi(curFrame);
    // A position outside the bar's range is not given to the bar, though the caption still shows
    // it.
    if (position >= HScroll1.Min() && position <= HScroll1.Max()) HScroll1.Value(position);
    showPosition(curFrame + "/" + std::to_string(HScroll1.Max()));
    std::int32_t length = 0;
    if (module1.IsAtEnd(kAlias, length)) {
        if (ctlLoop.Checked()) (void)module1.PlayMedia(kAlias, "0", "0");
        return;
    }
    if (std::to_string(module1.endPoint) == curFrame && ctlLoop.Checked())
        (void)module1.PlayMedia(kAlias, "0", "0");
}

// The timer stops first, so no tick asks for the position of a film that CloseAll has closed.
void FrmVid::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {
    Timer1.Enabled(false);
    (void)module1.CloseAll();
    endPlayer();
}

} // namespace player
