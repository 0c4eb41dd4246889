// The "Show files..." panel in its two faces: the filter face, where the user picks which files
// the listing shows, and the playlist face, where dropped songs go into one of the media
// player's playlists. The caption of the panel's title tells the faces apart; OK and Cancel
// finish both (with the file operations).
#include "hub/fileops/playlist_file.h"
#include "hub/fileops/show_files_filter.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/program_starts.h"

#include "common/list_file.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"

namespace hub {

namespace {

// Option1_Click and Option3_Click compare the title with this text to choose their branch, so both
// faces must write the caption from these constants. A title with any other text counts as the
// playlist face.
constexpr const char* kFilterTitle = "Show files...";
constexpr const char* kPlaylistTitle = "Select a Playlist below to add these to...";
constexpr const char* kTemporaryPlaylist = "Temporary playlist";
constexpr const char* kPlaylistExtension = ".plt";
constexpr forms::Colour kHoverColour = 0xFFFF00; // cyan

constexpr const char* kNotAPlainName =
    "   A playlist name cannot hold \\ / : or .. ; please type another name.";
constexpr const char* kTemporaryExplained1 =
    "    A temporary playlist is a playlist called Temporary playlist. It is not really temporary, it just "
    "gets rewritten whenever you add files to it instead of having files added to it like regular "
    "playlists. The Melvox Media Player itself has better playlists creating and editing features since "
    "playlists are only used by that program. The temporary playlist works like this, say you feel like "
    "listing to jazz but don't feel like making a playlist, just drop a few jazz songs or a directory folder "
    "of jazz songs on the Melvox Media Player icon on the toolbar, the click the 'USE A TEMPORARY PLAYLIST' "
    "option.";
constexpr const char* kTemporaryExplained2 =
    "    The playlist is still automatically saved, but unlike other playlists, next time you want to hear a "
    "few other songs, do the same thing and the temporary playlist automatically gets overwritten by your "
    "current choices. This can keep the number of playlists down, by having access to any types of files "
    "whenever you feel like it (what I call 'whim songs', ones you don't listen to often enough to want or "
    "need a playlist of them, and reserve playlists for songs you list to often), without having lots of "
    "playlists to go through. Your directories can be the playlists if they are already catagorized that "
    "way. And since it is a real playlist you can randomize it and it stays randomized and gets saved "
    "automatically as well as which song you listened to last.";

// The name is pasted in unchecked, so a typed one has to pass isPlainPlaylistName first. "Jazz"
// becomes Jazz.plt directly under homeDir.
std::string playlistPath(const std::string& name) {
    return state().homeDir + "\\" + name + kPlaylistExtension;
}

// Selects every entry equal to the name (case counts) and no other, so the last equal one ends
// up selected in the single-selection list.
void selectPlaylist(forms::ListBox& list, const std::string& name) {
    for (int i = 0; i < list.ListCount(); ++i) list.Selected(i, list.List(i) == name);
}

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the ending. Case counts: "Jazz.plt" matches ".plt", "Jazz.PLT" does not.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The panel covers the whole window, the listing's icon strips too.
void coverWindow(MainWindow& f) {
    f.Picture20.ZOrder(0);
    f.Picture20.Visible(true);
}

} // namespace

// ---- The filter face

void MainWindow::selec_Click() {
    Label9[0].Caption(kFilterTitle);
    Option1.Caption("All files");
    coverWindow(*this);
    List9.Visible(false);
    List8.Visible(false);
    Option2.Visible(true);
    Option3.Caption("Type in...");
    Command1.Caption("&OK");
    // The filter face changes no directory on opening, so a folder remembered by openPlaylistFace
    // must not linger as one to return to.
    playlistReturnDir.clear();
    Option4.Visible(false);
    Option5.Visible(false);
}

// Nothing here takes the hint away again; ListView1_MouseMove empties Label13 once the pointer
// reaches the list.
void MainWindow::selec_MouseMove(int, int, float, float) {
    selec.ForeColor(kHoverColour);
    Label13.Caption("Select only certain types of files to show");
}

// Applies a filter without opening the panel: it sets the options and boxes a user would set
// there, then runs the handler of the OK button. Index 0 chooses all files; index 2 leaves box 2
// as the one checked, provided that box exists.
void MainWindow::Image4_Click(int Index) {
    Label9[0].Caption(kFilterTitle);
    // Boxes left checked by an earlier choice would otherwise be added to the group picked now.
    for (int box = 1; box <= kFileTypeGroups; ++box) chck[box].Value(forms::vbUnchecked);
    if (Index == 0) {
        Option1.Value(true);
    } else {
        Option2.Value(true);
        if (chck.exists(Index)) chck[Index].Value(forms::vbChecked);
    }
    command1_Click();
}

// ---- The playlist face

void MainWindow::openPlaylistFace(bool showPanel) {
    Label9[0].Caption(kPlaylistTitle);
    Option1.Caption("Run the Melvox Media Player");
    // Has to be read before the moves to home below, or it would hold home instead of the folder
    // the user came from.
    playlistReturnDir = sys::CurDir();
    // Without the panel the controls keep their state, but the title, the remembered folder, the
    // move to home and the filling of List8 still take place.
    if (showPanel) {
        coverWindow(*this);
        List8.Visible(true);
        List9.Visible(true);
        Option4.Visible(true);
        Option5.Visible(true);
        Option2.Visible(false);
        Frame3.Visible(false);
        Frame4.Visible(false);
        // No choice starts out marked. Option1_Click and Option3_Click clear their option again on
        // this face, so there they work like push buttons.
        Option1.Value(false);
        Option3.Value(false);
        Option4.Value(false);
        Option3.Caption("Create a New Playlist");
        Command1.Caption("Select");
    }
    sys::ChDrive(state().homeDir);
    sys::ChDir(state().homeDir);
    dirBoxGo(state().homeDir);
    // Every playlist in home, whatever pattern the listing shows.
    List8.Clear();
    File2.Pattern("*.*");
    // List8 is already cleared, so a home folder the file box does not accept leaves an empty list
    // rather than old names.
    if (!File2.Path(state().homeDir)) return;
    File2.Refresh();
    for (int i = 0; i < File2.ListCount(); ++i) {
        const std::string file = File2.List(i);
        // Rows hold the bare name, which playlistPath turns back into a file: "Jazz.plt" has 8
        // characters, less 4 for the extension, giving "Jazz".
        if (endsWith(file, kPlaylistExtension))
            List8.AddItem(file.substr(0, file.size() - std::string(kPlaylistExtension).size()));
    }
}

// Takes the short way through the playlist face: it prepares the temporary playlist, selects its
// row, hides the panel and goes on as if Command1 had been pressed.
void MainWindow::option4_Click() {
    const std::string temporary = playlistPath(kTemporaryPlaylist);
    static_cast<void>(
        rt::removeFile(temporary)); // a playlist that stays has its lines rewritten after the songs
    common::touchFile(temporary);
    // The folder scan may have listed this name already. Two equal rows do no harm, since
    // selectPlaylist settles on the last and both lead to the same file.
    List8.AddItem(kTemporaryPlaylist);
    selectPlaylist(List8, kTemporaryPlaylist);
    Option5.Visible(false);
    Option4.Visible(false);
    Picture20.Visible(false);
    command1_Click();
}

// Only explains: the option is unmarked at once so that it can be chosen again, and the list and
// its selection stay untouched.
void MainWindow::Option5_Click() {
    Option5.Value(false);
    forms::MsgBox(kTemporaryExplained1, forms::vbOKOnly);
    forms::MsgBox(kTemporaryExplained2, forms::vbOKOnly);
}

// ---- Options of both faces

void MainWindow::Option1_Click() {
    // On the filter face the choice just waits for Command1; on the playlist face it starts the
    // player at once and closes the panel.
    if (Label9[0].Caption() == kFilterTitle) {
        Command1.Default(true);
        Frame3.Visible(false);
        Frame4.Visible(false);
        return;
    }
    Option1.Value(false);
    startFromHome(mediaPlayerStart(state().homeDir, "?*"), state().homeDir);
    Picture20.Visible(false);
}

// Needs no test of the title, because openPlaylistFace hides this option whenever it shows the
// panel. Frame3 and Frame4 are switched together so that one replaces the other.
void MainWindow::Option2_Click() {
    Command1.Default(true);
    Frame3.Visible(true);
    Frame4.Visible(false);
}

void MainWindow::Option3_Click() {
    if (Label9[0].Caption() == kFilterTitle) {
        Command1.Default(true);
        Frame3.Visible(false);
        Frame4.Visible(true);
        Text1.SetFocus();
        return;
    }
    Option3.Value(false);
    const std::string name = forms::InputBox("What would you like to all this Playlist?", "", "");
    // An empty answer creates nothing and leaves the list's selection as it was.
    if (name.empty()) return;
    // The name becomes a file in home and nowhere else.
    if (!isPlainPlaylistName(name)) {
        forms::MsgBox(kNotAPlainName, forms::vbOKOnly);
        return;
    }
    // The file is made right away, before Command1 is pressed. Unlike option4_Click, this deletes
    // nothing first and leaves the panel open with the new row selected.
    common::touchFile(playlistPath(name));
    List8.AddItem(name);
    selectPlaylist(List8, name);
}

// ---- Hints and the default button

void MainWindow::Picture20_Paint() {
    // The window has one default button, and txtOpenSave_Change for one gives that role to
    // cmdopensave. Until a choice on the panel makes Command1 the default, each paint hands Return
    // to command2.
    if (!Command1.Default()) command2.Default(true);
}

// The panel and Frame3 clear the hint because the check boxes report moves over them, not the
// pointer leaving.
void MainWindow::picture20_MouseMove(int, int, float, float) { Label17.Caption(""); }

void MainWindow::chck_MouseMove(int Index, int, int, float, float) {
    // An index outside 1 to kFileTypeGroups never reaches groupHint, and the previous hint stays.
    if (Index >= 1 && Index <= kFileTypeGroups) Label17.Caption(groupHint(Index));
}

void MainWindow::Frame3_MouseMove(int, int, float, float) { Label17.Caption(""); }

// For the control arrays chck and Image4 the event is named by a member pointer, and their
// handlers receive the element's index as first argument.
void MainWindow::wireShowFilesEvents() {
    on(selec.Click, &MainWindow::selec_Click);
    on(selec.MouseMove, &MainWindow::selec_MouseMove);
    on(Option1.Click, &MainWindow::Option1_Click);
    on(Option2.Click, &MainWindow::Option2_Click);
    on(Option3.Click, &MainWindow::Option3_Click);
    on(Option4.Click, &MainWindow::option4_Click);
    on(Option5.Click, &MainWindow::Option5_Click);
    on(Picture20.Paint, &MainWindow::Picture20_Paint);
    on(Picture20.MouseMove, &MainWindow::picture20_MouseMove);
    on(chck, &forms::CheckBox::MouseMove, &MainWindow::chck_MouseMove);
    on(Frame3.MouseMove, &MainWindow::Frame3_MouseMove);
    on(Image4, &forms::Image::Click, &MainWindow::Image4_Click);
    on(Command1.Click, &MainWindow::command1_Click);
    on(command2.Click, &MainWindow::Command2_Click);
}

} // namespace hub
