// Loading the toolbar shown into its 34 buttons, and switching between the Blue, Red and Yellow
// toolbars with the arrows beside the strip.
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/toolbars/toolbar_folders.h"
#include "hub/toolbars/toolbar_item_file.h"

#include "platform/runtime/filesystem.h"
#include "platform/system/path_join.h"

#include <optional>

namespace hub {

namespace {

constexpr forms::Colour kBlue = 16711680;
constexpr forms::Colour kRed = 255;
constexpr forms::Colour kYellow = 65535;

// What the strip shows for each toolbar: the arrows that lead on, the toolbar's colour and the
// colours of the toolbars above and below it.
struct ToolbarLook {
    bool upArrow, downArrow;
    forms::Colour colour;
    std::optional<forms::Colour> above, below;
};
const ToolbarLook kLooks[kToolbarCount] = {
    {false, true, kBlue, std::nullopt, kRed},
    {true, true, kRed, kBlue, kYellow},
    {true, false, kYellow, kRed, std::nullopt},
};

constexpr const char* kTooManyItems =
    "     This toolbar's folder holds more items than the toolbar can show, so only the first 34 are shown. "
    "To make room, click Setup on the top menu bar, then click Toolbar- Remove an icon from the current "
    "toolbar, and delete some of its items or move them to another toolbar's folder.";

void paintMark(forms::Shape& mark, std::optional<forms::Colour> colour) {
    mark.Visible(colour.has_value());
    if (!colour) return;
    mark.FillColor(*colour);
    mark.BackColor(*colour);
    mark.BorderColor(*colour);
}

struct ArrowHint {
    int arrow;
    int toolbar; // the toolbar shown
    const char* hint;
};
const ArrowHint kArrowHints[] = {
    {0, 1, "Switch up to Blue toolbar (default)"},
    {0, 2, "Switch up to Red toolbar"},
    {1, 0, "Switch down to Red toolbar"},
    {1, 1, "Switch down to Yellow toolbar"},
};

} // namespace

void MainWindow::colorbar() {
    for (int i = 1; i <= kToolbarButtons; ++i) {
        toolButtonTarget[i].clear();
        Image6[i].Visible(false);
    }
    const int shown = state().currentToolbar;
    if (shown < 0 || shown >= kToolbarCount) return;
    const ToolbarLook& look = kLooks[shown];
    Image14[0].Visible(look.upArrow);
    Image14[1].Visible(look.downArrow);
    paintMark(Shape1, look.colour);
    paintMark(Shape3, look.above);
    paintMark(Shape2, look.below);
    toolbarDir = toolbarFolder(state().homeDir, shown);
    // The folder is read where it lies: the current directory and the directory box stay.
    if (!rt::getAttr(toolbarDir) && !rt::mkDir(toolbarDir)) return;

    int button = 1;
    for (const std::string& name : toolbarItemNames(toolbarDir)) {
        const std::optional<ToolbarItem> item = readToolbarItemFile(toolbarDir, name, state().windowsDir);
        if (!item) continue; // too short for its record, or unreadable
        if (button > kToolbarButtons) {
            forms::MsgBox(kTooManyItems, forms::vbOKOnly);
            break;
        }
        forms::Image& image = Image6[button];
        image.Visible(true);
        // A picture that does not load leaves the button's last one.
        if (const forms::Picture picture = forms::LoadPicture(sys::joinPath(toolbarDir, name));
            !picture.empty())
            image.Picture(picture);
        toolButtonFile[button] = item->file;
        toolButtonTarget[button] = item->record.target;
        toolButtonName[button] = item->record.caption;
        ++button;
    }
}

void MainWindow::Image14_Click(int Index) {
    int& shown = state().currentToolbar;
    if (Index == 0) {
        Image14[1].Visible(true);
        if (shown > 0) --shown;
        if (shown == 0) Image14[0].Visible(false);
    } else {
        Image14[0].Visible(true);
        if (shown < kToolbarCount - 1) ++shown;
        if (shown == kToolbarCount - 1) Image14[1].Visible(false);
    }
    colorbar();
}

void MainWindow::Image14_MouseMove(int Index, int, int, float, float) {
    for (const ArrowHint& h : kArrowHints)
        if (h.arrow == Index && toolbarDir == toolbarFolder(state().homeDir, h.toolbar))
            Label13.Caption(h.hint);
}

void MainWindow::apicchange() {}

void MainWindow::hoverenter(int) {}

} // namespace hub
