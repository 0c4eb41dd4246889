/*
 * Shows an extraction's progress on the launcher and lets the user stop it. The constructor ties
 * the Cancel button to a flag that cancelRequested reports, step holds the launcher and updates
 * the strip, and the destructor undoes both.
 */
#include "decoder/launcher/launcher_extraction_progress.h"

#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/menu_design.h"

#include "platform/forms/app.h"

namespace decoder {

LauncherExtractionProgress::LauncherExtractionProgress(LauncherWindow& window) : w_(window) {
    w_.cmdStopUnzip.Click = [this] { cancelled_ = true; };
}

LauncherExtractionProgress::~LauncherExtractionProgress() {
    // The handler captures this object, so it must be cleared before the object goes.
    w_.cmdStopUnzip.Click = nullptr;
    if (w_.cmdStopUnzip.Visible()) {
        w_.cmdStopUnzip.Visible(false);
        holdLauncher(false);
    }
}

// The options and menus would start other work inside this one: they wait until it ends.
void LauncherExtractionProgress::holdLauncher(bool held) {
    w_.Picture1.Enabled(!held);
    for (const MenuRow& row : launcherMenus())
        if (row.parent.empty()) w_.menu(row.key).Enabled(!held);
}

void LauncherExtractionProgress::step(std::uint64_t done, std::uint64_t total) {
    // The button's visibility also records that the launcher is held, so holding happens once and
    // the destructor knows whether to release it.
    if (!w_.cmdStopUnzip.Visible()) {
        holdLauncher(true);
        w_.cmdStopUnzip.Visible(true);
    }
    w_.Picture5.Visible(true);
    w_.Picture6.Left(progressLeft(w_.Picture5.Width(), done, total));
    w_.Label13.Caption(progressText(done, total));
    const auto now = std::chrono::steady_clock::now();
    // The last step, with done equal to total, skips this limit, so the finished state is drawn.
    if (done < total && lastRepaint_ && now - *lastRepaint_ < kRepaintEvery) return;
    lastRepaint_ = now;
    w_.Label13.Refresh();
    w_.Picture5.Refresh();
    forms::DoEvents();
}

} // namespace decoder
