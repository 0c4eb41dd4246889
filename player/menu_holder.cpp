// The hidden menu form: its check marks at load and the three openers of the playlist editor.
#include "player/menu_holder.h"

#include "player/about_box.h"
#include "player/default_player.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/playlist_file.h"

#include "platform/media/mci.h"
#include "platform/runtime/err.h"
#include "platform/runtime/files.h"

namespace player {

// The shared reference through which the rest of the program reaches this form.
forms::FormRef<MenuHolder> menuHolder;

namespace {

// Each entry is one message box, shown in this order by opyplay_Click.
constexpr const char* kPlaylistAdvice[] = {
    "     To change Playlists or open one (one is usually always open), select one from the list at the top "
    "of the program. The program will remember the last list opened but you can easily switch via the list "
    "at the top.",
    "     To create a new Playlist, a list of MP3's or Wav files on your computer to play, click on File on "
    "the top menu bar, then the Create a new Playlist menu item.",
};

constexpr const char* kPlayerHelp[] = {
    "    Use File on the menu bar to create lists or add files to a current list. The lists are displayed at "
    "the top when you start the program and you can switch by clicking one on the list.",
    "    The bar with the stop and play buttons is how to control what file is playing. The program "
    "automatically saves info on which list you were using and the last song played on it to restart at "
    "the same place next time you use the program.",
    "    The music note on the top of the program puts the program into a minimal toolbar view mode which is "
    "pretty cool and still gives you access to the buttons and everything except the playlist features "
    "but, even though the special effects are cool, you may not need to see the playlist view while "
    "playing music files so the barview mode acts independently, saving its own location on your screen "
    "separate from where you choose to have the program start. I like putting it down near the clock.",
    "    To play a music CD, click on the picture of a CD when you have a CD in your tray you want this to "
    "play.",
};

// Flips a loop item's check mark and its setting together.
void toggleLoop(forms::Menu& item, OptionalNumber& setting) {
    const bool on = !item.Checked();
    item.Checked(on);
    // Stored as 1 or 0 because Form_Load ticks the item only when the setting equals 1.0.
    setting = on ? 1 : 0;
}

} // namespace

// Ties each menu item to its handler. Items in a ControlArray pass their Index, which the handlers
// use to tell them apart, so the numbers given in the header matter here.
MenuHolder::MenuHolder() : Form({.Caption = "dadove", .Width = 5070, .Height = 3300}) {
    on(Load, &MenuHolder::Form_Load);
    on(Resize, &MenuHolder::Form_Resize);
    on(opensing.Click, &MenuHolder::opensing_Click);
    on(opyplay.Click, &MenuHolder::opyplay_Click);
    on(cnew, &forms::Menu::Click, &MenuHolder::cnew_Click);
    on(cnadd.Click, &MenuHolder::cnadd_Click);
    on(rndply.Click, &MenuHolder::rndply_Click);
    on(extp.Click, &MenuHolder::extp_Click);
    on(edm, &forms::Menu::Click, &MenuHolder::edm_Click);
    on(looplist.Click, &MenuHolder::looplist_Click);
    on(loopcd.Click, &MenuHolder::loopcd_Click);
    on(loopsingle.Click, &MenuHolder::loopsingle_Click);
    on(efx, &forms::Menu::Click, &MenuHolder::efx_Click);
    on(wvdelay, &forms::Menu::Click, &MenuHolder::wvdelay_Click);
    on(smwave.Click, &MenuHolder::smwave_Click);
    on(spaz.Click, &MenuHolder::spaz_Click);
    on(vidwin, &forms::Menu::Click, &MenuHolder::vidwin_Click);
    on(hpfp, &forms::Menu::Click, &MenuHolder::hpfp_Click);
    on(mkdefault, &forms::Menu::Click, &MenuHolder::mkdefault_Click);
    on(hp, &forms::Menu::Click, &MenuHolder::hp_Click);
}

// Brings the loop and effect marks in line with the main window's settings. Effect 4 ticks efx[4]
// and clears efx[8], 8 ticks efx[8] alone, and a value outside 1 to 8 leaves all eight clear.
void MenuHolder::Form_Load() {
    const PlayerSettings& settings = playerWindow->settings;
    looplist.Checked(settings.loopPlaylist == 1.0);
    loopcd.Checked(settings.loopCd == 1.0);
    loopsingle.Checked(settings.loopSingle == 1.0);
    for (int i = 1; i <= 7; ++i) efx[i].Checked(false);
    const int effect = settings.specialEffect;
    if (effect != 8) {
        if (effect >= 1 && effect <= 7) efx[effect].Checked(true);
        efx[8].Checked(false);
    } else {
        efx[8].Checked(true);
    }
}

// Holds the width at the 5070 given in the constructor, whatever size was asked for.
void MenuHolder::Form_Resize() { Width(5070); }

// Sets the pattern and the lists before the editor appears, and calls afterShow once it is shown.
// The editor is modeless with the main window as its owner, so the handlers go on adjusting it
// after this returns.
void MenuHolder::fillEditor(const std::string& pattern, bool songsToo) {
    PlayerWindow& main = *playerWindow;
    PlaylistEditor& editor = *playlistEditor;
    editor.File1.Pattern(pattern);
    editor.fillFrom(main.currentPlaylistRow(), main.engine.songs.shown, main.engine.songs.paths, songsToo);
    editor.Show(forms::vbModeless, &main);
    editor.afterShow();
}

void MenuHolder::cnadd_Click() { fillEditor(kMusicPattern, true); }

// Prepares the editor for opening one file. Polling and the CD icon timer go off before the
// devices are stopped and closed, and playing is cleared before showEngine. The captions and
// hidden controls come after fillEditor, on top of the common layout.
void MenuHolder::opensing_Click() {
    PlayerWindow& main = *playerWindow;
    main.engine.controls.pollOn = false;
    main.engine.controls.cdIconTimerOn = false;
    (void)media::mciSend("stop mp3");
    (void)media::mciSend("close all");
    main.engine.playing = false;
    main.showEngine();
    fillEditor(kMusicPattern, true);
    PlaylistEditor& editor = *playlistEditor;
    editor.Caption(kOpenCaption);
    editor.Command5.Visible(false);
    editor.Command14.Visible(false);
    editor.Command2.Visible(false);
    // A single file opens without a playlist: the folder box takes the playlist's place, and the
    // playlist with its buttons goes from this face.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&editor.Label1, &editor.Label2, &editor.Label3,
                                                &editor.Command6, &editor.Command7, &editor.List3})
        c->Visible(false);
    // Gives the folder box the height of List1 now that the playlist's controls are hidden.
    editor.Dir1.Height(editor.List1.Height());
}

