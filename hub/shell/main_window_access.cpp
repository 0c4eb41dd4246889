/*
 * Lets other windows relist, recolour and use as owner the main window. Each function asks
 * isLoaded first, because reaching through mainWindow would load the form. Colours travel as one
 * MainWindowColours value, read from two controls and written back to many.
 */
#include "hub/shell/main_window_access.h"

#include "hub/browser/view_layout.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include "platform/system/current_dir.h"

namespace hub {

forms::Form* mainWindowOwner() { return mainWindow.isLoaded() ? &*mainWindow : nullptr; }

void relistMainWindow() {
    if (!mainWindow.isLoaded()) return;
    MainWindow& main = *mainWindow;
    const std::string before = main.dirOpenSave.Path();
    // Relists here only when the folder was accepted and is the one shown already; `before` has to
    // be taken first, since the set call can change Path.
    if (main.dirOpenSave.Path(sys::CurDir()) && main.dirOpenSave.Path() == before) main.refreshlist();
    main.dirOpenSave.Refresh();
}

std::optional<MainWindowColours> mainWindowColours() {
    if (!mainWindow.isLoaded()) return std::nullopt;
    return MainWindowColours{.edge = mainWindow->main.BackColor(),
                             .back = mainWindow->lblo.BackColor(),
                             .text = mainWindow->lblo.ForeColor()};
}

void applyMainWindowColours(const MainWindowColours& colours) {
    if (!mainWindow.isLoaded()) return;
    MainWindow& f = *mainWindow;
    f.main.BackColor(colours.edge);
    const forms::Colour back = colours.back;
    f.Picture2.BackColor(back);
    f.Picture9.BackColor(back);
    f.ListView1.BackColor(back);
    f.txtOpenSave.BackColor(back);
    f.Text1.BackColor(back);
    f.drvopensave.BackColor(back);
    f.lblo.BackColor(back);
    for (int s = 0; s <= 2; ++s) f.Picture7[s].BackColor(back);
    for (int i = 0; i < kPictureSlots; ++i) f.Label18[i].BackColor(back);
    for (int i = 0; i < kPictureSlots; ++i) f.Lab[i].BackColor(back);
    const forms::Colour text = colours.text;
    f.Text1.ForeColor(text);
    f.txtOpenSave.ForeColor(text);
    f.lblo.ForeColor(text);
    f.drvopensave.ForeColor(text);
    f.Label2.ForeColor(text);
    f.ListView1.ForeColor(text);
    for (int i = 0; i < kPictureSlots; ++i) f.Label18[i].ForeColor(text);
    for (int i = 0; i < kPictureSlots; ++i) f.Lab[i].ForeColor(text);
    // Label20 counts from 1, while Lab and Label18 count from 0. Its colour is read back from
    // lblo, so lblo must have its text colour by now.
    for (int i = 1; i <= kLabelsOnScreen; ++i) f.Label20[i].ForeColor(f.lblo.ForeColor());
    // The list view's colours are what the settings file keeps at the main window's close.
    state().settings.listBackColour = static_cast<std::int32_t>(f.ListView1.BackColor());
    state().settings.listForeColour = static_cast<std::int32_t>(f.ListView1.ForeColor());
}

} // namespace hub
