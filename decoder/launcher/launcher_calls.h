#pragma once
// Windows and routines of the decoder program that the launcher calls but that are built with
// the decode pipeline, the archive window, the create wizard and the picture books. Until each
// lands, its call does nothing and shows nothing; a window that does land overrides its call.
// Tests record the calls.
#include <string>

namespace decoder {

class LauncherCalls {
public:
    virtual ~LauncherCalls() = default;

    virtual void undec(const std::string& path) {} // decode the file, show the results panel
    virtual void scanbutt() {}                     // virus-scan the current file
    virtual void openarchive() {}                  // the archive window on the current file
    virtual void chooserForOpening() {}            // `cmdg` in "Select a file to open, view or decode"
    virtual void contentsWindow() {}               // `Form1` filled by `listarchiveview`, captioned and shown
    virtual void createWizard() {}                 // the wizard's first step on `Picture4`, `Timer2` stopped
    virtual void readpics(const std::string& path) {}    // a PICS file into the picture viewer
    virtual void pictureDirectoryChooser() {}            // `frmOpen`
    virtual void favouritePictureLists() {}              // `SavPic` prepared and shown
    virtual void xpmenucheck() {}                        // the XP menu by the system's version
    virtual std::string currentFilePath() { return {}; } // the launcher's current-file label (`Label3`)
};

} // namespace decoder
