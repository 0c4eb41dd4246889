// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "player/player_window.h"

#include "common/settings_not_saved.h"
#include "common/screen_pace.h"
#include "common/end_watch.h"
#include "common/text_to_fit.h"
#include "platform/forms/font.h"
#include "platform/forms/units.h"
#include "player/end_player.h"

#include "player/artwork.h"
#include "player/menu_holder.h"
#include "player/playlist_editor.h"
#include "player/playlist_file.h"
#include "player/song_types.h"

#include "platform/forms/menu_keys.h"
#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"

#include <algorithm>

namespace player {

namespace {

// The text lives in a function-local static, so it is built on first use, whoever asks first. It
// has to be set before the window loads: Form_Load copies it and upset() reads it again while the
// settings are applied.
std::string& commandLineText() {
    static std::string text;
    return text;
}

// Label90 draws with this font and failureTitleToFit measures with it; the two must stay the same
// or a cut title would no longer fit its line.
const forms::Font kTitleFont{.Name = "Lucida Sans Unicode", .Size = 8.25};
constexpr int kTitleMarginPixels = 2; // the label's text starts a pixel in
// Colours hold blue in the high byte and red in the low one, as the red bar's 255 shows. kBack is
// therefore red 255, green 192, blue 128, and kMenuBack is a pure blue of 192.
constexpr forms::Colour kBack = 0x0080C0FF;
constexpr forms::Colour kMenuText = 0x00C0C0C0;
constexpr forms::Colour kMenuBack = 0x00C00000;

} // namespace

void setCommandLine(const std::string& commandLine) { commandLineText() = commandLine; }

forms::FormRef<PlayerWindow> playerWindow;

// Positions and sizes are in twips, on a window of 5070 by 3300. Controls placed beyond that, such
// as Label3 at 5400 across or Command2 at 5400 down, lie outside the visible area, yet showEngine
// and the event wiring still use some of them. The body wires the events first, then loads the
// pictures, and last gives the engine the two callbacks through which it reaches this window.
PlayerWindow::PlayerWindow()
    : Form({.Caption = "Zentrel Media", .Width = 5070, .Height = 3300, .BorderStyle = forms::vbBSNone,
            .MaxButton = false, .BackColor = kBack, .ForeColor = 0x00FFFFFF,
            .Font = {.Name = "MS Sans Serif", .Size = 8.25, .Bold = true}}),
      Image4{this, {0, 420, 5070, 2880}, {}},
      Image5{this, {-100, 0, 5160, 420}, {}},
      Label90{this, {1140, 0, 2775, 255},
              {.ForeColor = 0x00E0E0E0, .BackStyle = forms::vbTransparent, .Alignment = forms::vbCenter,
               .UseMnemonic = false, .Font = kTitleFont}}, // a song's name shows its "&" as it is
      Label19{this,
              {{0, {5520, 360, 555, 255}, {.Caption = "View", .BackColor = kMenuBack, .ForeColor = kMenuText, .BackStyle = forms::vbTransparent, .Alignment = forms::vbCenter}},
               {1, {1560, 195, 360, 195}, {.Caption = "File", .BackColor = kMenuBack, .ForeColor = kMenuText, .BackStyle = forms::vbTransparent, .Alignment = forms::vbCenter}},
               {2, {1960, 195, 500, 195}, {.Caption = "Edit", .BackColor = kMenuBack, .ForeColor = kMenuText, .BackStyle = forms::vbTransparent, .Alignment = forms::vbCenter}},
               {3, {2430, 195, 765, 195}, {.Caption = "Settings", .BackColor = kMenuBack, .ForeColor = kMenuText, .BackStyle = forms::vbTransparent, .Alignment = forms::vbCenter}},
               {4, {3150, 195, 555, 225}, {.Caption = "Help", .BackColor = kMenuBack, .ForeColor = kMenuText, .BackStyle = forms::vbTransparent, .Alignment = forms::vbCenter}}}},
      Image3{this, {240, 480, 375, 375}, {.ToolTipText = "Play a music CD"}},
      Combo1{this, {990, 520, 3135, 315}, {}},
      List3{this, {240, 900, 4575, 1815}, {}},
      List8{this, {240, 900, 4575, 1815}, {.Visible = false}},
      List1{this, {3720, 7000, 1000, 500}, {.Visible = false}},
      List5{this, {3720, 8200, 1000, 500}, {.Visible = false}},
      List6{this, {3720, 8800, 1000, 500}, {.Visible = false}},
      Picture3{this, {240, 840, 4575, 1950}, {.BackColor = 0, .Visible = false}},
      Picture5{this, {5400, 3700, 615, 255}, {.Visible = false}},
      Image1{this, {870, 2820, 3255, 345}, {.ToolTipText = "Hi"}},
      Image8{this,
             {{0, {4120, -10, 345, 420}, {.ToolTipText = "Minimize to taskbar"}},
              {1, {3720, -10, 345, 420}, {.ToolTipText = "Minimize to Playbar"}},
              {3, {4560, 60, 420, 300}, {.Stretch = true, .ToolTipText = "End program"}}}},
      Image2{this,
             {{0, {1910, 2850, 315, 195}, {}},
              {1, {2220, 2850, 255, 195}, {}},
              {2, {2480, 2850, 240, 195}, {}},
              {3, {2730, 2850, 210, 195}, {}},
              {4, {3610, 2850, 165, 150}, {.Visible = false}},
              {5, {3810, 2850, 165, 150}, {.Visible = false}}}},
      Label10{this, {1320, 2830, 615, 255},
              {.ForeColor = 0x00FFFFFF, .BackStyle = forms::vbTransparent, .Font = kTitleFont}},
      Label1{this, {2950, 2830, 615, 255},
             {.ForeColor = 0x00FFFFFF, .BackStyle = forms::vbTransparent, .Font = kTitleFont}},
      Label4{this, {5400, 2830, 615, 255}, {}},
      Label3{this, {5400, 3100, 615, 255}, {}},
      Label2{this, {5400, 3400, 615, 255}, {}},
      Picture4{this, {1080, 3075, 2535, 60}, {.BackColor = 0x00FFFFCE, .BorderStyle = 0, .Visible = false}},
      Picture20{&Picture4, {0, 0, 2535, 15},
                {.FillColor = 255, .FillStyle = forms::vbFSSolid, .AutoRedraw = true, .BorderStyle = 0}},
      Command11{this, {3720, 5000, 735, 375}, {.Caption = "Play", .Default = true}},
      Command2{this, {3720, 5400, 735, 375}, {.Caption = "<"}},
      Command3{this, {3720, 5800, 735, 375}, {.Caption = ">"}},
      Command14{this, {3720, 6360, 735, 375}, {}},
      File1{this, {3720, 7600, 1000, 500}, {.Pattern = "*.plt", .Visible = false}},
      Timer5{this, {.Interval = 1000, .Enabled = false}},
      Timer1{this, {.Interval = 125, .Enabled = false}},
      Timer3{this, {.Interval = 5000, .Enabled = false}},
      Timer4{this, {.Interval = common::kScreenPaceMs}},
      Timer14{this, {.Interval = 10}},
      Timer20{this, {.Interval = 50}},
      Timer30{this, {.Interval = 75}},
      Timer12{this, {.Interval = 4000}},
      Timer13{this, {.Enabled = false}},
      tball{this,
            {{0, {}, {.Enabled = false}},
             {1, {}, {.Enabled = false}},
             {2, {}, {.Enabled = false}},
             {3, {}, {.Enabled = false}},
             {4, {}, {.Enabled = false}}}} {
    // The menus this window pops up live on the holder: their keys work from here.
    forms::shortcutMenus(*this, []() -> forms::MenuOwner* { return &*menuHolder; });
    on(Load, &PlayerWindow::Form_Load);
    on(Unload, &PlayerWindow::Form_Unload);
    on(Timer5.Tick, &PlayerWindow::Timer5_Timer);
    on(List3.Click, &PlayerWindow::List3_Click);
    on(List8.Click, &PlayerWindow::list8_Click);
    on(Timer1.Tick, &PlayerWindow::timer1_Timer);
    Image3.Click = [this] { Image3_Click(); };
    on(Command11.Click, &PlayerWindow::Command11_Click);
    on(Command2.Click, &PlayerWindow::Command2_Click);
    on(Command3.Click, &PlayerWindow::Command3_Click);
    on(List1.Click, &PlayerWindow::list1_Click);
    on(Combo1.Click, &PlayerWindow::Combo1_Click);
    on(List3.MouseMove, &PlayerWindow::List3_MouseMove);
    on(Timer3.Tick, &PlayerWindow::Timer3_Timer);
    wireChrome();
    wireEffects();
    Image4.Picture(mainPicture());
    Image5.Picture(titlePicture());
    Image1.Picture(playBarPicture());
    // Image8 has elements 0, 1 and 3 but no 2, so the loop goes over the named buttons instead of
    // counting.
    for (WindowButton b : {WindowButton::Minimise, WindowButton::PlayBar, WindowButton::End})
        Image8[static_cast<int>(b)].Picture(windowButtonPicture(b));
    // The Transport values double as indexes into Image2, whose elements run from 0 to 5; a new
    // value needs an element there as well.
    for (int i = 0; i <= 5; ++i) Image2[i].Picture(transportPicture(static_cast<Transport>(i)));
    // The engine knows nothing of forms: it calls these two when they are set, for the message
    // about an empty list and for saving the current row when the list is left.
    engine.showMessage = [](const std::string& text) { forms::MsgBox(text, forms::vbOKOnly); };
    engine.unplaylist = [this] { unplaylist(); };
}

// The narrow title line keeps the reason whole: the song's name gives way, cut in its middle.
std::string PlayerWindow::failureTitleToFit(const PlayerControls& c) {
    // showFailure builds the title as name, ": " and reason, so the same tail is rebuilt here to
    // split the name off again. A change to that layout has to be made in both places.
    const std::string tail = ": " + c.titleReason;
    // Without this check the unsigned subtraction below would wrap round for a title shorter than
    // its tail.
    if (c.title.size() < tail.size()) return c.title;
    const std::string name = c.title.substr(0, c.title.size() - tail.size());
    auto width = [](const std::string& text) { return forms::textWidthPixels(kTitleFont, text); };
    // The window's buttons stand over the line's right end: its room ends where they begin.
    double right = Label90.Left() + Label90.Width();
    for (WindowButton b : {WindowButton::Minimise, WindowButton::PlayBar, WindowButton::End})
        right = std::min(right, double(Image8[static_cast<int>(b)].Left()));
    // By the layout above, the label would end at 1140 + 2775 = 3915, but the button at 3720 cuts
    // that short. The line has 2580 twips, or 172 pixels at 15 twips a pixel, from which the
    // reason's width and the margin are taken; the name gets the rest.
    const int room = forms::twipsToPixels(right - Label90.Left()) - width(tail) - kTitleMarginPixels;
    return common::cutInMiddleToFit(name, room, width) + tail;
}

// Copies the engine's plain values onto the controls, in that direction only. Engine calls change
// nothing on screen by themselves, so the handlers below call this once the engine has run.
void PlayerWindow::showEngine() {
    const PlayerControls& c = engine.controls;
    // Setting a ListIndex below can raise that list's Click. While this flag is up the click
    // handlers return at once, so a refresh is not taken for the user choosing a song or track.
    syncing_ = true;
    Caption(c.caption);
    Label90.Caption(c.titleIsFailure ? failureTitleToFit(c) : c.title);
    Label90.Alignment(c.titleIsFailure ? forms::vbLeftJustify : forms::vbCenter);
    Label90.ToolTipText(c.titleIsFailure ? c.caption : std::string());
    Label1.Caption(c.totalTime);
    Label1.Visible(c.totalTimeShown);
    Label4.Caption(c.elapsedTime);
    Label10.Caption(c.barElapsedTime);
    Label3.Caption(c.tickCount);
    Label2.Caption(c.songNumber);
    Picture4.Visible(c.barShown);
    Command11.Visible(c.playButtonShown);
    Image3.Visible(c.cdIconShown);
    List8.Visible(c.trackListShown);
    // The engine starts and stops its poll just by setting pollOn; the real timer follows here, so
    // a change made without a showEngine call has no effect on the ticks.
    Timer5.Enabled(c.pollOn);
    Timer1.Enabled(c.cdIconTimerOn);
    Picture3.Visible(c.effectsPaneShown);
    // The count alone would miss a new list with as many rows as the old one, so the revision is
    // compared too. Refilling only on a change matters because this runs on each poll and icon
    // tick. List6 gets the paths in the same row order as the names in List3.
    if (List3.ListCount() != engine.songs.count() || shownRevision_ != engine.songs.revision) {
        List3.Clear();
        List6.Clear();
        for (const std::string& row : engine.songs.shown) List3.AddItem(row);
        for (const std::string& path : engine.songs.paths) List6.AddItem(path);
        shownRevision_ = engine.songs.revision;
    }
    // With no row selected in the engine, the list keeps whatever row it had.
    if (engine.songs.selected() >= 0) List3.ListIndex(engine.songs.selected());
    // Comparing counts is enough for the tracks: their names are made from their numbers alone, so
    // two discs with equally many tracks give the same rows.
    if (List8.ListCount() != engine.tracks.count()) {
        List8.Clear();
        for (const std::string& row : engine.tracks.shown) List8.AddItem(row);
    }
    if (engine.tracks.selected() >= 0) List8.ListIndex(engine.tracks.selected());
    Image3.Picture(cdPicture(c.cdIconResting ? 0 : c.cdFrame));
    // The bar is drawn anew each time, since a box drawn over the old one could not shrink when
    // the position goes back. barRight already includes the 200 added by drawbarRight: halfway
    // through a song it is 1267 + 200 = 1467. Without a value the bar stays empty.
    Picture20.Cls();
    if (c.barRight) {
        Picture20.DrawWidth(4);
        Picture20.Line(-200, 30, *c.barRight, 0, 255, forms::LineBox::BF);
    }
    syncing_ = false;
}

// Cuts the window to a rounded shape and draws a raised edge along it. At 15 twips a pixel, 5070
// by 3300 becomes 338 by 220, and the edge is drawn 336 wide and 218 high so that it stays inside
// the region. It reads the current size, so it has to run after the window has been sized.
void PlayerWindow::rounder() {
    const int w = Width() / forms::Screen::TwipsPerPixelX(), h = Height() / forms::Screen::TwipsPerPixelY();
    AutoRedraw(true);
    ScaleMode(forms::vbPixels);
    SetRoundRegion(0, 0, w, h, 19, 19);
    roundborder(static_cast<float>(h - 2), static_cast<float>(w - 2), true, 0, 0, 20);
    // The window's layout is in twips, so the pixel scale is kept for the drawing alone.
    ScaleMode(forms::vbTwips);
}

double PlayerWindow::radians(float degrees) { return 3.14159265358979 / 180 * degrees; }

// Draws four straight edges joined by quarter circles, lit from the top left. Angles run
// counterclockwise from the right, so the change from light to dark falls in the middle of two
// corners: at 225 degrees bottom left and at 45 degrees top right. With width 336, height 218 and
// radius 20, the corner centres lie at 20 and 316 across and at 20 and 198 down. Without `raised`,
// both colours are the window's own ForeColor.
void PlayerWindow::roundborder(float height, float width, bool raised, float left, float top, float radius) {
    const int previousWidth = DrawWidth();
    forms::Colour lit = ForeColor(), shaded = ForeColor();
    if (raised) {
        lit = 0xFFFFFF;
        shaded = 0x5F5F5F; // RGB(95, 95, 95)
        DrawWidth(2);
    }
    const float xl = left + radius, xr = left + width - radius;
    const float yt = top + radius, yb = top + height - radius;
    Line(xl, top, xr, top, lit);
    Circle(xl, yt, radius, lit, radians(90), radians(180));
    Line(left, yt, left, yb, lit);
    Circle(xl, yb, radius, lit, radians(180), radians(225));
    Circle(xl, yb, radius, shaded, radians(225), radians(270));
    Line(xl, top + height, xr, top + height, shaded);
    Circle(xr, yb, radius, shaded, radians(270), radians(0));
    Line(left + width, yt, left + width, yb, shaded);
    Circle(xr, yt, radius, shaded, radians(0), radians(45));
    Circle(xr, yt, radius, lit, radians(45), radians(90));
    if (raised) DrawWidth(previousWidth);
}

// Applies the settings one line at a time in the order of the file, and some lines act at once, so
// a step sees just the settings read before it.
void PlayerWindow::upset() {
    const bool playlistArgument = endsWithPlaylist(commandLineText());
    for (const SettingLine& line : parseSettings(readSettingsFile(appDir))) {
        // A playlist named on the command line takes the place of the remembered one; Form_Load
        // finds its row afterwards.
        if (line.key == SettingKey::LastPlaylist && playlistArgument) continue;
        applySetting(settings, line);
        switch (line.key) {
        case SettingKey::ProgramTop:
            // The move happens on the line for the top, so a left edge not read by then counts as
            // 0.
            if (settings.programTop) placeOnScreen(settings.programLeft.value_or(0), *settings.programTop);
            break;
        case SettingKey::SpecialEffect: applyEffectDrawing(settings.specialEffect); break;
        case SettingKey::LastPlaylist: getmp3s(); break;
        case SettingKey::ListMode: showplaylists(); break;
        default: break;
        }
    }
}

// The steps depend on their order: the folder is settled first, because upset() reads the settings
// from appDir; the saved settings come next, so that what the command line asks for can override
// them; the window is filled while hidden and shown near the end.
void PlayerWindow::Form_Load() {
    Hide();
    const std::string commandLine = commandLineText();
    const StartRequest request = classifyCommandLine(commandLine);
    // Has to come before CurDir() is read on the next line, which hands the current folder to
    // startFolder.
    if (request.kind == StartKind::FixedFolder) (void)sys::ChDir(kFixedProgramFolder);
    appDir = startFolder(request, sys::CurDir());
    engine.volume = kSongVolume;
    playlistDir = File1.Path();
    // A drive's root such as "C:\" has three characters and already ends in a backslash; a longer
    // path such as "C:\Music" still needs one before file names can be added.
    if (playlistDir.size() != 3) playlistDir += "\\";
    Move(Left(), Top(), 5070, 3300);
    rounder();
    upset();
    // A file that cannot be played is said in a box once the window stands; nothing starts for it.
    const std::string trouble = startFileTrouble(request);
    // Posted rather than shown here, so the box does not hold up the rest of the load; the text is
    // captured by value because this function has returned by then.
    if (!trouble.empty()) postCall([trouble] { forms::MsgBox(trouble); });
    if (request.kind == StartKind::MusicCd) {
        Image3_Click();
        Image8_MouseUp(1, 0, 0, 0, 0);
    }
    if (!trouble.empty()) {
        // Told in the box; the window starts as with nothing named.
    } else if (request.kind == StartKind::Playlist) {
        appDir = request.folder;
        (void)sys::ChDir(appDir);
        File1.Path(appDir);
        File1.Refresh();
        // The playlist list is filled from the playlist's own folder, so the index found below
        // names the playlist asked for whatever folder the program started in.
        playlistDir = appDir + "\\";
        settings.listMode.reset();
        showplaylists();
        for (int i = 0; i < File1.ListCount(); ++i) {
            // Names are compared without regard to ASCII case. If none matches, lastPlaylist keeps
            // the value it had, and that row is chosen in List1 further down.
            if (sys::lowerAscii(File1.List(i)) == sys::lowerAscii(request.name)) {
                settings.lastPlaylist = i;
                break;
            }
        }
    } else if (request.kind == StartKind::MediaFile && isFilm(commandLine)) {
        // A film plays in the video window, as the open dialog sends one there, once this window
        // stands: it hides behind a film that opened and stays for one that did not.
        engine.singleFileMode = 1;
        // Takes its own copy of the command line, since the call runs after this function's locals
        // are gone.
        postCall([this, commandLine] {
            if (openVideoWindow(commandLine)) Hide();
        });
    } else if (request.kind == StartKind::MediaFile) {
        // Path and row text are added as a pair, because the engine uses one index for both, and
        // before the select and aplay that look them up.
        engine.songs.paths.push_back(commandLine);
        engine.songs.shown.push_back("1   " + request.name);
        engine.singleFileMode = 1;
        engine.songs.select(0);
        Image8_MouseUp(1, 0, 0, 0, 0);
        aplay();
    }
    loadDone = 1;
    restEffectsWhileIdle();
    File1.Path(appDir);
    showEngine();
    Show();
    List1.ListIndex(static_cast<int>(settings.lastPlaylist));
    // Comes after the row is set in List1, whose Click is wired to list1_Click, so play is asked
    // for once the playlist has been chosen.
    if (endsWithPlaylist(commandLine) && trouble.empty()) aplay();
}

// Saves in a fixed order: the song is stopped, the current row goes into the playlist, then the
// settings are written, and only after that does the program end.
void PlayerWindow::Form_Unload(int& Cancel) {
    if (engine.playing) astop();
    // The engine refreshes songNumber on poll ticks only, so a song chosen since the last tick
    // would be missed. Label2 is set by hand because no showEngine follows before unplaylist()
    // runs.
    engine.controls.songNumber = std::to_string(engine.currentSong);
    Label2.Caption(engine.controls.songNumber);
    unplaylist();
    // A folder that is not there (the fixed program folder) keeps no settings, as always; one
    // that refuses the file is named before the program ends.
    if (writeSettingsFile(appDir, settings) == SettingsWrite::Failed)
        forms::MsgBox(common::settingsNotSavedText(sys::joinPath(appDir, "media.ini"), errno), forms::vbOKOnly);
    // Everything is saved: whatever a sound output still holds, the process ends in time.
    common::armEndWatch();
    forms::End();
}

void endPlayer() {
    // The main window's Unload saves and ends the program; without it there is nothing to save.
    if (!playerWindow.isLoaded() || !playerWindow.unload()) forms::End();
}

void PlayerWindow::aplay() {
    engine.aplay();
    showEngine();
}

void PlayerWindow::astop() {
    engine.astop();
    showEngine();
}

// The tick may end a song, start the next or switch the poll off; the refresh afterwards carries
// all of that to the controls, Timer5 included.
void PlayerWindow::Timer5_Timer() {
    engine.pollTick();
    showEngine();
}

// Passes the row to the engine's list, whose onClick is wired to songClicked. That decides whether
// a song starts; choosing the row already playing changes nothing unless the list was filled anew.
void PlayerWindow::List3_Click() {
    if (syncing_) return;
    engine.songs.select(List3.ListIndex());
    showEngine();
}

void PlayerWindow::Image3_Click() {
    engine.startCd();
    showEngine();
}

void PlayerWindow::list8_Click() {
    if (syncing_) return;
    engine.tracks.select(List8.ListIndex());
    showEngine();
}

// Runs eight times a second while the icon turns, and each time refreshes the whole window, not
// the icon alone.
void PlayerWindow::timer1_Timer() {
    engine.cdIconTick();
    showEngine();
}

// Hides the button when there are songs and shows the message when there are none; playButton()
// itself starts no song.
void PlayerWindow::Command11_Click() {
    engine.playButton();
    showEngine();
}

// Has no effect while the poll is on. From the first song it goes round to the last.
void PlayerWindow::Command2_Click() {
    engine.previousSong();
    showEngine();
}

// Shares nextSong() with the end of a song, so on the last row it goes back to the first only when
// the playlist is set to loop; otherwise it clears the times and hides the bar.
void PlayerWindow::Command3_Click() {
    engine.nextSong();
    showEngine();
}

} // namespace player
