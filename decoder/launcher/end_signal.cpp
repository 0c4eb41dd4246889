#include "decoder/launcher/end_signal.h"

#include "decoder/books/htx_writer.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"
#include "decoder/reader/book_reader_window.h"
#include "decoder/viewer/viewer_frame.h"

#include "platform/forms/app.h"
#include "platform/zip/archive_file_source.h"
#include "platform/zip/output_files.h"

namespace decoder {

namespace {
bool g_ending = false;
} // namespace

bool endingForSignal() { return g_ending; }

void endForSignal() {
    g_ending = true;
    zipio::PendingFile::discardAll();
    zipio::discardUnfinishedArchives();
    books::removeStagingFolders();
    if (bookReaderWindow.isLoaded()) forms::Unload(*bookReaderWindow);
    if (viewer::viewerFrame.isLoaded()) forms::Unload(*viewer::viewerFrame);
    program().zip.extractedFiles.endNow();
    // The window shown ends the program as its close does: the launcher's unload writes its
    // settings; the archive window's close ends without them.
    if (launcherWindow.isLoaded() && launcherWindow->Visible()) forms::Unload(*launcherWindow);
    forms::End();
}

} // namespace decoder
