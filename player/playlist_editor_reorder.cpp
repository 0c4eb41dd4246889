// The playlist editor's reorder panel: the old order on the left, the new order built on the
// right by dragging, adding the rest or shuffling, then saved, used or dropped.
#include "player/end_player.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/playlist_file.h"

#include "common/list_file.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/random.h"

namespace player {

namespace {

constexpr const char* kAlreadyClear =
    "    The list on the right, the New Order list, is already clear. You can drag the file names in "
    "the order you wish them to be played by dragging them from the list on the left to the list on "
    "the right. This button is for when you want to start over again. You can drag more than one file "
    "at a time if you wish.";
constexpr const char* kSaveQuestion =
    "    Would you like to save this revised order for playing as a separate Playlist? You can have as "
    "many Playlists as you like. If you click no it will be saved under the same name and no "
    "additional Playlist will be created now.";
constexpr const char* kNamePrompt = "    What would you like to call this newly revised Playlist?";
constexpr const char* kNameInUse =
    "    Sorry, that file name is already in use. Please choose a different name next time.";
constexpr const char* kSavedUnderNewName =
    "    The order has been saved under the new name. Please restart the program to load the new "
    "Playlist.";

} // namespace

// fillFrom puts a filled order here; until it has run, the first use makes an empty one, so the
// handlers need no null test. A reference from here does not outlive a later fillFrom, which
// replaces the object.
NewOrder& PlaylistEditor::newOrder() {
    if (!newOrder_)
        newOrder_ = std::make_unique<NewOrder>(std::vector<std::string>{}, std::vector<std::string>{});
    return *newOrder_;
}

// The drag pictures are stored in two buttons: Command8 lends the one shown away from the new
// list, Command9 the one shown over it. List7_DragOver swaps them as the pointer enters and
// leaves.
void PlaylistEditor::List6_MouseDown(int, int, float, float) {
    List6.DragIcon(Command8.DragIcon());
    List6.Drag(forms::vbBeginDrag);
}

void PlaylistEditor::List7_DragOver(forms::Control*, float, float, int State) {
    if (State == forms::vbEnter) List6.DragIcon(Command9.DragIcon());
    if (State == forms::vbLeave) List6.DragIcon(Command8.DragIcon());
}

void PlaylistEditor::List7_DragDrop(forms::Control* Source, float, float) {
    if (Source == &List6) dropSelected();
}

// Appends the selected old rows from top to bottom, whatever order they were selected in: rows 4
// and 1 chosen together go on as 1, then 4. Rows placed by an earlier drop are skipped by
// NewOrder::place, so dragging them again adds nothing.
void PlaylistEditor::dropSelected() {
    std::vector<int> rows;
    for (int i = 0; i < List6.ListCount(); ++i)
        if (List6.Selected(i)) rows.push_back(i);
    newOrder().place(rows);
    showNewOrder();
    if (!newOrder().empty()) Command13.Enabled(true);
    // Saving and using the order wait until each old song has a place, since a partial order would
    // drop the others from the playlist. With three songs, two placed leave the add-the-rest
    // button on; the third turns it off and turns these two on.
    if (newOrder().complete()) {
        Command10.Enabled(true);
        Command11.Enabled(true);
        Command13.Enabled(false);
    }
}

void PlaylistEditor::showNewOrder() {
    List7.Clear();
    for (const std::string& name : newOrder().names()) List7.AddItem(name);
    Label6.Caption(std::to_string(List7.ListCount()));
}

// Adds the rest by selecting the whole old list and reusing the drop: with C already placed out of
// A, B, C, the result is C, A, B. The selection is cleared last because dropSelected reads it.
void PlaylistEditor::Command13_Click() {
    for (int i = 0; i < List6.ListCount(); ++i) List6.Selected(i, true);
    dropSelected();
    Command10.Enabled(true);
    Command11.Enabled(true);
    Command13.Enabled(false);
    for (int i = 0; i < List6.ListCount(); ++i) List6.Selected(i, false);
}

void PlaylistEditor::Command9_Click() {
    if (newOrder().empty()) {
        forms::MsgBox(kAlreadyClear, forms::vbOKOnly);
        return;
    }
    // The order and its list are emptied together, and saving is switched off so that an empty
    // order cannot replace the playlist.
    newOrder().clear();
    List7.Clear();
    Label6.Caption("");
    Command13.Enabled(false);
    Command10.Enabled(false);
    Command11.Enabled(false);
}

// A shuffle starts afresh and discards what was dragged before. It places every song at once, so
// saving is enabled without asking complete().
void PlaylistEditor::Command8_Click() {
    List8.Clear();
    for (const int k : newOrder().shuffle([] { return rt::rnd(); })) List8.AddItem(std::to_string(k));
    showNewOrder();
    Command10.Enabled(true);
    Command11.Enabled(true);
}

void PlaylistEditor::Command10_Click() {
    PlayerWindow& main = *playerWindow;
    bool newName = false;
    if (forms::MsgBox(kSaveQuestion, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) ==
        forms::vbYes) {
        const std::string answer = forms::InputBox(kNamePrompt, "New name required");
        if (answer.empty()) return;
        if (!isUsablePlaylistName(answer)) {
            forms::MsgBox(kPlaylistNameRefused, forms::vbOKOnly);
            return;
        }
        const std::string path = main.appDir + "\\" + answer + ".plt";
        // The touch creates a missing file, so a free name measures 0 bytes below. A playlist with
        // contents is refused as taken, while an existing empty one may be used.
        common::touchFile(path);
        if (rt::fileLen(path) > 0) {
            forms::MsgBox(kNameInUse, forms::vbOKOnly);
            return;
        }
        main.currentPlaylist = path;
        newName = true;
    }
    if (const std::string why = savePlaylistOrSayWhy(main.currentPlaylist, newOrder().paths());
        !why.empty()) {
        forms::MsgBox(why, forms::vbOKOnly);
        return;
    }
    // After saving under a new name the program ends, and the main window's lists are not
    // replaced. Under the old name the saved order goes straight into the main window.
    if (newName) {
        forms::MsgBox(kSavedUnderNewName, forms::vbOKOnly);
        endPlayer();
        return;
    }
    Command11_Click();
}

// Hands the order to the main window without writing the playlist file itself. Unload comes last
// because the order belongs to this form.
void PlaylistEditor::Command11_Click() {
    playerWindow->replaceSongs(newOrder().rows(), newOrder().paths());
    forms::Unload(*this);
}

void PlaylistEditor::Command12_Click() { forms::Unload(*this); }

} // namespace player
