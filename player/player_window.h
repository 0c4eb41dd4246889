#pragma once
// The player's main window: a borderless rounded window with the title line, the song list,
// the CD button, the transport row and the progress bar. Start-up reads the command line and
// media.ini and starts what the command line asks; unloading stops, saves and ends.
#include "player/command_line.h"
#include "player/effects/pane_effects.h"
#include "player/playback.h"
#include "player/playlist.h"
#include "player/settings_file.h"

#include "platform/forms/forms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace player {

// The command line after the program's name, set before the window first loads.
void setCommandLine(const std::string& commandLine);

class PlayerWindow : public forms::Form {
public:
    PlayerWindow();

    // Owned state: the saved settings and the engine that plays.
    PlayerSettings settings;
    Playback engine{settings};
    std::string appDir;
    std::string playlistDir;
    std::string barMode = "big";
    int loadDone = 0;
    // The open playlist: the file the write-back rewrites, and the file the editor saves.
    std::string loadedPlaylist;
    std::string currentPlaylist;
    std::string videoFile; // the video the video window plays

    // Drags, the menu bar's highlight and the exit request (set by the menus).
    int dragging = 0;
    std::int32_t dragX = 0, dragY = 0;
    int menuHighlight = 0;
    int focusCommand = 0;

    // Design-time controls, back to front.
    forms::Image Image4;
    forms::Image Image5;
    forms::Label Label90;
    forms::ControlArray<forms::Label> Label19;
    forms::Image Image3;
    forms::ComboBox Combo1;
    forms::ListBox List3;
    forms::ListBox List8;
    forms::ListBox List1;
    forms::ListBox List5;
    forms::ListBox List6;
    forms::PictureBox Picture3;
    forms::PictureBox Picture5;
    forms::Image Image1;
    forms::ControlArray<forms::Image> Image8;
    forms::ControlArray<forms::Image> Image2;
    forms::Label Label10;
    forms::Label Label1;
    forms::Label Label4;
    forms::Label Label3;
    forms::Label Label2;
    forms::PictureBox Picture4;
    forms::PictureBox Picture20;
    forms::CommandButton Command11;
    forms::CommandButton Command2;
    forms::CommandButton Command3;
    forms::CommandButton Command14;
    forms::FileListBox File1;
    forms::Timer Timer5;
    forms::Timer Timer1;
    forms::Timer Timer3;
    // The effects pane's timers: the drawing tick, the colour levels, the 4-second ramps, the
    // wave's change of speed and the lights' coasting times.
    forms::Timer Timer4;
    forms::Timer Timer14;
    forms::Timer Timer20;
    forms::Timer Timer30;
    forms::Timer Timer12;
    forms::Timer Timer13;
    forms::ControlArray<forms::Timer> tball;

    // What the effects remember between ticks, and the random numbers they draw.
    PaneEffects effects;
    EffectRandom random = programRandom();

    void rounder();
    void roundborder(float height, float width, bool raised, float left, float top, float radius);
    static double radians(float degrees);
    void upset();
    void aplay();
    void astop();

    // The playlists.
    void getmp3s();
    // Lists the "*.plt" files of the playlist folder in the playlist list, the playlist box
    // and the parallel list of file names.
    void listPlaylists();
    void showplaylists();
    void unplaylist();
    void list1_Click();
    void Combo1_Click();
    // Stops what plays and leaves the music CD, as opening another playlist does first.
    void stopForAnotherPlaylist();
    // The playlist list's row naming the open playlist ("2  My songs"); empty when none is open.
    std::string currentPlaylistRow();
    // Opens the playlist of the playlist box's row `i`, as a choice in the box does.
    void openPlaylistRow(int i);
    // Makes a playlist just created (its file name in the playlist folder) the open one, with
    // `shownName` in the playlist box.
    void openNewPlaylist(const std::string& fileName, const std::string& shownName);
    void List3_MouseMove(int Button, int Shift, float X, float Y);
    // Puts new song lists in place of the old ones (the playlist editor's exits).
    void replaceSongs(std::vector<std::string> shown, std::vector<std::string> paths);
    void Image3_Click();

    // The window's chrome.
    void Image8_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image8_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void Image2_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image2_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void toPlayBar();
    void toFullWindow();
    // Moves the window to a stored place, kept within reach on a screen.
    void placeOnScreen(double left, double top);

    // The set-up of a chosen effect: its timers, drawing modes and the pane.
    void selectEffect(int effect);
    // The effects' timers.
    void Timer4_Timer();
    void Timer14_Timer();
    void Timer20_Timer();
    void Timer30_Timer();
    void Timer12_Timer();
    void Timer13_Timer();
    void tball_Timer(int Index);
    void Picture3_MouseMove(int Button, int Shift, float X, float Y);

    // Copies what the engine shows onto the controls.
    void showEngine();
    std::string failureTitleToFit(const PlayerControls& c);

private:
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Timer5_Timer();
    void List3_Click();
    void list8_Click();
    void timer1_Timer();
    void Command11_Click();
    void Command2_Click();
    void Command3_Click();
    void wireChrome();
    void clearHighlight();
    void Label19_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Label19_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void titleDown(float x, float y);
    void titleMove(float x, float y);
    void Image1_MouseDown(int Button, int Shift, float X, float Y);
    void Image1_MouseMove(int Button, int Shift, float X, float Y);
    void Picture4_MouseDown(int Button, int Shift, float X, float Y);
    void Picture4_MouseMove(int Button, int Shift, float X, float Y);
    void Command14_GotFocus();
    void Timer3_Timer();
    // Reads a playlist into the song list and selects its remembered row.
    void openPlaylist(const std::string& path, int row);
    void readIntoSongList(const std::string& path, SongName form);
    // The pointer's place, given in the window's scale, in twips.
    float pointerTwips(float v) const;
    void tmroff();
    void applyEffectDrawing(int effect);
    void wireEffects();
    void kalo();
    // While the chosen effect draws nothing, nothing on the pane moves: its drawing tick and
    // the level timers rest, and the levels are brought on by the ticks they missed once an
    // effect draws again, so they stand where they would have.
    void restEffectsWhileIdle();
    void wakeEffects();
    std::optional<std::int64_t> effectsRestingSince_; // on the forms clock
    bool redAndBlueRested_ = false;                   // their timers ran when the rest began
    bool syncing_ = false;
    unsigned shownRevision_ = ~0u;
};

extern forms::FormRef<PlayerWindow> playerWindow;

} // namespace player
