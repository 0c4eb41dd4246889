#pragma once
// What the chooser writes on the other windows of the program: the launcher's file label,
// option captions and hidden option, the wizard's "Next >" button, the link maker, and the
// archive window's list, header label and icons for the add mode. The launcher implements it.
#include <string>

namespace forms {
class Form;
}

namespace decoder {

class ListingView;

class ChooserPeers {
public:
    virtual ~ChooserPeers() = default;

    // The launcher
    virtual void fileLabel(const std::string& path) {}               // `launcherWindow.Label3`
    virtual void offerFile(const std::string& name, bool archive) {} // `apt(1..3)`, `Opt(3)`
    virtual void showLauncher() {}
    virtual void clearLauncherChoice() {} // selects `launcherWindow.Option1`
    virtual void wizardNextAsDefault() {} // `launcherWindow.Command1` default and focused
    // The create wizard's lists: a picked file's name to `launcherWindow.List1` and its full path to
    // `launcherWindow.List2`; the count label and the step-four text.
    virtual void addWizardFile(const std::string& name, const std::string& path) {}
    virtual void wizardPicked() {}

    // The link maker `FolderLinkWindow` in its link face, over `owner` (the chooser), which
    // takes no click or key while it is up
    virtual void showLinkMaker(forms::Form& owner) {}

    // The archive window, for the add mode: its list as a listing's view (nullptr while
    // the window is not there), its header label (the archive's path) and its rows' icons.
    virtual ListingView* archiveList() { return nullptr; }
    virtual std::string archiveLabel() { return {}; }
    virtual void ziconize() {}
};

} // namespace decoder
