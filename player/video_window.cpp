#include "player/video_window.h"

#include "player/about_box.h"
#include "player/end_player.h"
#include "player/film_place.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"

#include "platform/forms/window_handle.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "platform/system/ascii_case.h"
#include "platform/system/shell.h"

#include <algorithm>

namespace player {

forms::FormRef<VideoWindow> videoWindow;

namespace {

// The drivers system.ini names for the two film types; other programs read them.
constexpr struct {
    const char* key;
    const char* driver;
} kMciDrivers[] = {{"MPEGVideo", "mciqtz.drv"}, {"avivideo", "mciavi.drv"}};

constexpr int kTwipsPerPixel = 15;
constexpr int kLargest16Bit = 32767;

// The faults of a film's sound, which stop the film and are told on its caption.
bool isSoundFault(unsigned error) {
    using media::MciError;
    return error == unsigned(MciError::SoundLost) || error == unsigned(MciError::ServerRefused) ||
           error == unsigned(MciError::NoSoundOutput) || error == unsigned(MciError::FileCut);
}

} // namespace

bool openVideoWindow(const std::string& videoFile) {
    playerWindow->videoFile = videoFile;
    VideoWindow& window = *videoWindow;
    window.Caption(videoFile);
    // A film that did not open (told in a message) leaves no empty window behind.
    if (!window.filmOpen()) {
        forms::Unload(window);
        return false;
    }
    return window.Visible();
}

VideoWindow::VideoWindow()
    : Form({.Caption = "Video",
            .Width = 4410,
            .Height = 3705,
            .BorderStyle = forms::vbSizable,
            .BackColor = 0xE0E0E0}) {
    module1.positionBarMax = [this](int max) { HScroll1.Max(max); };
    on(Load, &VideoWindow::Form_Load);
    on(Resize, &VideoWindow::Form_Resize);
    on(QueryUnload, &VideoWindow::Form_QueryUnload);
    on(rusume.Click, &VideoWindow::rusume_Click);
    on(puase.Click, &VideoWindow::puase_Click);
    on(bag, &forms::Menu::Click, &VideoWindow::bag_Click);
    on(ctlLoop.Click, &VideoWindow::ctlLoop_Click);
    on(mnStar.Click, &VideoWindow::mnStar_Click);
    on(stptng.Click, &VideoWindow::stptng_Click);
    on(septing.Click, &VideoWindow::septing_Click);
    on(shobar.Click, &VideoWindow::shobar_Click);
    on(cspeed.Click, &VideoWindow::cspeed_Click);
    on(ctlZoom.Click, &VideoWindow::ctlZoom_Click);
    on(exf.Click, &VideoWindow::exf_Click);
    on(hlpz.Click, &VideoWindow::hlpz_Click);
    on(abtz.Click, &VideoWindow::abtz_Click);
    on(Command1.Click, &VideoWindow::command1_Click);
    on(Command2.Click, &VideoWindow::Command2_Click);
    on(HScroll1.Scroll, &VideoWindow::HScroll1_Scroll);
    on(Timer1.Tick, &VideoWindow::timer1_Timer);
}

void VideoWindow::Form_Load() {
    for (const auto& entry : kMciDrivers)
        if (Module1::ReadMciEntry(entry.key) != entry.driver) Module1::WriteMciEntry(entry.key, entry.driver);
    Move(1500, 100);
    Show();
    module1.startPoint = 1;
    RestartVideo();
}

void VideoWindow::OpenVideo(const std::string& file) {
    filmFile_ = file;
    filmName_ = file.substr(file.find_last_of('\\') + 1);
    filmWidth_ = filmHeight_ = 0;
    opening_ = playWhenOpen_ = false;
    const bool avi = file.size() >= 4 && sys::lowerAscii(file.substr(file.size() - 4)) == ".avi";
    std::string answer = module1.OpenMedia(Picture1.hWnd(), kAlias, file, avi ? "AviVideo" : "MPEGVideo");
    // A long film is read while the window goes on; the poll finishes the open. One read at once
    // may have turned out not to open.
    opening_ = answer == "Success" && filmStillOpening();
    if (answer == "Success" && !opening_) answer = filmReadAnswer();
    filmOpen_ = answer == "Success";
    if (!filmOpen_) {
        tellNotOpened(answer);
        return;
    }
    if (opening_) {
        Timer1.Enabled(true);
        return;
    }
    filmReady();
}

std::string VideoWindow::filmReadAnswer() {
    // A film that turned out not to open (no film, no picture, no sound server) answers every
    // query with why; it is closed at once, as a film that fails its open command is not kept.
    const media::MciAnswer length = media::mciSend("status " + std::string(kAlias) + " length");
    if (length.error == 0) return "Success";
    (void)module1.CloseMedia(kAlias);
    return media::errorText(length.error);
}

bool VideoWindow::filmStillOpening() {
    // A film being read is "not ready" and has no length yet; one that is read may still be
    // "not ready" while its sound's server has not answered, and then it knows its length.
    const std::string alias = kAlias;
    if (media::mciSend("status " + alias + " mode").reply != "not ready") return false;
    const media::MciAnswer length = media::mciSend("status " + alias + " length");
    return length.error == 0 && length.reply == "0";
}

void VideoWindow::filmReady() {
    // The window takes the film's natural size, at 15 twips a pixel; a size a 16-bit number
    // cannot hold is skipped. The form's height is its inside, below the menu bar, so the film
    // needs nothing added to fill it.
    const std::optional<std::int32_t> cx = module1.GetDestSize(kAlias, "cx");
    filmWidth_ = cx.value_or(0);
    if (cx && *cx >= 0 && *cx * kTwipsPerPixel <= kLargest16Bit) Width(*cx * kTwipsPerPixel);
    const std::optional<std::int32_t> cy = module1.GetDestSize(kAlias, "cy");
    filmHeight_ = cy.value_or(0);
    if (cy && *cy >= 0 && *cy * kTwipsPerPixel <= kLargest16Bit) Height(*cy * kTwipsPerPixel);
    (void)module1.GetLengthFrames(kAlias);
    Timer1.Enabled(true);
    module1.endPoint = module1.GetLengthFrames(kAlias);
}

void VideoWindow::tellNotOpened(const std::string& why) {
    // No empty window stands behind the message.
    Hide();
    forms::MsgBox("The video " + filmFile_ + " could not be opened: " + why, forms::vbOKOnly);
}

bool VideoWindow::finishOpening() {
    if (filmStillOpening()) {
        Caption("Opening " + filmName_ + "...");
        return false;
    }
    opening_ = false;
    if (const std::string answer = filmReadAnswer(); answer != "Success") {
        filmOpen_ = playWhenOpen_ = false;
        Timer1.Enabled(false);
        tellNotOpened(answer);
        // The player's window, hidden behind the film, comes back, and this window closes alone.
        if (playerWindow.isLoaded() && !playerWindow->Visible()) playerWindow->Show();
        forms::Unload(*this);
        return false;
    }
    filmReady();
    if (std::exchange(playWhenOpen_, false))
        PlayVideo();
    else
        Form_Resize();
    return true;
}

void VideoWindow::CloseVideo() {
    if (module1.CloseMedia(kAlias) != "Success") return;
    Timer1.Enabled(false);
    curFrame = "0";
}

void VideoWindow::PlayVideo() {
    // A film still opening plays once it is open.
    if (opening_) {
        playWhenOpen_ = true;
        return;
    }
    Form_Resize();
    forms::DoEvents();
    (void)module1.PlayMedia(kAlias, "0", "0");
}

void VideoWindow::Form_Resize() {
    // The picture box fills the window; the film keeps its own proportions inside it, so a
    // window drawn to another shape zooms the film and leaves even bands beside it.
    Picture1.Width(static_cast<int>(ScaleWidth()));
    Picture1.Height(static_cast<int>(ScaleHeight()));
    HScroll1.Width(Picture1.Width());
    forms::WindowRect area;
    if (!forms::GetWindowRect(Picture1.hWnd(), area)) {
        ResizeVideo(0, 0, 0, 0);
        return;
    }
    const FilmPlace place =
        placeFilm(area.Right - area.Left, area.Bottom - area.Top, filmWidth_, filmHeight_);
    ResizeVideo(place.left, place.top, place.width, place.height);
}

void VideoWindow::ResizeVideo(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    (void)module1.PutWindow(Picture1.hWnd(), kAlias, left, top, width, height);
}

void VideoWindow::SetSpeed(const std::string& /*alias*/, int speed) {
    (void)media::mciExecute("SET " + std::string(kAlias) + " SPEED " + std::to_string(speed));
}

void VideoWindow::HoldVideo() {
    PauseVideo();
    paused = true;
}

void VideoWindow::RestartVideo() {
    CloseVideo();
    OpenVideo(playerWindow->videoFile);
    PlayVideo();
}

void VideoWindow::rusume_Click() {
    if (!paused) return;
    ResumeVideo();
    paused = false;
}

void VideoWindow::puase_Click() { HoldVideo(); }

void VideoWindow::bag_Click(int Index) {
    switch (Index) {
    case 1:
        StopVideo();
        CloseVideo();
        OpenVideo(playerWindow->videoFile);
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

void VideoWindow::mnStar_Click() {
    HoldVideo();
    Command1.Visible(true);
    HScroll1.Visible(true);
    Timer1.Enabled(false);
}

std::int32_t VideoWindow::startFromBar() const { return std::max(0, HScroll1.Value() - 1); }

void VideoWindow::stptng_Click() { module1.startPoint = startFromBar(); }

void VideoWindow::septing_Click() {
    HoldVideo();
    module1.endPoint = HScroll1.Value();
    StopVideo();
    PlayVideo();
}

void VideoWindow::shobar_Click() {
    shobar.Checked(!shobar.Checked());
    HScroll1.Visible(shobar.Checked());
}

void VideoWindow::cspeed_Click() {
    PauseVideo();
    HScroll2.Visible(true);
    Command2.Visible(true);
}

void VideoWindow::ctlZoom_Click() { forms::MsgBox(kZoomAdvice, forms::vbOKOnly); }

void VideoWindow::exf_Click() { forms::Unload(*this); }

void VideoWindow::hlpz_Click() {
    const std::string page = playerWindow->appDir + "\\krvx.hlp";
    if (sys::startWithArguments("winhlp32", {page}) == 0)
        forms::MsgBox("The help page " + page + " could not be opened.", forms::vbOKOnly);
}

void VideoWindow::abtz_Click() { showAboutBox(true); }

void VideoWindow::command1_Click() {
    Command1.Visible(false);
    module1.startPoint = startFromBar();
    HScroll1.Visible(shobar.Checked());
    Timer1.Enabled(true);
    bag_Click(1);
}

void VideoWindow::Command2_Click() {
    SetSpeed(kAlias, HScroll2.Value());
    HScroll2.Visible(false);
    Command2.Visible(false);
    ResumeVideo();
}

void VideoWindow::showPosition(const std::string& position) { Caption(filmName_ + "  " + position); }

void VideoWindow::HScroll1_Scroll() { showPosition(std::to_string(HScroll1.Value())); }

void VideoWindow::timer1_Timer() {
    if (opening_ && !finishOpening()) return;
    (void)module1.GetLengthFrames(kAlias);
    // A film whose sound was lost (its server went away or refused it) stops and says why on its
    // caption; its play button starts it again, heard once a server answers.
    const media::MciAnswer at = media::mciSend("status " + std::string(kAlias) + " position");
    if (isSoundFault(at.error)) {
        Timer1.Enabled(false);
        Caption(filmName_ + ": " + media::errorText(at.error));
        return;
    }
    curFrame = std::to_string(module1.GetPosition(kAlias));
    const int position = std::stoi(curFrame);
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

void VideoWindow::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {
    Timer1.Enabled(false);
    // A film that failed to open closes alone while the player's window is still up; a film
    // that was the player's only window ends the player with it.
    if (!filmOpen_ && playerWindow.isLoaded() && playerWindow->Visible()) {
        (void)module1.CloseMedia(kAlias);
        return;
    }
    (void)module1.CloseAll();
    endPlayer();
}

} // namespace player
