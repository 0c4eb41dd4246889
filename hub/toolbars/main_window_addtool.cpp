// Adding the selected file, program or folder to the toolbar shown as a new item file, the add
// picture that runs it, and the shell icons drawn into the icon buffer.
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/toolbars/toolbar_folders.h"
#include "hub/toolbars/toolbar_item_file.h"

#include "platform/forms/drag.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/random.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"

#include <optional>

namespace hub {

namespace {

// Both the random draw and the wrap-around in freeNumberName depend on this upper end.
constexpr int kLargestNumber = 30000;
constexpr int kSmallIconMode = 1;
constexpr int kLargeIconMode = 2;
constexpr int kBufferSide = 500; // twips

constexpr const char* kSelectFirst =
    "     You must first select a file, program, or directory to add to the toolbar "
    "before clicking this button to add it.";
constexpr const char* kToolbarFull[] = {
    "     This toolbar is full. To add to it you must either remove some of the items in it or switch to a "
    "different toolbar.",
    "     To remove items from this toolbar, click on the Setup menu at the top of the program, then click "
    "Edit "
    "toolbar.",
    "     To switch between toolbars (you can add to one toolbar if another is full) click on the Red, Blue, "
    "and "
    "Yellow buttons on the left side of the program or the arrows on the toolbar to scroll up and down to "
    "the "
    "various toolbars.",
};
constexpr const char* kNotInPictureGrid =
    "     To add items to the toolbar you must be in viewing files as small icons, or in the details view. "
    "To change to these views, click View on the top menu bar, then click the view you wish to change to.";
constexpr const char* kOneAtATime =
    "   Files, programs, or directories are only to be added to the toolbar one at "
    "a time. Please retry when you have selected only one file.";
constexpr const char* kNoneSelected = "   You have not selected a file, program, or directory yet to add.";
constexpr const char* kCaptionTitle = "Name the toolbar item";
constexpr const char* kCaptionPrompt =
    "Select a name for the hyperpicture to show as the mouse moves over it on "
    "the toolbar.\tEXAMPLE:  My favorite program-KRVX Strov2 2006 :)";

// Judged by the colon in second place alone; getticon joins any other path to the current
// directory.
bool isFullPath(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

// A number from 1 to 30000 that no item file of the folder has as its name yet: drawn at
// random, then the next free one, so an item is never replaced.
std::string freeNumberName(const std::string& folder) {
    rt::randomize();
    // The + 1 shifts the range to start at 1: a draw of 0.5 gives 15001.
    int n = static_cast<int>(rt::rnd() * kLargestNumber + 1);
    // The step takes 29999 to 30000 and 30000 back to 1, so each number is tried once at most,
    // wherever the draw began.
    for (int tried = 0; tried < kLargestNumber; ++tried, n = n % kLargestNumber + 1) {
        const std::string path = sys::joinPath(folder, std::to_string(n) + ".hpp");
        // No attributes means that nothing has this name yet.
        if (!rt::getAttr(path)) return path;
    }
    // All numbers are taken; addToolbarItem ends without a message on this empty path.
    return {};
}

// Append mode keeps the picture already in the file and puts the record behind it. False means
// that the file could not be opened, written or closed.
[[nodiscard]] bool appendRecord(const std::string& path, const std::string& record) {
    const int file = rt::freeFile();
    if (file == 0 || !rt::openFile(path, rt::OpenMode::Append, file)) return false;
    const bool written = rt::print(file, record);
    // closeFile stands first so that it runs even after a failed print; the other way round, &&
    // would skip it and leave the file open.
    return rt::closeFile(file) && written;
}

} // namespace

// Checks whether the selection can be added and hands its single entry to addToolbarItem. The
// checks run in a fixed order: a name in txtOpenSave, room in the toolbar, a fitting view, exactly
// one selected entry. The first one that fails ends the call.
void MainWindow::addtool() {
    Picture9.BackColor(Picture3.BackColor());
    std::string prefix = sys::CurDir();
    if (prefix.size() != 3) prefix += "\\";
    if (txtOpenSave.Text().empty()) {
        forms::MsgBox(kSelectFirst, forms::vbOKOnly);
        return;
    }
    // colorbar fills the buttons from 1 upwards without gaps, so a visible last button means that
    // the toolbar is full.
    if (Image6[kToolbarButtons].Visible()) {
        for (const char* text : kToolbarFull) forms::MsgBox(text, forms::vbOKOnly);
        return;
    }
    Picture9.Picture(forms::Picture());
    Image9.Picture(Picture9.Picture());
    const int view = state().settings.viewMode;
    if (view == 2) {
        forms::MsgBox(kNotInPictureGrid, forms::vbOKOnly);
        return;
    }
    // Modes other than 1 to 4 end here without a message.
    if (view != 1 && view != 3 && view != 4) return;
    const std::vector<std::string> entries = selectedEntries();
    if (entries.size() > 1) {
        forms::MsgBox(kOneAtATime, forms::vbOKOnly);
        return;
    }
    if (entries.empty()) {
        forms::MsgBox(kNoneSelected, forms::vbOKOnly);
        return;
    }

    addToolbarItem(prefix, entries.front());
}

// Builds the item file step by step: a free number as its name, the icon saved as its picture, the
// record appended behind that, and last a rename to the caption. The prefix must end in a
// backslash, and a name with a leading backslash means a folder. Once the picture is saved, an
// empty caption or a failed append removes the file again, so no item without a complete record is
// left.
void MainWindow::addToolbarItem(const std::string& prefix, const std::string& name) {
    const bool folder = name[0] == '\\';
    const std::string numbered = freeNumberName(toolbarDir);
    if (numbered.empty()) return;
    Picture9.BackColor(Picture3.BackColor());
    // Folders share the icon of one fixed folder. A separate string is needed because getticon
    // takes it by reference and may change it.
    std::string iconOf = folder ? "c:\\program files" : prefix + name;
    getticon(iconOf, kLargeIconMode);
    // Without its picture the file would not be an item file at all.
    if (!forms::SavePicture(Picture9.Picture(), numbered)) {
        forms::MsgBox(rt::errorText(rt::ErrPathFileAccess) + ": " + numbered, forms::vbOKOnly);
        return;
    }
    Picture9.Width(kBufferSide);
    Picture9.Height(kBufferSide);
    Picture9.BackColor(Picture2.BackColor());

    const std::string caption = forms::InputBox(kCaptionPrompt, kCaptionTitle, "");
    // The picture is already on disk by now, so giving up the caption has to delete it.
    if (caption.empty()) {
        static_cast<void>(rt::removeFile(numbered));
        return;
    }
    const std::string target = folder ? prefix + name.substr(1) + "\\" : prefix + name;
    if (!appendRecord(numbered, toolbarItemRecord(target, caption))) {
        forms::MsgBox(failureText(numbered), forms::vbOKOnly);
        static_cast<void>(rt::removeFile(numbered));
        return;
    }
    // A caption that cannot name a file, or names one already there, leaves the number.
    if (isItemFileName(caption))
        static_cast<void>(rt::name(numbered, sys::joinPath(toolbarDir, caption + ".hpp")));
    // Reads the folder again, which gives the new item its button.
    colorbar();
}

// Draws the shell icon for tri into Picture9 and leaves it there as the control's picture. A tri
// with a leading backslash is overwritten with a fixed folder, which the caller sees.
void MainWindow::getticon(std::string& tri, int dyp) {
    if (!tri.empty() && tri[0] == '\\') tri = "C:\\program files";
    if (dyp == kSmallIconMode) Picture9.BackColor(lblo.BackColor());
    Picture9.Picture(forms::Picture());
    Picture9.Cls();
    if (dyp != kSmallIconMode) Picture9.AutoRedraw(true);
    const std::string path = isFullPath(tri) ? tri : sys::joinPath(sys::CurDir(), tri);
    // An item that is not there draws nothing: the buffer stays empty.
    if (const std::optional<int> attributes = rt::getAttr(path)) {
        // Tested with a mask, as a folder can carry other attribute bits too.
        const bool isFolder = (*attributes & rt::AttrDirectory) != 0;
        const int size = dyp == kSmallIconMode ? forms::kSmallIconSize : forms::kLargeIconSize;
        forms::DrawIcon(Picture9, shellIcons.icon(path, isFolder, size), 0, 0);
    }
    // Turns the drawing into the control's picture, which is what addToolbarItem saves.
    Picture9.Picture(Picture9.Image());
}

void MainWindow::Image15_MouseDown(int, int, float, float) { Image15.BorderStyle(1); }

void MainWindow::Image15_MouseUp(int, int, float, float) {
    // The border goes back before addtool, whose message boxes would otherwise hold the button in
    // its pressed look.
    Image15.BorderStyle(0);
    addtool();
}

void MainWindow::Image15_DragOver(forms::Control*, float, float, int State) {
    adrv();
    showDropIcon(State);
}

// What is dragged within the hub is always the selection, which the command adds.
void MainWindow::Image15_DragDrop(forms::Control*, float, float) { addtool(); }

// A drag from within the hub is handled as a click. A drop from outside brings its own path, so
// the view and the selection don't matter, but the toolbar must still have room. Of several
// dropped files only the first is added.
void MainWindow::Image15_OLEDragDrop(forms::DataObject& Data, int&, int, int, float, float) {
    if (!Data.fromOutside()) {
        addtool();
        return;
    }
    const std::vector<std::string> files = Data.Files();
    if (files.empty()) return;
    if (Image6[kToolbarButtons].Visible()) {
        for (const char* text : kToolbarFull) forms::MsgBox(text, forms::vbOKOnly);
        return;
    }
    // The dropped path cut into its folder and its entry, as the listing names them.
    std::string path = files.front();
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    const std::size_t cut = path.rfind('\\');
    if (cut == std::string::npos || cut + 1 >= path.size()) return;
    const std::string prefix = path.substr(0, cut + 1);
    const std::string name = path.substr(cut + 1);
    // The path alone doesn't tell a folder from a file, and addToolbarItem has to know.
    const std::optional<int> attributes = rt::getAttr(path);
    if (!attributes) {
        forms::MsgBox(rt::errorText(rt::ErrFileNotFound) + ": " + path, forms::vbOKOnly);
        return;
    }
    addToolbarItem(prefix, (*attributes & rt::AttrDirectory) ? "\\" + name : name);
}

} // namespace hub
