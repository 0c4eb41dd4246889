// The hidden menu form: its check marks at load and the three openers of the playlist editor.
#include "player/frm_menus.h"

#include "player/form1.h"
#include "player/form3.h"

#include "platform/media/mci.h"

namespace player {

// The shared reference to this form, defined here for the whole program.
forms::FormRef<FrmMenus> frmMenus;

// The constructor only wires events. Handlers for single items take no argument, while those for
// the menu arrays (cnew, edm, efx and the like) receive the Index of the item clicked.
FrmMenus::FrmMenus() : Form({.Caption = "dadove", .Width = 5070, .Height = 3300}) {
    on(Load, &FrmMenus::Form_Load);
    on(Resize, &FrmMenus::Form_Resize);
    on(opensing.Click, &FrmMenus::opensing_Click);
    on(opyplay.Click, &FrmMenus::opyplay_Click);
    on(cnew, &forms::Menu::Click, &FrmMenus::cnew_Click);
    on(cnadd.Click, &FrmMenus::cnadd_Click);
    on(rndply.Click, &FrmMenus::rndply_Click);
    on(extp.Click, &FrmMenus::extp_Click);
    on(edm, &forms::Menu::Click, &FrmMenus::edm_Click);
    on(looplist.Click, &FrmMenus::looplist_Click);
    on(loopcd.Click, &FrmMenus::loopcd_Click);
    on(loopsingle.Click, &FrmMenus::loopsingle_Click);
    on(efx, &forms::Menu::Click, &FrmMenus::efx_Click);
    on(wvdelay, &forms::Menu::Click, &FrmMenus::wvdelay_Click);
    on(smwave.Click, &FrmMenus::smwave_Click);
    on(spaz.Click, &FrmMenus::spaz_Click);
    on(vidwin, &forms::Menu::Click, &FrmMenus::vidwin_Click);
    on(hpfp, &forms::Menu::Click, &FrmMenus::hpfp_Click);
    on(mkdefault, &forms::Menu::Click, &FrmMenus::mkdefault_Click);
    on(hp, &forms::Menu::Click, &FrmMenus::hp_Click);
}

// Sets the check marks from form1's settings. Effects 1 to 7 tick their own item and 8 ticks the
// last one. With specialEffect 3, efx[3] is ticked and efx[8] cleared; with 0, all eight stay
// clear.
void FrmMenus::Form_Load() {
    const PlayerSettings& settings = form1->settings;
    looplist.Checked(settings.loopPlaylist == 1.0);
    loopcd.Checked(settings.loopCd == 1.0);
    loopsingle.Checked(settings.loopSingle == 1.0);
    for (int i = 1; i <= 7; ++i) efx[i].Checked(false);
    const int effect = settings.specialEffect;
    if (effect != 8) {
        // The range test keeps a stored value such as 0 or 12 from being used as an index into
        // efx.
        if (effect >= 1 && effect <= 7) efx[effect].Checked(true);
        efx[8].Checked(false);
    } else {
        efx[8].Checked(true);
    }
}

// Puts the width back to the constructor's 5070 after any resize; the height is left alone.
void FrmMenus::Form_Resize() { Width(5070); }

// The shared path of all three openers: set the file pattern, copy the song lists, show the
// editor, then call afterShow, which has to follow Show.
void FrmMenus::fillEditor(const std::string& pattern, bool songsToo) {
    Form1& main = *form1;
    Form3& editor = *form3;
    editor.File1.Pattern(pattern);
    const int row = main.List1.ListIndex();
    // A negative row means nothing is selected, so an empty name is passed instead of reading
    // List1 at -1.
    editor.fillFrom(row >= 0 ? main.List1.List(row) : std::string(), main.engine.songs.shown,
                    main.engine.songs.paths, songsToo);
    editor.Show();
    editor.afterShow();
}

void FrmMenus::cnadd_Click() { fillEditor(kMusicPattern, true); }

// Turns polling and the CD icon timer off before stopping and closing the devices, then fills the
// editor as cnadd_Click does and adapts its caption and buttons afterwards.
void FrmMenus::opensing_Click() {
    Form1& main = *form1;
    main.engine.controls.pollOn = false;
    main.engine.controls.cdIconTimerOn = false;
    (void)media::mciSend("stop mp3");
    (void)media::mciSend("close all");
    main.engine.playing = false;
    main.showEngine();
    fillEditor(kMusicPattern, true);
    Form3& editor = *form3;
    editor.Caption(kOpenCaption);
    editor.Command5.Visible(false);
    editor.Command14.Visible(false);
    editor.Command2.Visible(false);
    editor.Dir1.Height(editor.List1.Height());
}

// Needs at least three songs: a count of 2 shows the message and leaves the editor untouched, 3
// goes on.
void FrmMenus::rndply_Click() {
    if (form1->engine.songs.count() <= 2) {
        forms::MsgBox(kFewSongsMessage, forms::vbOKOnly);
        return;
    }
    Form3& editor = *form3;
    editor.List1.Clear();
    editor.List2.Clear();
    editor.List4.Clear();
    fillEditor(kReorderPattern, false);
    editor.Frame2.Visible(true);
    editor.Caption(kReorderCaption);
}

// Index 1 and 2 run the same handlers as the File menu items; other values do nothing.
void FrmMenus::edm_Click(int Index) {
    if (Index == 1) cnadd_Click();
    if (Index == 2) rndply_Click();
}

} // namespace player
