// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The main window's start-up and shut-down, and the application of the settings file.
#include "hub/shell/main_window.h"

#include "common/os_kind.h"
#include "common/profile_root.h"
#include "common/short_path.h"
#include "common/user_name.h"
#include "hub/browser/desktop_screens.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/end_signal.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/list_file_io.h"
#include "hub/shell/shell_icons.h"
#include "hub/shell/settings_file.h"
#include "hub/shell/start_skin.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/random.h"
#include "platform/system/current_dir.h"

#include <cerrno>

namespace hub {

namespace {

// What applying the settings file does to the main window.
class WindowSettingsEffects : public SettingsEffects {
public:
    explicit WindowSettingsEffects(MainWindow& f) : f_(f) {}

    void clickSortColumn(int column) override { f_.ListView1_ColumnClick(column); }

    void showView(int view) override {
        if (view == 1) {
            for (int s = 0; s <= 2; ++s)
                f_.Picture7[s].Visible(true);
            f_.HScroll1.SmallChange(18);
            f_.HScroll1.LargeChange(54);
            f_.Picture2.Visible(false);
        } else if (view == 2) {
            f_.vuefmt(2);
            f_.HScroll1.SmallChange(5);
            f_.HScroll1.LargeChange(15);
            f_.Picture2.Visible(true);
        } else {
            f_.vuefmt(view);
        }
    }

    void setListBackColour(std::int32_t colour) override {
        const auto c = static_cast<forms::Colour>(colour);
        f_.ListView1.BackColor(c);
        f_.Picture2.BackColor(c);
        f_.Picture9.BackColor(c);
        f_.Picbuf1.BackColor(c);
        for (int i = 0; i < kPictureSlots; ++i)
            f_.Label18[i].BackColor(c);
        for (int s = 0; s <= 2; ++s)
            f_.Picture7[s].BackColor(c);
        f_.txtOpenSave.BackColor(c);
        f_.lblo.BackColor(c);
        f_.Text2.BackColor(f_.lblo.BackColor());
    }

    void setListForeColour(std::int32_t colour) override {
        const auto c = static_cast<forms::Colour>(colour);
        f_.ListView1.ForeColor(c);
        f_.lblo.ForeColor(c); // the listing's labels take their unselected colour from it
        f_.Text2.ForeColor(c);
        f_.Text1.ForeColor(c);
        f_.txtOpenSave.ForeColor(c);
        for (int i = 1; i <= kLabelsOnScreen; ++i)
            f_.Label20[i].ForeColor(c);
        for (int i = 0; i < kPictureSlots; ++i) {
            f_.Label18[i].ForeColor(c);
            f_.Lab[i].ForeColor(c);
        }
    }

    void setEdgeColour(std::int32_t colour) override { f_.main.BackColor(static_cast<forms::Colour>(colour)); }

    void loadSkin(const std::string& picturePath) override {
        if (picturePath.empty()) {
            f_.main.Picture(forms::Picture());
            return;
        }
        // "random" and "=0" show one of home's pictures; the stored value stays as it is.
        const SkinRotation rotation = skinRotationOf(picturePath);
        const forms::Picture skin = forms::LoadPicture(
            rotation == SkinRotation::None ? picturePath : startSkinPath(rotation, state().homeDir, [] { return rt::rnd(); }));
        if (skin.empty())
            return; // "random", "=0" and pictures that do not load leave the surface as designed
        f_.main.Picture(skin);
        f_.Image11.Picture(skin);
        f_.Image11.Move(-f_.Picture2.Left(), -f_.Picture2.Top());
    }

    void placeWindow(double left, double top) override {
        // A place off every screen (one since unplugged) leaves the window centred, within reach.
        const std::vector<Area> screens = desktopScreens();
        if (!usableSavedPlace(left, top, f_.Width(), f_.Height(), screens)) return;
        const WindowPlace at = savedPlaceOnScreen(left, top, f_.Width(), f_.Height(), screens);
        f_.Move(at.left, at.top);
    }

