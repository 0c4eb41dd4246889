#pragma once
// The launcher's side of the chooser: what the chooser's Select and Cancel write on the launcher,
// and the link maker it opens.
#include "decoder/archive_window/archive_window_listing.h"
#include "decoder/chooser/chooser_peers.h"

#include <memory>

namespace decoder {

class LauncherChooserSide : public ChooserPeers {
public:
    void fileLabel(const std::string& path) override;
    void offerFile(const std::string& name, bool archive) override;
    void showLauncher() override;
    void clearLauncherChoice() override;
    void wizardNextAsDefault() override;
    void addWizardFile(const std::string& name, const std::string& path) override;
    void wizardPicked() override;
    void showLinkMaker(forms::Form& owner) override;
    ListingView* archiveList() override;
    std::string archiveLabel() override;
    void ziconize() override;

private:
    std::unique_ptr<ArchiveWindowListing> archiveListing_;
};

} // namespace decoder
