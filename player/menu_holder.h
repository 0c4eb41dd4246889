/*
 * Declares the menu tree as members, each built with the address of its parent, so the
 * declarations fix both the layout and the order of construction. Handlers are wired in the
 * constructor, and array items are told apart by the index given here. Several of those indexes
 * are also stored as settings or passed on as arguments, so renumbering an item changes behaviour
 * as well as layout. The form keeps no playback state of its own: its handlers work on the main
 * window and the playlist editor.
 */
#pragma once
// The hidden menu form: the player's four menus, which the main window's painted menu bar pops
// up by position. Its items set the player's settings and the main window's state, and open
// the playlist editor in one of its three modes.
#include "platform/forms/forms.h"

namespace player {

// Shown by rndply_Click when the song count is 2 or less.
inline constexpr const char* kFewSongsMessage =
    "You do not have a Playlist open or there is less than 3 songs on the playlist. Click on "
    "'Playlist' near the top of this window and select a playlist or click Create a new Playlist "
    "under the file menu.";
// Prompt and title of the input box in cnew_Click, whose answer becomes the name of a .plt file.
inline constexpr const char* kNewPlaylistPrompt =
    "What would you like to call this new Playlist? EXAMPLE: My songs";
inline constexpr const char* kNewPlaylistTitle = "Make a Playlist";

// The menu items are public members, so code holding menuHolder can reach them directly; the load
// and resize handlers stay private.
class MenuHolder : public forms::Form {
public:
    MenuHolder();

    // Members are constructed in the order declared, so a parent menu has to stand above its
    // children. The four top menus (File, Edit, Settings, Help) are popped up by position, so
    // their order must be kept as well.
    forms::Menu fileMenu{this, {.Caption = "&File"}};
    forms::Menu opensing{&fileMenu, {.Caption = "Open a single song or video"}};
    forms::Menu fileSep1{&fileMenu, {.Caption = "-"}};
    forms::Menu opyplay{&fileMenu, {.Caption = "Open a Playlist"}};
    forms::Menu fileSep2{&fileMenu, {.Caption = "-"}};
    // An array with a single item, whose index is 2 and not 0 or 1.
    forms::ControlArray<forms::Menu> cnew{&fileMenu, {{2, {}, {.Caption = "Create a new Playlist"}}}};
    forms::Menu fileSep3{&fileMenu, {.Caption = "-"}};
    forms::Menu cnadd{&fileMenu, {.Caption = "Add or remove songs from an open playlist"}};
    forms::Menu rndply{&fileMenu, {.Caption = "Randomize or change song order"}};
    forms::Menu fileSep4{&fileMenu, {.Caption = "-"}};
    forms::Menu extp{&fileMenu, {.Caption = "E&xit program"}};

    forms::Menu editMenu{this, {.Caption = "&Edit"}};
    // Indexes 1 and 2 are what edm_Click tests to choose between cnadd_Click and rndply_Click.
    forms::ControlArray<forms::Menu> edm{&editMenu,
                                         {{1, {}, {.Caption = "Add or remove songs from an open playlist"}},
                                          {2, {}, {.Caption = "Randomize or change song order"}}}};

