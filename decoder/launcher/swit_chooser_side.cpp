/*
 * Passes the chooser's results on to the launcher's form, the link form and the archive window,
 * which may not be loaded.
 */
#include "decoder/launcher/swit_chooser_side.h"

#include "decoder/archive_window/kwc.h"
#include "decoder/launcher/form4.h"
#include "decoder/launcher/swit.h"

namespace decoder {

void SwitChooserSide::fileLabel(const std::string& path) { swit->Label3.Caption(path); }

void SwitChooserSide::offerFile(const std::string& name, bool archive) {
    Swit& w = *swit;
    w.apt[1].Caption(kDecodePrefix + name);
    w.apt[2].Caption(kScanPrefix + name);
    // The third row is shown for archives only, label and button together.
    w.apt[3].Visible(archive);
    w.opt[3].Visible(archive);
    w.apt[3].Caption(kContentsCaption);
}

void SwitChooserSide::showLauncher() { swit->Show(); }

void SwitChooserSide::clearLauncherChoice() { swit->Option1.Value(true); }

void SwitChooserSide::showLinkMaker() { form4->Show(); }

// The add mode works on the archive window when it is open: its full list, its header label.
ListingView* SwitChooserSide::archiveList() {
    if (!kwc.isLoaded()) return nullptr;
    // This object owns the listing, and each call replaces it, so a pointer from an earlier call
    // must not be used again.
    archiveListing_ = std::make_unique<KwcListing>(*kwc);
    return archiveListing_.get();
}

std::string SwitChooserSide::archiveLabel() {
    return kwc.isLoaded() ? kwc->Label21.Caption() : std::string();
}

void SwitChooserSide::ziconize() { decoder::ziconize(); }

} // namespace decoder
