/*
 * Feeds the launcher's controls to overloads that take plain data and interfaces instead of the
 * window. Both functions use the running program's ZIP library and session, and create dialogs
 * that last for the one call.
 */
#include "decoder/launcher/launcher_zip.h"

#include "decoder/archives/changes.h"
#include "decoder/archives/contents_window.h"
#include "decoder/launcher/launcher_extraction_progress.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"

namespace decoder {

zipio::ZipResult zipfromwizard(LauncherWindow& window) {
    std::vector<std::string> paths;
    // List order is kept, and an empty list still passes on an empty vector.
    for (int i = 0; i < window.List4.ListCount(); ++i) paths.push_back(window.List4.List(i));
    FormsArchiveDialogs dialogs;
    return zipfromwizard(program().zip, program().session, paths, false, dialogs);
}

ExtractionReport extractentries(LauncherWindow& window, EntryRows& rows) {
    LauncherExtractionProgress progress(window);
    FormsArchiveDialogs dialogs;
    return extractentries(program().zip, program().session, rows, progress, dialogs);
}

} // namespace decoder
