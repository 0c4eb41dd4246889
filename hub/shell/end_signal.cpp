#include "hub/shell/end_signal.h"

#include "hub/fileops/copy_engine.h"
#include "hub/shell/main_window.h"
#include "hub/shell/open_item_parts.h"

#include "platform/forms/app.h"
#include "platform/zip/archive_file_source.h"

namespace hub {

namespace {
bool g_ending = false;
} // namespace

bool endingForSignal() { return g_ending; }

void endForSignal() {
    g_ending = true;
    removeFileUnderWay();
    zipio::discardUnfinishedArchives();
    removeAllUnpacked();
    // The main window's unload writes the settings file and ends the program; before it has
    // read them (the splash, the setup wizard) there is nothing of this run to write.
    if (mainWindow.isLoaded()) (void)mainWindow.unload();
    forms::End();
}

} // namespace hub
