// The archive window's calls: opening it on the current archive, and the launcher it hides
// behind and comes back to.
#include "decoder/launcher/program_calls.h"

#include "decoder/archive_window/kwc.h"
#include "decoder/launcher/swit.h"
#include "decoder/launcher/swit_zip.h"

namespace decoder {

void ProgramCalls::openarchive() {
    // An archive named on the command line opens once the launcher is up, so the extraction's
    // progress shows on it and the launcher's own showing does not cover the window.
    if (!swit->Visible()) {
        swit->postCall([] { openArchiveWindow(); });
        return;
    }
    openArchiveWindow();
}

ExtractionReport ProgramCalls::extractIntoWorkDir(EntryRows& rows) { return extractentries(*swit, rows); }

void ProgramCalls::hideBehindArchiveWindow() {
    Swit& launcher = *swit;
    launcher.Picture5.Visible(false);
    launcher.Label13.Caption("");
    launcher.Hide();
}

void ProgramCalls::showAfterArchiveWindow() {
    Swit& launcher = *swit;
    launcher.showNoFileState();
    launcher.Label1.Visible(false);
    launcher.Show();
}

} // namespace decoder
