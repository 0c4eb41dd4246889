// The prompt dialog's skin panel: choose a picture for the main surface, no picture, or a random
// or sequential choice among home's pictures at each start; and the picture picker it opens.
#include "hub/fileops/prompt/prompt_dialog.h"

#include "common/path_parts.h"
#include "hub/shell/appearance_panels.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/picker_boxes.h"
#include "hub/shell/setup_wizard.h"
#include "platform/system/name_case.h"

namespace hub {

namespace {

constexpr const char* kSelectPrompt = "Select picture to use for this program's background.";
constexpr const char* kNothingSelected = "  You have not selected a file to add.";
constexpr const char* kRestartNeeded = "The program must now be restarted for changes to be complete.";

// The text names two folders: rootDir fills the place of the home directory and homeDir that of
// the folder holding the pictures. Both are plain strings, so a swapped call would still compile
// and tell the user the wrong folders.
std::string sequentialText(const std::string& rootDir, const std::string& homeDir) {
    return "   You have chosen to use all available backgrounds sequentially. In other words when you run "
           "this "
           "program once, it will use the first available background picture (skin). When you run it again, "
           "it "
           "will use the next one each time until it reaches the end, then it will start again with the "
           "first "
           "background. The available pictures to use are found in this program's 'SYSTEM' folder in its "
           "home "
           "directory, which is currently " +
           rootDir + " so the pictures would be the ones found in the " + homeDir +
           " folder. This program comes with several different skins or background pictures which you can "
           "alternate through as it will select one out of those pictures. If you don't like one or two then "
           "you "
           "can delete the ones you don't like and they will not be chosen, or if you want to use the same "
           "background all the time, click the 'Select or change picture' button and choose whichever one "
           "you "
           "want this program to use whenever it is started.";
}

// Takes its folders in the same order as sequentialText.
std::string randomText(const std::string& rootDir, const std::string& homeDir) {
    return "   You have chosen to randomly select a different picture to use for this program's background "
           "whenever you start the program from the pictures which are found in this program's 'SYSTEM' "
           "folder "
           "in its home directory, which is currently " +
           rootDir + " so the pictures would be the ones found in the " + homeDir +
           " folder. This program comes with several different skins or background pictures which you can "
           "alternate through as it will randomly select one out of those pictures. If you don't like one or "
           "two "
           "then you can delete the ones you don't like and they will not be chosen, or if you want to use "
           "the "
           "same background all the time, click the 'Select or change picture' button and choose whichever "
           "one "
           "you want this program to use whenever it is started.";
}

} // namespace

// Called at the end of the constructor, when every control of the panel and the picker already
// exists as a member.
void PromptDialog::wireSkinPanel() {
    on(delthem.Click, &PromptDialog::delthem_Click);
    on(deldont.Click, &PromptDialog::deldont_Click);
    on(Command10.Click, &PromptDialog::Command10_Click);
    on(Command6.Click, &PromptDialog::Command6_Click);
    on(Command1.Click, &PromptDialog::command1_Click);
    on(Command5.Click, &PromptDialog::command5_Click);
    on(Picture1.Paint, &PromptDialog::Picture1_Paint);
    on(Drive1.Change, &PromptDialog::Drive1_Change);
    on(Dir1.Change, &PromptDialog::Dir1_Change);
    on(Dir1.Click, &PromptDialog::Dir1_Click);
    on(File1.DblClick, &PromptDialog::file1_DblClick);
    on(Command3.Click, &PromptDialog::Command3_Click);
    on(Command4.Click, &PromptDialog::Command4_Click);
}

// Opens the picker over the panel. It closes again when a file is taken, when Command4 is clicked
// or when the random choice is made.
void PromptDialog::delthem_Click() {
    Label8.Caption(kSelectPrompt);
    Frame1.Visible(true);
}

void PromptDialog::deldont_Click() {
    // The picture grid's copy of the skin stays until the next start.
    if (mainWindow.isLoaded()) mainWindow->main.Picture(forms::Picture());
    // This button takes effect at once and does not pass through command1_Click, so the setting is
    // cleared here, whether or not the main window is loaded.
    state().settings.skinPicture.clear();
    forms::Unload(*this);
}

void PromptDialog::Command10_Click() {
    forms::MsgBox(sequentialText(state().rootDir, state().homeDir), forms::vbOKOnly);
    // The choice is only a marker in Text1 until command1_Click stores it; closing the panel
    // another way drops it. Image1 is not touched, so the picture shown there is what
    // command1_Click puts on the main window.
    Text1.Text("=0");
    // An earlier pick that failed to load would otherwise make command1_Click throw this choice
    // away.
    pickedNoPicture_ = false;
}

void PromptDialog::Command6_Click() {
    forms::MsgBox(randomText(state().rootDir, state().homeDir), forms::vbOKOnly);
    // This word must match the one command1_Click compares with, which is how that method knows to
    // leave the main window's picture alone. The information picture set below therefore never
    // reaches the main window.
    Text1.Text("random");
    pickedNoPicture_ = false;
    // The dialog carries no icon of its own; the system's information picture stands for it.
    Image1.Picture(forms::stockPicture(forms::StockPicture::Information));
    Frame1.Visible(false);
}

// Commits what the panel holds: Text1 goes to the settings and Image1 to the main window. The
// other buttons, apart from deldont, only prepare these two.
void PromptDialog::command1_Click() {
    if (pickedNoPicture_) { // nothing to show: the skin in force stays
        forms::Unload(*this);
        return;
    }
    // Read before the next line overwrites the setting, since the restart check further down needs
    // the old value.
    const bool wasStars = state().settings.skinPicture == "stars";
    state().settings.skinPicture = Text1.Text();
    state().refreshOnActivate = 1;
    // Case is folded, so "Random" counts as "random" too. For that choice only the setting changes
    // now, and the main window keeps its picture.
    if (sys::foldCase(Text1.Text()) != "random" && mainWindow.isLoaded()) {
        MainWindow& f = *mainWindow;
        f.main.Picture(Image1.Picture());
        // A maximized or minimized form does not accept a new width, so the window is restored
        // before its width is changed.
        if (f.WindowState() != forms::vbNormal) {
            f.WindowState(forms::vbNormal);
            f.Refresh();
        }
        f.Width(f.Width() - 10);
        Image1.Picture(forms::Picture());
        if (wasStars) {
            forms::MsgBox(kRestartNeeded);
            (void)mainWindow.unload(); // writes the settings file
            // End stops the program on the spot, so the main window has to be unloaded first or
            // its settings would not be written.
            forms::End();
        }
    }
    forms::Unload(*this);
}

// Leaves without storing anything: Text1 and Image1 go with the dialog, and the settings and main
// window stay as they were.
void PromptDialog::command5_Click() { forms::Unload(*this); }

// The picker opens on the folder of the chosen picture; values without a folder change nothing.
void PromptDialog::Picture1_Paint() {
    // The markers "random" and "=0" name no folder and end here. For a picture in C:\Pics, the
    // drive box gets "C" and both lists get the whole folder.
    const std::string folder = common::splitPath(Text1.Text()).folder;
    if (folder.empty()) return;
    (void)File1.Path(folder);
    (void)Drive1.Drive(folder.substr(0, 1));
    (void)Dir1.Path(folder);
}

// The three boxes form a chain: a new drive moves the folder list, and the folder list's change
// then moves the file list.
void PromptDialog::Drive1_Change() { dirFollowsDrive(Drive1, Dir1); }
void PromptDialog::Dir1_Change() { (void)File1.Path(Dir1.Path()); }
void PromptDialog::Dir1_Click() { openClickedFolder(Dir1); }
void PromptDialog::file1_DblClick() { Command3_Click(); }

void PromptDialog::Command3_Click() {
    const std::string picked = chosenFile(Dir1, File1);
    // The picker stays open after the message, so the user can choose again.
    if (picked.empty()) {
        forms::MsgBox(kNothingSelected, forms::vbOKOnly);
        return;
    }
    Text1.Text(picked);
    const forms::Picture preview = forms::LoadPicture(picked);
    // A file that cannot be loaded gives an empty picture. Its path is already in Text1, so this
    // flag is what keeps command1_Click from storing it.
    pickedNoPicture_ = preview.empty();
    Image1.Picture(preview);
    Frame1.Visible(false);
}

void PromptDialog::Command4_Click() { Frame1.Visible(false); }

// Opens the prompt dialog as the skin panel, covering the keyboard. The controls are filled before
// Show because a modal Show returns only once the dialog has closed.
void skinPanelShow() {
    PromptDialog& f = *promptDialog;
    f.Picture1.Visible(true);
    f.Picture1.ZOrder(0); // over the prompt's keyboard
    // Starting from the setting in force means that confirming without a new choice stores the
    // same value again.
    f.Text1.Text(state().settings.skinPicture);
    (void)setupWizard.unload();
    // Image1 starts with the main window's present picture for the same reason: command1_Click
    // copies it back, and an unfilled Image1 would blank the main window.
    if (mainWindow.isLoaded()) f.Image1.Picture(mainWindow->main.Picture());
    // The wizard that opened it is gone: the panel belongs to the main window.
    f.Show(forms::vbModal, mainWindow.isLoaded() ? &*mainWindow : nullptr);
}

} // namespace hub