// Reordering needs three songs or more. With 2 the message appears and the editor is not touched;
// with 3 its lists are emptied and filled again.
void MenuHolder::rndply_Click() {
    if (playerWindow->engine.songs.count() <= 2) {
        forms::MsgBox(kFewSongsMessage, forms::vbOKOnly);
        return;
    }
    PlaylistEditor& editor = *playlistEditor;
    editor.List1.Clear();
    editor.List2.Clear();
    editor.List4.Clear();
    // Passes false for songsToo, where the other two openers pass true. The frame and caption of
    // the reorder mode are set once the editor is filled.
    fillEditor(kReorderPattern, false);
    editor.Frame2.Visible(true);
    editor.Caption(kReorderCaption);
}

// The Edit menu repeats two File menu items, so it calls their handlers instead of having code of
// its own.
void MenuHolder::edm_Click(int Index) {
    if (Index == 1) cnadd_Click();
    if (Index == 2) rndply_Click();
}

void MenuHolder::opyplay_Click() {
    for (const char* advice : kPlaylistAdvice) forms::MsgBox(advice, forms::vbOKOnly);
}

// Asks for a name, creates the file, then makes it the current playlist. An empty answer, a
// refused name or a failed open ends it early, with currentPlaylist unchanged.
void MenuHolder::cnew_Click(int) {
    rt::closeAllFiles();
    // Cancelling and confirming an empty box are treated alike: nothing is created.
    const std::string answer = forms::InputBox(kNewPlaylistPrompt, kNewPlaylistTitle, "");
    if (answer.empty()) return;
    // The name becomes a file in the playlist folder, so it must be one plain file name.
    if (!isUsablePlaylistName(answer)) {
        forms::MsgBox(kPlaylistNameRefused, forms::vbOKOnly);
        return;
    }
    PlayerWindow& main = *playerWindow;
    // With appDir "C:\Melvox" and the answer "Road", the path is "C:\Melvox\Road.plt".
    const std::string path = main.appDir + "\\" + answer + ".plt";
    main.Combo1.Text(answer);
    // Opening for appending creates a new playlist empty and leaves an existing one as it is.
    const int file = rt::freeFile();
    if (!rt::openFile(path, rt::OpenMode::Append, file)) {
        forms::MsgBox("The playlist " + path + " could not be created: " + rt::err().description,
                      forms::vbOKOnly);
        return;
    }
    // Nothing is written; opening was enough to create the file, so it is closed before the
    // playlists are listed again.
    rt::closeFile(file);
    // Set before listPlaylists and openNewPlaylist, so both run with the new path already current.
    main.currentPlaylist = path;
    main.listPlaylists();
    main.openNewPlaylist(answer + ".plt", answer);
    PlaylistEditor& editor = *playlistEditor;
    // An editor already on screen is told about the new playlist; a hidden one is left alone,
    // since fillEditor copies the lists whenever it opens.
    if (editor.Visible()) editor.showNewPlaylist(main.currentPlaylistRow());
}