    forms::Menu settingsMenu{this, {.Caption = "&Settings"}};
    forms::Menu looplist{&settingsMenu,
                         {.Caption = "Loop playlist (restart from first song after last song is done)"}};
    forms::Menu loopcd{&settingsMenu, {.Caption = "Loop music CD's (restart CD after last song is done)"}};
    // Hidden from the user, yet Form_Load still sets its mark from settings.loopSingle.
    forms::Menu loopsingle{
        &settingsMenu,
        {.Caption = "Loop single file plays (music or video single file lists)", .Visible = false}};
    forms::Menu settingsSep1{&settingsMenu, {.Caption = "-"}};
    forms::Menu fec{&settingsMenu, {.Caption = "&Special effects"}};
    // The index is the value kept in settings.specialEffect, so changing a number would alter what
    // a stored setting selects. The separator takes 7 so that the loops over 1 to 7 and 1 to 8
    // find an item at each index, and 8 stands for no effect.
    forms::ControlArray<forms::Menu> efx{&fec,
                                         {{1, {}, {.Caption = "Stars"}},
                                          {2, {}, {.Caption = "Lights"}},
                                          {3, {}, {.Caption = "Circles"}},
                                          {4, {}, {.Caption = "Wave"}},
                                          {5, {}, {.Caption = "Kalideoscope"}},
                                          {6, {}, {.Caption = "Play videos for effects", .Enabled = false}},
                                          {7, {}, {.Caption = "-"}},
                                          {8, {}, {.Caption = "None"}}}};
    forms::Menu fecSep1{&fec, {.Caption = "-"}};
    forms::Menu vbv{&fec, {.Caption = "Wave delay"}};
    // Each index equals the delay in its caption. wvdelay_Click stores the index and walks the
    // array in steps of two, so a new item with an odd index would be skipped when the marks are
    // set.
    forms::ControlArray<forms::Menu> wvdelay{&vbv,
                                             {{2, {}, {.Caption = "2"}},
                                              {4, {}, {.Caption = "4"}},
                                              {6, {}, {.Caption = "6"}},
                                              {8, {}, {.Caption = "8"}},
                                              {10, {}, {.Caption = "10"}},
                                              {12, {}, {.Caption = "12"}},
                                              {14, {}, {.Caption = "14"}},
                                              {16, {}, {.Caption = "16"}}}};
    forms::Menu wvm{&fec, {.Caption = "Wave motion"}};
    // Ticked from the start, with spaz clear, so the pair begins with exactly one mark.
    forms::Menu smwave{&wvm, {.Caption = "Smooth wave", .Checked = true}};
    forms::Menu spaz{&wvm, {.Caption = "Spastic wave"}};
    forms::Menu fecSep2{&fec, {.Caption = "-"}};
    forms::Menu selvid{&fec, {.Caption = "Select videos as effects", .Enabled = false}};
    forms::Menu vdp{&fec, {.Caption = "Video playing in Playlists", .Enabled = false}};
    // The parent vdp is disabled, so the user cannot open this submenu; item 2 carries the initial
    // mark.
    forms::ControlArray<forms::Menu> vidwin{
        &vdp,
        {{1, {}, {.Caption = "Play all videos in the same resizable window"}},
         {2, {}, {.Caption = "Play each video in a new window", .Checked = true}}}};

    forms::Menu helpMenu{this, {.Caption = "&Help"}};
    forms::ControlArray<forms::Menu> hpfp{
        &helpMenu, {{1, {}, {.Caption = "Help for the Melvox Player", .Shortcut = "F1"}}}};
    forms::Menu helpSep1{&helpMenu, {.Caption = "-"}};
    // makeDefaultPlayer receives these indexes as they are, so captions and numbers must stay
    // paired: 2 is MP3 and 5 is WMA.
    forms::ControlArray<forms::Menu> mkdefault{
        &helpMenu,
        {{1, {}, {.Caption = "Make Melvox your default Music CD player"}},
         {2, {}, {.Caption = "Make Melvox your default MP3 Player"}},
         {3, {}, {.Caption = "Make Melvox your default WAV Player"}},
         {4, {}, {.Caption = "Make Melvox your default MIDI Player"}},
         {5, {}, {.Caption = "Make Melvox your default WMA Player"}}}};
    // Only 7 is acted on by hp_Click; 2 is a separator.
    forms::ControlArray<forms::Menu> hp{&helpMenu,
                                        {{2, {}, {.Caption = "-"}}, {7, {}, {.Caption = "About..."}}}};

    // The three openers of the playlist editor.
    void cnadd_Click();
    // Stops playback and closes the media devices before the editor opens, which the other two
    // openers do not do.
    void opensing_Click();
    void rndply_Click();
    void edm_Click(int Index);

    void opyplay_Click();
    // The index is ignored, since the array has one item.
    void cnew_Click(int Index);
    void extp_Click();
    void looplist_Click();
    void loopcd_Click();
    void loopsingle_Click();
    void efx_Click(int Index);
    void wvdelay_Click(int Index);
    void smwave_Click();
    void spaz_Click();
    void vidwin_Click(int Index);
    void hpfp_Click(int Index);
    void mkdefault_Click(int Index);
    void hp_Click(int Index);

private:
    // Reads playerWindow's settings, so the main window's settings should be filled in before this
    // form loads.
    void Form_Load();
    void Form_Resize();
    // Loads the editor and copies the main window's song lists into it.
    void fillEditor(const std::string& pattern, bool songsToo);
};

// Defined in the source file; the main window and others share this one reference.
extern forms::FormRef<MenuHolder> menuHolder;

} // namespace player
