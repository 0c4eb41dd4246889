#pragma once
// Opening picture windows: the slot table `picWindows`, the one opener both ways in share, the
// chooser's picture, and the panel's release on a thumbnail slot.
#include "decoder/viewer/pic_layout.h"
#include "decoder/viewer/pic_slots.h"
#include "decoder/viewer/picture_window.h"

#include <string>
#include <vector>

namespace decoder::viewer {

// The windows by slot (index 0 unused); a closed window's element goes empty, its slot stays.
std::vector<forms::FormInstance<PictureWindow>>& picWindows();

struct PictureToOpen {
    std::string path;   // the picture file
    std::string name;   // the caption
    std::string folder; // the hidden directory label ("" from a favourites list)
    bool saveAsEnabled = true;
    Opener opener = Opener::Panel;
};

// A new window in the next slot, tagged with it, sized from the picture's header, placed beside
// the panel and fitted to the screen; then the picture decodes (shown part first). A picture
// that cannot be read gives an empty window.
PictureWindow& openPictureWindow(const PictureToOpen& picture);

// The chooser's Open on a picture: a bare name in the current directory.
PictureWindow& openChosenPicture(const std::string& name);

} // namespace decoder::viewer