// Closes nothing itself. It sets focusCommand to 1 and then moves the focus to Command14, in that
// order, so the value is in place when the focus arrives.
void MenuHolder::extp_Click() {
    PlayerWindow& main = *playerWindow;
    main.focusCommand = 1;
    main.Command14.SetFocus();
}

void MenuHolder::looplist_Click() { toggleLoop(looplist, playerWindow->settings.loopPlaylist); }
void MenuHolder::loopcd_Click() { toggleLoop(loopcd, playerWindow->settings.loopCd); }
void MenuHolder::loopsingle_Click() { toggleLoop(loopsingle, playerWindow->settings.loopSingle); }

// Makes the eight items act as one choice: Index 2 ticks efx[2] and clears the rest, including the
// separator at 7. The setting is stored before selectEffect applies it.
void MenuHolder::efx_Click(int Index) {
    playerWindow->settings.specialEffect = Index;
    for (int i = 1; i <= 8; ++i) efx[i].Checked(i == Index);
    playerWindow->selectEffect(Index);
}

// Steps by two because the array has items only at the even indexes 2 to 16. The index is itself
// the delay stored, so choosing "6" stores 6.
void MenuHolder::wvdelay_Click(int Index) {
    for (int i = 2; i <= 16; i += 2) wvdelay[i].Checked(i == Index);
    playerWindow->settings.waveDelay = Index;
}

// Smooth and spastic exclude each other, so each handler ticks its own item, clears the other and
// stores 0 or 1.
void MenuHolder::smwave_Click() {
    smwave.Checked(true);
    spaz.Checked(false);
    playerWindow->settings.waveSpazticity = 0;
}

void MenuHolder::spaz_Click() {
    spaz.Checked(true);
    smwave.Checked(false);
    playerWindow->settings.waveSpazticity = 1;
}

// Changes only the two check marks; no setting is stored.
void MenuHolder::vidwin_Click(int Index) {
    vidwin[1].Checked(Index == 1);
    vidwin[2].Checked(Index == 2);
}

void MenuHolder::hpfp_Click(int) {
    for (const char* text : kPlayerHelp) forms::MsgBox(text, forms::vbOKOnly);
}

// The index, 1 to 5, says which kind of media is meant and is passed on unchanged.
void MenuHolder::mkdefault_Click(int Index) { makeDefaultPlayer(Index, playerWindow->appDir); }

void MenuHolder::hp_Click(int Index) {
    // Index 2 in this array is the separator, so only 7 has something to do.
    if (Index == 7) showAboutBox(false);
}

} // namespace player