    void shiftRightColumn() override { f_.Picture7[2].Move(iconStripLeft(2, true), f_.main.Top() + 1130); }

private:
    MainWindow& f_;
};

} // namespace

void MainWindow::Form_Load() {
    state().settings.thumbCache = 0;
    // The first listing, of the folder the program was started in, fills only the list view.
    loadlist(3);

    state().settings.viewMode = 1;
    state().autoSearch = 1;
    state().listFilePath = state().homeDir + "\\Default.fpl";

    for (int i = 1; i <= kLabelsOnScreen; ++i) {
        forms::Label& entry = Label20[i];
        entry.Height(205);
        entry.Font({.Name = "courier new", .Size = entry.Font().Size, .Bold = true});
        entry.BackStyle(forms::vbOpaque);
        entry.BackColor(0xC00000);
    }

    state().userName = common::username();
    getdocset();
    state().refreshOnActivate = 1;

    // Size, then the rounded outline and its raised frame, drawn in pixels.
    Move(Left(), Top(), kMainWindowWidth, kMainWindowHeight);
    AutoRedraw(true);
    ScaleMode(forms::vbPixels);
    // The client size in pixels, taken from the new size (the scale follows it only once the
    // window has been laid out).
    const int widthPx = forms::twipsToPixels(Width());
    const int heightPx = forms::twipsToPixels(Height());
    SetRoundRegion(0, 0, widthPx, heightPx, 23, 23);
    roundborder(static_cast<float>(heightPx - 2), static_cast<float>(widthPx - 2), -1, 0, 0, 20);
    ScaleMode(forms::vbTwips);
    Move(forms::Screen::Width() / 2 - Width() / 2, forms::Screen::Height() / 2 - Height() / 2 - 350);

    static_cast<void>(rt::mkDir(state().homeDir + "\\unziptmp")); // usually there already

    const std::string folderText = lblo.Text();
    lblo.Clear();
    rt::closeAllFiles();
    upset();

    Picture1.BackColor(txtOpenSave.BackColor());
    drawshellicon("C:\\program files", Picture1, 16);
    Picture1.Picture(Picture1.Image());

    for (const std::string& folder : readRecentFolders(state().homeDir))
        lblo.AddItem(folder);
    lblo.Text(folderText);

    sys::ChDrive(state().homeDir);
    sys::ChDir(state().homeDir);
    dch();
    ccool();
    colorbar();

    // Start in the folder of the last exit when there is one, else in the root directory. The
    // boxes follow the file box's path, which makes the folder current and lists it.
    if (!state().settings.previousDir.empty()) {
        sys::ChDrive(state().settings.previousDir);
        sys::ChDir(state().settings.previousDir);
        File1.Path(state().settings.previousDir);
    } else {
        sys::ChDrive(state().rootDir);
        dirOpenSave.Path(state().rootDir);
        File1.Path(state().rootDir);
    }
    // Where neither could be entered (no drive C:), the folder box names the folder shown.
    if (Text2.Text() != dirOpenSave.Path()) Text2.Text(dirOpenSave.Path());

    Show();
}

void MainWindow::Form_Unload(int&) {
    const std::string shownFolder = sys::CurDir();
    sys::ChDrive(state().homeDir);
    sys::ChDir(state().homeDir);
    state().settings.edgeColour = static_cast<std::int32_t>(main.BackColor());
    errno = 0;
    if (!writeSettingsFile(state().homeDir, state().settings, shownFolder)) {
        // A read-only settings file, or one that cannot be replaced, is named before the end.
        const std::string why = settingsNotSavedText(state().homeDir, errno);
        if (!why.empty() && !endingForSignal()) forms::MsgBox(why, forms::vbOKOnly);
    }
    forms::End();
}

void MainWindow::Form_Click() { refreshlist(); }

void MainWindow::upset() {
    for (int s = 0; s <= 2; ++s)
        Picture7[s].Move(iconStripLeft(s), main.Top() + 1090);
    WindowSettingsEffects effects(*this);
    // The list colours the exit will write show from the start, so a run that finds them in
    // the file looks as the run before it did.
    effects.setListBackColour(state().settings.listBackColour);
    effects.setListForeColour(state().settings.listForeColour);
    readSettingsFile(state().homeDir, state().settings, effects);
}

void MainWindow::getdocset() { state().profileRoot = common::profileRootFor(common::oskind(), state().windowsDir, state().userName); }

std::string MainWindow::ShortFileName(const std::string& sLongFile) { return common::ShortFileName(sLongFile); }

std::string MainWindow::LongFileName(const std::string& lpFileName) { return common::LongFileName(lpFileName); }

} // namespace hub
