// The menu holder's items: most post a command to the dispatcher; the games, the media player,
// the help pages, the setup wizard, the auto-add search and the New items act themselves.
#include "hub/shell/frmmenus.h"

#include "common/list_file.h"
#include "hub/shell/frmopensave.h"
#include "hub/shell/hub_globals.h"
#include "hub/shell/list_files.h"
#include "hub/shell/menu_messages.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/program_starts.h"
#include "platform/system/current_dir.h"
#include "platform/system/name_case.h"
#include "platform/system/shell_open.h"

namespace hub {

// Hands a command over through shared state: the focus arriving on Command13 sets off the
// dispatcher, so the code must be stored before SetFocus. menuArgument is left as it was, so this
// form suits commands that take no argument.
void postCommand(int code) {
    menuCommand = code;
    FrmOpensave->Command13.SetFocus();
}

// The argument, like the code, has to be in place before the focus moves. Numbers travel as text.
void postCommand(int code, const std::string& argument) {
    menuCommand = code;
    menuArgument = argument;
    FrmOpensave->Command13.SetFocus();
}

namespace {

void openHelpPage(const char* page) { sys::ShellExecuteA("", homeDir + "\\" + page, "", "", 1); }

// A toggle of the Setup menu: the setting becomes 0 when the item was marked, 1 when not.
int toggled(forms::Menu& item) {
    // The old state is read from the menu mark and not from the setting, so the two agree
    // afterwards even if they had drifted apart.
    const int value = item.Checked() ? 0 : 1;
    item.Checked(value == 1);
    return value;
}

} // namespace

// ---- File menu
void FrmMenusForm::ope_Click() { postCommand(1); }
// Items 2 and 3 have command codes equal to their index; a click on another index does nothing.
void FrmMenusForm::omen_Click(int Index) {
    if (Index == 2 || Index == 3)
        postCommand(Index);
}
void FrmMenusForm::opall_Click() { postCommand(4); }
// The caption is the argument here and in the other lists of recent items, so a change to how
// captions are written also changes what the command receives.
void FrmMenusForm::lastfl_Click(int Index) { postCommand(5, items("lastfl")[Index].Caption()); }
void FrmMenusForm::ltwo_Click(int Index) { postCommand(6, items("ltwo")[Index].Caption()); }
void FrmMenusForm::encmen_Click(int Index) { postCommand(7, std::to_string(Index)); }
void FrmMenusForm::decmen_Click(int Index) { postCommand(8, std::to_string(Index)); }
void FrmMenusForm::fmen_Click(int Index) {
    if (Index == 1)
        postCommand(9);
    else if (Index == 3)
        postCommand(10);
    else if (Index == 5)
        postCommand(11);
}

// ---- Edit menu
void FrmMenusForm::emen_Click(int Index) {
    // The backup item (4) and the list manager (12) are never shown; their commands stay wired.
    static const std::map<int, int> codes = {{1, 12},  {4, 13},  {6, 14},  {7, 15},  {8, 16},  {11, 17},
                                             {12, 18}, {14, 19}, {15, 20}, {16, 21}, {18, 22}, {19, 23}};
    // Item 2 only explains copying and moving, so it has no entry in the table and returns before
    // the lookup.
    if (Index == 2) {
        forms::MsgBox(msg::kCopyMoveHelp);
        FrmOpensave->Command13.SetFocus(); // nothing posted: the dispatcher only resets
        return;
    }
    // Item 14, for example, posts 19, while an index missing from the table, such as 3, posts
    // nothing.
    if (auto c = codes.find(Index); c != codes.end())
        postCommand(c->second);
}

// ---- View menu and the popup's twins
void FrmMenusForm::showex_Click() {
    // The mark is flipped first and the setting copied from it, so both are current when command
    // 24 is posted.
    forms::Menu& showex = item("showex");
    showex.Checked(!showex.Checked());
    settings.showExtensions = showex.Checked() ? 1 : 0;
    postCommand(24);
}

// Serves both sort menus, whose items match index for index. The index is also the stored sort
// method, so it must lie in 0 to 3.
void FrmMenusForm::sortChosen(int index) {
    // The items act as a single choice: all four marks are cleared in both menus before one is
    // set.
    for (int i = 0; i <= 3; ++i) {
        items("sor")[i].Checked(false);
        items("sorbo")[i].Checked(false);
    }
    items("sor")[index].Checked(true);
    items("sorbo")[index].Checked(true);
    settings.sortMethod = index;
    postCommand(24);
}
void FrmMenusForm::sor_Click(int Index) { sortChosen(Index); }
void FrmMenusForm::sorbo_Click(int Index) { sortChosen(Index); }
void FrmMenusForm::fmt_Click(int Index) {
    if (Index <= 4)
        postCommand(25, std::to_string(Index));
}
// The popup's twin goes through fmt_Click so that both menus share the limit on the index.
void FrmMenusForm::iv_Click(int Index) { fmt_Click(Index); }

// ---- New menu
void FrmMenusForm::numen_Click(int Index) {
    if (Index == 1)
        postCommand(26);
    else if (Index == 2)
        postCommand(27);
    else if (Index == 4)
        postCommand(28);
}

// The last item posts its own caption. Those before it stand in the order of newMenuEntries, and
// the index picks the entry whose extension the new file gets.
void FrmMenusForm::nw_Click(int Index) {
    auto& nw = items("nw");
    if (Index == nw.UBound()) {
        postCommand(29, nw[Index].Caption());
        return;
    }
    // Guards the lookup below, since the menu and the entry list are separate and may differ in
    // length.
    if (Index < 0 || Index >= static_cast<int>(newMenuEntries.size()))
        return;
    const std::string extension = newMenuExtension(newMenuEntries[static_cast<std::size_t>(Index)]);
    const std::string answer = forms::InputBox("Enter a name for the new " + extension +
                                                   " file to create in this directory.",
                                               "New " + extension, "");
    // Cancelling the box gives an empty answer as well, so both end here without a file.
    if (answer.empty())
        return;
    // The length test keeps the unsigned subtraction from wrapping round; an answer no longer than
    // the extension is compared whole.
    const std::string tail = answer.size() > extension.size() ? answer.substr(answer.size() - extension.size()) : answer;
    if (sys::sameNameIgnoringCase(tail, extension))
        return;
    // The new file goes into the shown folder and nowhere else.
    const std::string name = answer + extension;
    // The check runs on the finished name, extension included, before anything touches the disk.
    if (!common::isPlainTypedName(name))
        return;
    // The file is created before command 41 is posted, so it exists by the time the command gets
    // its name.
    common::touchFile(name);
    postCommand(41, name);
}

// ---- Setup menu
void FrmMenusForm::smen_Click(int Index) {
    auto& smen = items("smen");
    switch (Index) {
    case 1: {
        SetupWizardTicks ticks;
        ticks.fullColour = settings.fullColour == 1;
        ticks.singleClickDirs = settings.singleClickDirs == 1;
        ticks.singleClickFiles = settings.singleClickFiles == 1;
        ticks.useRecycle = settings.useRecycle == 1;
        ticks.previewBar = settings.previewBar == 1;
        // With another start mode, startDirOption keeps the default that SetupWizardTicks gives
        // it.
        if (settings.startDirMode == 2 || settings.startDirMode == 3)
            ticks.startDirOption = settings.startDirMode;
        setupWizardShow(ticks);
        return;
    }
    case 2: postCommand(27); return;
    case 3: postCommand(30); return;
    // For items 5 to 7 the new value is stored before the command is posted, so the dispatcher
    // finds the changed setting.
    case 5: settings.shiftRightColumn = toggled(smen[5]); postCommand(31); return;
    case 6: settings.xpThemeAdjust = toggled(smen[6]); postCommand(32); return;
    case 7: autoSearch = toggled(smen[7]); postCommand(33); return;
    case 9: winSeekShow("Auto-add Hyperlinks", sys::foldCase(sys::CurDir()), "", ""); return;
    default: return;
    }
}

// ---- ZIP/HTX menu
void FrmMenusForm::zmen_Click(int Index) {
    if (Index == 1 || Index == 3)
        postCommand(34, std::to_string(Index));
}

// ---- Games menu
void FrmMenusForm::startGame(const std::string& levelCode) { startFromHome(gameLine(homeDir, levelCode), homeDir); }

void FrmMenusForm::noah() { forms::MsgBox(std::string(msg::kLevelNotIncluded) + msg::kMakerSite + "."); }

void FrmMenusForm::twod_Click(int Index) {
    // Indexed by menu item, with empty strings holding the places of 0 and 3. Item 4 therefore
    // starts level "3".
    static const char* const levels[] = {"", "1", "2", "", "3"};
    if (Index == 3)
        noah();
    else if (Index >= 1 && Index <= 4)
        startGame(levels[Index]);
}
void FrmMenusForm::sqard_Click() { startGame("z"); }
void FrmMenusForm::wal_Click(int) { noah(); }
void FrmMenusForm::tetr_Click() { noah(); }
// Item 1 starts level "4"; any other index starts "5".
void FrmMenusForm::fourd_Click(int Index) { startGame(Index == 1 ? "4" : "5"); }

// Message boxes wait for an answer, so the help page opens only after both are closed.
void FrmMenusForm::abgames_Click() {
    forms::MsgBox(msg::kWhatGames, forms::vbOKOnly, msg::kWhatGamesTitle);
    forms::MsgBox(msg::kGamesText);
    openHelpPage(msg::kGamesHelpPage);
}

// ---- A/V menu: the media player, with home as its folder for settings and playlists
void FrmMenusForm::avmen_Click(int Index) {
    if (Index != 5)
        return;
    startFromHome(mediaPlayerLine(homeDir, "?*" + homeDir), homeDir);
    // Moves the focus without storing a code, as the copy and move help does.
    FrmOpensave->Command13.SetFocus();
}

// ---- Help menu
void FrmMenusForm::hmen_Click(int Index) {
    switch (Index) {
    case 1: openHelpPage(msg::kHubHelpPage); return;
    case 4: forms::MsgBox(msg::kPlayerHelp); openHelpPage(msg::kHubHelpPage); return;
    case 5: forms::MsgBox(msg::kGamesText); openHelpPage(msg::kGamesHelpPage); return;
    case 7: forms::MsgBox(std::string(msg::kSupport) + msg::kProductSite); return;
    case 11: aboutBoxShow(); return;
    default: return;
    }
}

// ---- The file list's popup
void FrmMenusForm::popn_Click() { postCommand(1); }
void FrmMenusForm::ddrv_Click(int Index) { postCommand(36, items("ddrv")[Index].Caption()); }
// Posts the same command as ltwo_Click, with the caption taken from this popup's own list.
void FrmMenusForm::lttwo_Click(int Index) { postCommand(6, items("lttwo")[Index].Caption()); }
void FrmMenusForm::dellsel_Click() { postCommand(22); }
// Items 3 and 5 reuse codes posted elsewhere: 14 is also item 6 of the Edit menu, and 24 also
// follows a change of sorting.
void FrmMenusForm::pmen_Click(int Index) {
    if (Index == 1)
        postCommand(37);
    else if (Index == 3)
        postCommand(14);
    else if (Index == 5)
        postCommand(24);
}

// ---- A toolbar item's menu
void FrmMenusForm::remtool_Click() {
    // The question names toolPopupFile, which must already hold the icon the menu was opened on.
    // An answer other than Yes posts nothing.
    const int answer = forms::MsgBox("    Are you sure you wish to delete this icon named " + toolPopupFile +
                                         " from the toolbar?",
                                     forms::vbYesNo | forms::vbQuestion);
    if (answer == forms::vbYes)
        postCommand(85, "2");
}
void FrmMenusForm::chzp_Click() { postCommand(86); }

// ---- The recent folders
void FrmMenusForm::lastfilm_Click(int Index) { postCommand(50, items("lastfilm")[Index].Caption()); }

} // namespace hub
