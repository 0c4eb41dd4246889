// The "Show files..." panel's OK and Cancel. In the filter face OK gives the file list its new
// pattern and lists the folder again; in the playlist face it adds the songs to the chosen
// playlist, starts the media player on it and goes back to the folder shown before.
#include "hub/fileops/playlist_file.h"
#include "hub/fileops/show_files_filter.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/program_starts.h"

#include "common/list_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <fstream>
#include <iterator>

namespace hub {

namespace {

constexpr const char* kFilterTitle = "Show files...";
constexpr const char* kNoPlaylistChosen =
    "   You have not selected a Playlist to add these songs to. If there is no Playlist then click Create a "
    "new Playlist and then select it or click Cancel";

std::string fileBytes(const std::string& windowsPath) {
    std::ifstream in(sys::toHostPath(windowsPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The last selected entry of a list, -1 for none.
int lastSelected(forms::ListBox& list) {
    int chosen = -1;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) chosen = i;
    return chosen;
}

// Back to the folder the playlist face was opened from; one that cannot be entered any more
// leaves home shown.
void returnFromPlaylists(MainWindow& f) {
    const std::string back = f.playlistReturnDir;
    if (!back.empty() && sys::ChDrive(back) && sys::ChDir(back)) f.dirBoxGo(back);
    f.playlistReturnDir.clear();
}

void closePanel(MainWindow& f) {
    f.Picture20.Visible(false);
    f.main.Visible(true);
    f.refreshlist();
    f.txtOpenSave.Text("");
}

} // namespace

void MainWindow::command1_Click() {
    if (Label9[0].Caption() == kFilterTitle) {
        Picture20.Visible(false);
        main.Visible(true);
        if (Option1.Value()) File1.Pattern("*.*");
        if (Option3.Value()) File1.Pattern(listingPattern(Text1.Text()));
        if (Option2.Value()) {
            std::array<bool, kFileTypeGroups> checked{};
            for (int box = 1; box <= kFileTypeGroups; ++box)
                checked[static_cast<std::size_t>(box - 1)] = chck[box].Value() == forms::vbChecked;
            File1.Pattern(listingPattern(joinCheckedGroups(checked)));
        }
        refreshlist();
        txtOpenSave.Text("");
        return;
    }

    const int chosen = lastSelected(List8);
    if (chosen < 0) {
        forms::MsgBox(kNoPlaylistChosen, forms::vbOKOnly);
        return;
    }
    const std::string name = List8.List(chosen);
    const std::string playlist = state().homeDir + "\\" + name + ".plt";
    common::touchFile(playlist);
    std::vector<std::string> songs;
    for (int i = 0; i < List9.ListCount(); ++i) songs.push_back(List9.List(i));
    // Written beside the old playlist and renamed over it: a failed write keeps the old one.
    static_cast<void>(common::replaceTextFile(playlist, playlistWithSongs(songs, fileBytes(playlist))));
    List9.Clear();
    startFromHome(mediaPlayerStart(state().homeDir, playlist), state().homeDir);
    returnFromPlaylists(*this);
    closePanel(*this);
}

void MainWindow::Command2_Click() {
    if (Label9[0].Caption() != kFilterTitle) returnFromPlaylists(*this);
    Picture20.Visible(false);
    List9.Clear();
    closePanel(*this);
}

} // namespace hub
