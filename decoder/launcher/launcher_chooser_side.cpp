#include "decoder/launcher/launcher_chooser_side.h"

#include "decoder/archive_window/archive_window.h"
#include "decoder/launcher/folder_link_window.h"
#include "decoder/launcher/launcher_window.h"

#include "platform/forms/owner_modal.h"

namespace decoder {

void LauncherChooserSide::fileLabel(const std::string& path) { launcherWindow->Label3.Caption(path); }

void LauncherChooserSide::offerFile(const std::string& name, bool archive) {
    LauncherWindow& w = *launcherWindow;
    w.apt[1].Caption(kDecodePrefix + name);
    w.apt[2].Caption(kScanPrefix + name);
    w.apt[3].Visible(archive);
    w.opt[3].Visible(archive);
    w.apt[3].Caption(kContentsCaption);
}

void LauncherChooserSide::showLauncher() { launcherWindow->Show(); }

void LauncherChooserSide::clearLauncherChoice() { launcherWindow->Option1.Value(true); }

void LauncherChooserSide::showLinkMaker(forms::Form& owner) {
    // Over the chooser, whose lists it rebuilds: the chooser waits for it, and a link maker
    // never stays behind when the chooser has gone.
    forms::ShowOverOwner(*folderLinkWindow, &owner);
}

// The add mode works on the archive window when it is open: its full list, its header label.
ListingView* LauncherChooserSide::archiveList() {
    if (!archiveWindow.isLoaded()) return nullptr;
    archiveListing_ = std::make_unique<ArchiveWindowListing>(*archiveWindow);
    return archiveListing_.get();
}

std::string LauncherChooserSide::archiveLabel() {
    return archiveWindow.isLoaded() ? archiveWindow->Label21.Caption() : std::string();
}

void LauncherChooserSide::ziconize() { decoder::ziconize(); }

} // namespace decoder
