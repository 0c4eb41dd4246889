#pragma once
// The picture viewer's way in and its module state: the frame's temporary folder, the calls to
// windows built elsewhere, and the PICS reader's window side.
#include <string>

namespace decoder::viewer {

// Windows the viewer opens that are built elsewhere; a test puts its own calls in place to
// record them.
class ViewerCalls {
public:
    virtual ~ViewerCalls() = default;
    // The lists window in its lists face (the Favorites tab's right button).
    virtual void favouriteListsFace();
    // `FolderLinkWindow` in its copy face "Copy / save", offering to copy the picture `name` out of `folder`.
    virtual void copyPictureOut(const std::string& name, const std::string& folder) {}
};
ViewerCalls& viewerCalls();
void useViewerCalls(ViewerCalls* calls); // nullptr: the defaults above

// `programDir` + "\temp", where the PICS reader extracts.
std::string tempFolder();

// Makes the viewer's frame the one its child windows load into (idempotent).
void attachFrame();

// The directory chooser, loaded and shown (the frame comes up with it).
void openDirectoryChooser();

// `NewZIP.readpics`: the PICS file unpacked into the temporary folder, its names listed on the
// frame, the thumbnail mode set, the temporary folder made current and the panel loaded; a
// damaged file is told after the panel shows.
void readpics(const std::string& path);

// The current favourites list in the panel, switched to its Favorites tab as a click on the tab
// does, and shown (the panel and the frame load when they are not loaded).
void showFavouritesInPanel();

// `NewZIP.cleartempfiles`.
void cleartempfiles();

} // namespace decoder::viewer
