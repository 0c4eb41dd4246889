// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The menu holder's items: most post a command to the dispatcher; the games, the media player,
// the help pages, the setup wizard, the auto-add search and the New items act themselves.
#include "hub/shell/menu_holder.h"

#include "common/about_box.h"
#include "common/list_file.h"
#include "hub/shell/main_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/list_files.h"
#include "hub/shell/menu_messages.h"
#include "hub/shell/name_refusal.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/program_starts.h"
#include "platform/forms/open_failure.h"
#include "platform/system/current_dir.h"
#include "platform/system/name_case.h"
#include "platform/system/shell_open.h"

namespace hub {

namespace {

// Fills the mailbox before moving the focus, so whatever the focus change runs finds the command
// in place. The mailbox holds one command: a new post replaces one still waiting.
void post(PostedCommand command) {
    state().commandMailbox.posted = std::move(command);
    mainWindow->Command13.SetFocus();
}

} // namespace

// The three forms differ in what goes along with the code: nothing, a text or a number. Fields not
// named keep their defaults.
void postCommand(Command code) { post({.code = code}); }

void postCommand(Command code, const std::string& text) { post({.code = code, .text = text}); }

void postCommand(Command code, int choice) { post({.code = code, .choice = choice}); }

namespace {

void openHelpPage(const char* page) {
    const std::string path = state().homeDir + "\\" + page;
    forms::reportOpen(sys::ShellExecuteA("", path, "", "", 1), path);
}

// A toggle of the Setup menu: the setting becomes 0 when the item was marked, 1 when not.
int toggled(forms::Menu& item) {
    const int value = item.Checked() ? 0 : 1;
    item.Checked(value == 1);
    return value;
}

} // namespace

// ---- File menu
void MenuHolder::ope_Click() { postCommand(Command::Open); }
void MenuHolder::omen_Click(int Index) {
    if (Index == 2)
        postCommand(Command::OpenInNotepad);
    else if (Index == 3)
        postCommand(Command::OpenInWrite);
}
void MenuHolder::opall_Click() { postCommand(Command::OpenAll); }
// Sends the caption, not the index, so the clearing item arrives as its own text,
// kClearRecentFilesCaption.
void MenuHolder::lastfl_Click(int Index) { postCommand(Command::RecentFile, items("lastfl")[Index].Caption()); }
void MenuHolder::ltwo_Click(int Index) { postCommand(Command::StartLoad2, items("ltwo")[Index].Caption()); }
void MenuHolder::encmen_Click(int Index) { postCommand(Command::Encode, Index); }
void MenuHolder::decmen_Click(int Index) { postCommand(Command::Decode, Index); }
void MenuHolder::fmen_Click(int Index) {
    if (Index == 1)
        postCommand(Command::FileSearch);
    else if (Index == 3)
        postCommand(Command::VirusScan);
    else if (Index == 5)
        postCommand(Command::Exit);
}

// ---- Edit menu
void MenuHolder::emen_Click(int Index) {
    // The backup item (4) and the list manager (12) are never shown; their commands stay wired.
    static const std::map<int, Command> codes = {
        {1, Command::SelectAll},         {4, Command::Backup},          {6, Command::Rename},
        {7, Command::Clone},             {8, Command::ToInbox},         {11, Command::ListManager},
        {12, Command::ShowCopyMoveLists}, {14, Command::AddToMergeList}, {15, Command::ShowMerge},
        {16, Command::Split},            {18, Command::Delete},         {19, Command::RemoveEmptyFolder}};
    // This item only shows a help text. Posting None still replaces a waiting command and moves
    // the focus, as the other items do.
    if (Index == 2) {
        forms::MsgBox(msg::kCopyMoveHelp);
        postCommand(Command::None);
        return;
    }
    // Indexes without an entry, such as the separators, post nothing.
    if (auto c = codes.find(Index); c != codes.end())
        postCommand(c->second);
}

// ---- View menu and the popup's twins
void MenuHolder::showex_Click() {
    // The mark flips first and the setting is read back from it, so the two agree before Resort is
    // posted.
    forms::Menu& showex = item("showex");
    showex.Checked(!showex.Checked());
    state().settings.showExtensions = showex.Checked() ? 1 : 0;
    postCommand(Command::Resort);
}

// Serves sor and sorbo. Clears all four marks in both menus before setting one, so the two menus
// stay alike and show a single sort; index must be 0 to 3.
void MenuHolder::sortChosen(int index) {
    for (int i = 0; i <= 3; ++i) {
        items("sor")[i].Checked(false);
        items("sorbo")[i].Checked(false);
    }
    items("sor")[index].Checked(true);
    items("sorbo")[index].Checked(true);
    state().settings.sortMethod = index;
    postCommand(Command::Resort);
}
void MenuHolder::sor_Click(int Index) { sortChosen(Index); }
void MenuHolder::sorbo_Click(int Index) { sortChosen(Index); }
// Leaves the marks as they are, since the load sets them from viewMode. Index 5 is hidden and
// posts nothing.
void MenuHolder::fmt_Click(int Index) {
    if (Index <= 4)
        postCommand(Command::View, Index);
}
void MenuHolder::iv_Click(int Index) { fmt_Click(Index); }

// ---- New menu
void MenuHolder::numen_Click(int Index) {
    if (Index == 1)
        postCommand(Command::NewFolder);
    else if (Index == 2)
        postCommand(Command::AddToToolbar);
    else if (Index == 4)
        postCommand(Command::NewHyperlink);
}

// Creates a file of the chosen type under a typed name and has it opened; the last element asks
// for the list editor instead. Each refusal returns before anything is created.
void MenuHolder::nw_Click(int Index) {
    auto& nw = items("nw");
    if (Index == nw.UBound()) {
        postCommand(Command::EditNewList, nw[Index].Caption());
        return;
    }
    // Checked before the cast to an unsigned type, where a negative index would turn into a huge
    // one.
    if (Index < 0 || Index >= static_cast<int>(state().newMenuEntries.size()))
        return;
    const std::string extension = newMenuExtension(state().newMenuEntries[static_cast<std::size_t>(Index)]);
    const std::string answer = forms::InputBox("Enter a name for the new " + extension +
                                                   " file to create in this directory.",
                                               "New " + extension, "");
    if (answer.empty())
        return;
    // With an extension of ".txt", the answer "notes.TXT" has the tail ".TXT", which matches
    // without regard to case, and the call ends with no file made. An answer no longer than the
    // extension is compared whole.
    const std::string tail = answer.size() > extension.size() ? answer.substr(answer.size() - extension.size()) : answer;
    if (sys::sameNameIgnoringCase(tail, extension))
        return;
    // The new file goes into the shown folder and nowhere else.
    const std::string name = answer + extension;
    // Both checks see the full name with its extension, while the message is built from the typed
    // answer alone.
    if (!common::isPlainTypedName(name) || !common::isListedName(name)) {
        forms::MsgBox(refusedNameText(answer));
        return;
    }
    // Comes before the post, so that OpenNewFile has a file to open. The name is relative, so the
    // current directory receives it.
    common::touchFile(name);
    postCommand(Command::OpenNewFile, name);
}

// ---- Setup menu
void MenuHolder::smen_Click(int Index) {
    auto& smen = items("smen");
    switch (Index) {
    case 1: {
        // The wizard starts from the stored settings; only a value of exactly 1 ticks a box.
        SetupWizardTicks ticks;
        ticks.fullColour = state().settings.fullColour == 1;
        ticks.singleClickDirs = state().settings.singleClickDirs == 1;
        ticks.singleClickFiles = state().settings.singleClickFiles == 1;
        ticks.useRecycle = state().settings.useRecycle == 1;
        ticks.previewBar = state().settings.previewBar == 1;
        // Other start modes leave startDirOption at its default.
        if (state().settings.startDirMode == 2 || state().settings.startDirMode == 3)
            ticks.startDirOption = state().settings.startDirMode;
        setupWizardShow(ticks);
        return;
    }
    case 2: postCommand(Command::AddToToolbar); return;
    case 3: postCommand(Command::ShowToolbarFolder); return;
    // In cases 5 to 7 the new value is stored before the command is posted, so the dispatcher can
    // read it: a marked item stores 0, a plain one 1.
    case 5: state().settings.shiftRightColumn = toggled(smen[5]); postCommand(Command::ShiftRightColumn); return;
    case 6: state().settings.xpThemeAdjust = toggled(smen[6]); postCommand(Command::ThemeAdjust); return;
    case 7: state().autoSearch = toggled(smen[7]); postCommand(Command::AutoSearch); return;
    // Works on the directory that is current at the time of the click, folded to lower case.
    case 9: searchWindowShow("Auto-add Hyperlinks", sys::foldCase(sys::CurDir()), "", ""); return;
    default: return;
    }
}

// ---- ZIP/HTX menu
void MenuHolder::zmen_Click(int Index) {
    if (Index == 1 || Index == 3)
        postCommand(Command::DecoderProgram, Index);
}

// ---- Games menu
void MenuHolder::startGame(const std::string& levelCode) { startFromHome(gameStart(state().homeDir, levelCode), state().homeDir); }

void MenuHolder::noah() { forms::MsgBox(std::string(msg::kLevelNotIncluded) + msg::kMakerSite + "."); }

void MenuHolder::twod_Click(int Index) {
    // Places 0 and 3 are fillers that let Index be used as it is: item 4 starts level code "3",
    // and item 3 is answered by the notice.
    static const char* const levels[] = {"", "1", "2", "", "3"};
    if (Index == 3)
        noah();
    else if (Index >= 1 && Index <= 4)
        startGame(levels[Index]);
}
void MenuHolder::sqard_Click() { startGame("z"); }
// The six wall levels give the same notice, so the index is not needed.
void MenuHolder::wal_Click(int) { noah(); }
void MenuHolder::tetr_Click() { noah(); }
void MenuHolder::fourd_Click(int Index) { startGame(Index == 1 ? "4" : "5"); }

// Message boxes are modal, so the help page opens after both texts have been closed.
void MenuHolder::abgames_Click() {
    forms::MsgBox(msg::kWhatGames, forms::vbOKOnly, msg::kWhatGamesTitle);
    forms::MsgBox(msg::kGamesText);
    openHelpPage(msg::kGamesHelpPage);
}

// ---- A/V menu: the media player, with home as its folder for settings and playlists
void MenuHolder::avmen_Click(int Index) {
    if (Index != 5)
        return;
    startFromHome(mediaPlayerStart(state().homeDir, "?*" + state().homeDir), state().homeDir);
    // None has the same effect here as after the copy and move help: a waiting command is replaced
    // and the focus moves.
    postCommand(Command::None);
}

// ---- Help menu
void MenuHolder::hmen_Click(int Index) {
    // Indexes not listed are separators or the hidden item 3.
    switch (Index) {
    case 1: openHelpPage(msg::kHubHelpPage); return;
    // Shows the player's text, then opens the same page as case 1.
    case 4: forms::MsgBox(msg::kPlayerHelp); openHelpPage(msg::kHubHelpPage); return;
    case 5: forms::MsgBox(msg::kGamesText); openHelpPage(msg::kGamesHelpPage); return;
    case 7: forms::MsgBox(std::string(msg::kSupport) + msg::kProductSite); return;
    case 11: common::aboutBoxShow("About Torvane 2009", true); return;
    default: return;
    }
}

// ---- The file list's popup
void MenuHolder::popn_Click() { postCommand(Command::Open); }
// Posts the whole caption, such as "onto drive c:", so rewording driveItemCaption changes what the
// dispatcher has to read.
void MenuHolder::ddrv_Click(int Index) { postCommand(Command::CopyToDrive, items("ddrv")[Index].Caption()); }
// Same command as ltwo_Click; the load gives both arrays the same captions.
void MenuHolder::lttwo_Click(int Index) { postCommand(Command::StartLoad2, items("lttwo")[Index].Caption()); }
void MenuHolder::dellsel_Click() { postCommand(Command::Delete); }
void MenuHolder::pmen_Click(int Index) {
    if (Index == 1)
        postCommand(Command::SelectionPopup);
    else if (Index == 3)
        postCommand(Command::Rename);
    else if (Index == 5)
        postCommand(Command::Resort);
}

// ---- A toolbar item's menu
void MenuHolder::remtool_Click() {
    // The command carries no name, so toolPopupFile has to hold the icon's file before this item
    // is chosen.
    const int answer = forms::MsgBox("    Are you sure you wish to delete this icon named " + state().toolPopupFile +
                                         " from the toolbar?",
                                     forms::vbYesNo | forms::vbQuestion);
    if (answer == forms::vbYes)
        postCommand(Command::DeleteToolbarItem);
}
void MenuHolder::chzp_Click() { postCommand(Command::ToolbarPicture); }

// ---- The recent folders
void MenuHolder::lastfilm_Click(int Index) { postCommand(Command::RecentFolder, items("lastfilm")[Index].Caption()); }

} // namespace hub
