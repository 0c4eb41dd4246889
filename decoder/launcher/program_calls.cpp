/*
 * Forwards the launcher's calls to the windows and routines that do the work. It holds almost no
 * state: each method reaches the launcher through launcherWindow and the run's data through
 * program(), so both must be in place first. The chooser calls share chooserSide_, which gives the
 * chooser its way back to the launcher.
 */
#include "decoder/launcher/program_calls.h"

#include "decoder/launcher/launcher_decode_view.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/undec.h"

#include "common/decodelib/codec_library.h"

#include "decoder/archives/contents_window.h"
#include "decoder/books/favourite_lists_window.h"
#include "decoder/books/picture_book_wizard.h"
#include "decoder/books/xp_menu.h"
#include "decoder/chooser/chooser_window.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"

namespace decoder {

void ProgramCalls::undec(const std::string& path) {
    // The view, the library and the run are made afresh for each file and end with this call; what
    // lasts from one file to the next is in the session.
    LauncherDecodeView view(*launcherWindow);
    decodelib::CodecLibrary library;
    DecodeRun(program().session, view, library, program().commandLine).undec(path);
}

void ProgramCalls::scanbutt() { launcherWindow->scanbutt(); }

void ProgramCalls::contentsWindow() {
    // The dialogs object is a local, so it must not be used after showContentsWindow returns.
    FormsArchiveDialogs dialogs;
    showContentsWindow(program().zip, program().session, dialogs);
}

// The label's caption is itself the record of the current file, so changing that text changes the
// path callers get.
std::string ProgramCalls::currentFilePath() { return launcherWindow->Label3.Caption(); }

void ProgramCalls::chooserForOpening() { showChooserForOpening(chooserSide_); }

void ProgramCalls::antivirusChooser() { showChooserForAntivirus(chooserSide_); }

void ProgramCalls::chooserForAdding() { showChooserForAdding(chooserSide_); }

void ProgramCalls::xpmenucheck() {
    // Adapts the launcher's menus to the interface xpmenucheck works on. Hiding also clears the
    // check mark, so the option does not stay on where the user cannot reach it.
    struct LauncherXpMenus : books::XpMenus {
        void showXpMenu() override { launcherWindow->menu("xpmen").Visible(true); }
        void hideXpMenuAndUncheck() override {
            launcherWindow->menu("xpmen").Visible(false);
            launcherWindow->menu("xpth").Checked(false);
        }
    } menus;
    books::xpmenucheck(menus);
}

void ProgramCalls::readpics(const std::string& path) { viewer::readpics(path); }

void ProgramCalls::closePictureViewer() {
    if (viewer::viewerFrame.isLoaded()) forms::Unload(*viewer::viewerFrame);
}

void ProgramCalls::pictureDirectoryChooser() { viewer::openDirectoryChooser(); }

void ProgramCalls::favouritePictureLists() { openFavouriteListsFace(); }

void ProgramCalls::favouritesInPanel() { viewer::showFavouritesInPanel(); }

void ProgramCalls::pictureBookWizard() { (void)openPictureBookWizard(books::PictureBookWizardMode::Book); }

void ProgramCalls::picsMaker() { (void)openPictureBookWizard(books::PictureBookWizardMode::File); }

void ProgramCalls::chooserFavourites(const std::vector<std::string>& names,
                                     const std::vector<std::string>& paths) {
    // With no chooser loaded the lists are dropped, not kept for later.
    if (chooserWindow.isLoaded()) chooserWindow->fillFavourites(names, paths);
}

} // namespace decoder
