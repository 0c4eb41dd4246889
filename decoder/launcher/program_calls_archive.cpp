// The archive window's calls: opening it on the current archive, and the launcher it hides
// behind and comes back to.
#include "decoder/launcher/program_calls.h"

#include "decoder/archive_window/archive_window.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/launcher_zip.h"

namespace decoder {

void ProgramCalls::openarchive() {
    // An archive named on the command line opens once the launcher is up, so the extraction's
    // progress shows on it and the launcher's own showing does not cover the window.
    if (!launcherWindow->Visible()) {
        launcherWindow->postCall([] { openArchiveWindow(); });
        return;
    }
    openArchiveWindow();
}

ExtractionReport ProgramCalls::extractIntoWorkDir(EntryRows& rows) {
    return extractentries(*launcherWindow, rows);
}

void ProgramCalls::hideBehindArchiveWindow() {
    LauncherWindow& launcher = *launcherWindow;
    launcher.Picture5.Visible(false);
    launcher.Label13.Caption("");
    launcher.Hide();
}

void ProgramCalls::showAfterArchiveWindow() {
    LauncherWindow& launcher = *launcherWindow;
    launcher.showNoFileState();
    launcher.Label1.Visible(false);
    launcher.Show();
}

} // namespace decoder
