#pragma once
// Windows and routines of the decoder program that the launcher calls but that are built with
// the decode pipeline, the archive window, the create wizard and the picture books. Until each
// lands, its call does nothing and shows nothing; a window that does land overrides its call.
// Tests record the calls.
#include "decoder/archives/extraction.h"

#include <string>
#include <vector>

namespace decoder {

class BookReader;

class LauncherCalls {
public:
    virtual ~LauncherCalls() = default;

    virtual void undec(const std::string& path) {} // decode the file, show the results panel
    virtual void scanbutt() {}                     // virus-scan the current file
    virtual void openarchive() {}                  // the archive window on the current file
    virtual void chooserForOpening() {} // `chooserWindow` in "Select a file to open, view or decode"
    virtual void contentsWindow() {
    }                              // `ArchiveContentsWindow` filled by `listarchiveview`, captioned and shown
    virtual void createWizard() {} // the wizard's first step on `Picture4`, `Timer2` stopped
    virtual void readpics(const std::string& path) {} // a PICS file into the picture viewer
    virtual void closePictureViewer() {}              // the viewer's frame unloaded when loaded
    virtual void pictureDirectoryChooser() {}         // `pictureFolderChooser`
    virtual void favouritePictureLists() {}           // `FavouriteListsWindow` prepared and shown
    // The current favourites list in the thumbnail panel's Favorites tab (the panel loaded and
    // shown, with the viewer's frame).
    virtual void favouritesInPanel() {}
    virtual void xpmenucheck() {}      // the XP menu by the system's version
    virtual void antivirusChooser() {} // `chooserWindow` in "Select the anti-virus program you wish to use"
    virtual void chooserForAdding() {} // `chooserWindow` in "Add files to zip" (the archive window's add)
    // The favourite folders for `chooserWindow.List5` (names) and `chooserWindow.List6` (paths), in step.
    virtual void chooserFavourites(const std::vector<std::string>& names,
                                   const std::vector<std::string>& paths) {}
    // The create wizard's doors: the chooser in one of the wizard's modes (its caption), the
    // picture-book wizard as it is or as the PICS maker, and the book reader `BookReaderWindow`
    // opened on a new book's first page to be sized (its resizes keep readerWidth and the rest).
    virtual void chooserForWizard(const std::string& caption) {}
    virtual void pictureBookWizard() {}
    virtual void picsMaker() {}
    virtual void sizeBookReader(const std::string& firstPage) {}
    virtual std::string currentFilePath() { return {}; } // the launcher's current-file label (`Label3`)

    // The launcher as the archive window uses it: the extraction with the launcher's progress
    // strip, the launcher hidden behind the window (strip and status cleared), and brought back
    // when the window closes (its options as for no file, "Options:" hidden).
    virtual ExtractionReport extractIntoWorkDir(EntryRows& rows) { return {}; }
    virtual void hideBehindArchiveWindow() {}
    virtual void showAfterArchiveWindow() {}
    // The book reader, loaded; nothing until the reader is built.
    virtual BookReader* bookReader() { return nullptr; }
};

} // namespace decoder
