#include "decoder/launcher/program_calls.h"

#include "decoder/launcher/program.h"
#include "decoder/launcher/swit.h"
#include "decoder/launcher/swit_decode_view.h"
#include "decoder/launcher/undec.h"

#include "common/decodelib/codec_library.h"

#include "decoder/archives/contents_window.h"
#include "decoder/books/htx_wiz.h"
#include "decoder/books/savpic.h"
#include "decoder/books/xp_menu.h"
#include "decoder/chooser/cmdg.h"
#include "decoder/viewer/frm_mdi.h"
#include "decoder/viewer/viewer.h"

namespace decoder {

void ProgramCalls::undec(const std::string& path) {
    SwitDecodeView view(*swit);
    decodelib::CodecLibrary library;
    DecodeRun(program().session, view, library, program().commandLine).undec(path);
}

void ProgramCalls::scanbutt() { swit->scanbutt(); }

void ProgramCalls::contentsWindow() {
    FormsArchiveDialogs dialogs;
    showContentsWindow(program().zip, program().session, dialogs);
}

std::string ProgramCalls::currentFilePath() { return swit->Label3.Caption(); }

void ProgramCalls::chooserForOpening() { showChooserForOpening(chooserSide_); }

void ProgramCalls::antivirusChooser() { showChooserForAntivirus(chooserSide_); }

void ProgramCalls::chooserForAdding() { showChooserForAdding(chooserSide_); }

void ProgramCalls::xpmenucheck() {
    struct LauncherXpMenus : books::XpMenus {
        void showXpMenu() override { swit->menu("xpmen").Visible(true); }
        void hideXpMenuAndUncheck() override {
            swit->menu("xpmen").Visible(false);
            swit->menu("xpth").Checked(false);
        }
    } menus;
    books::xpmenucheck(menus);
}

void ProgramCalls::readpics(const std::string& path) { viewer::readpics(path); }

void ProgramCalls::closePictureViewer() {
    if (viewer::frmMDI.isLoaded()) forms::Unload(*viewer::frmMDI);
}

void ProgramCalls::pictureDirectoryChooser() { viewer::openDirectoryChooser(); }

void ProgramCalls::favouritePictureLists() { openFavouriteListsFace(); }

void ProgramCalls::favouritesInPanel() { viewer::showFavouritesInPanel(); }

void ProgramCalls::pictureBookWizard() { (void)openHtxWiz(books::HtxWizMode::Book); }

void ProgramCalls::picsMaker() { (void)openHtxWiz(books::HtxWizMode::File); }

void ProgramCalls::chooserFavourites(const std::vector<std::string>& names,
                                     const std::vector<std::string>& paths) {
    if (cmdg.isLoaded()) cmdg->fillFavourites(names, paths);
}

} // namespace decoder
