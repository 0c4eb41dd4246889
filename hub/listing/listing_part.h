#pragma once
// The listing part of the hub's main window: the state behind its four views. The browser core
// with the one selection, what a drag carries from its start to its release, the presses under
// way and the folder the rows were listed from. The name box, the size and date texts and the
// status line keep no state of their own: they are drawn from the selection and the rows.
#include "hub/browser/browser.h"

#include <optional>
#include <string>
#include <utility>

namespace forms {
class Control;
}

namespace hub {

struct ListingPart {
    explicit ListingPart(BrowserView& view) : browser(view) {}

    Browser browser; // where the listing stands and which entries are selected
    // The entries a drag of the window's own carries, taken as it starts; its drop reads them
    // whatever the listing shows by then. Gone with the release.
    std::optional<ListingSelection> dragged;
    const forms::Control* draggedFrom = nullptr;     // the control whose drag carries them
    bool listing = false;                            // the rows are being rebuilt
    std::optional<std::pair<float, float>> rowPress; // where the left button went down on a row
    int pressedOnSelection = 0;                      // a label pressed plainly while selected, until its drop
    int hoveredPicture = 0;        // the thumbnail (1 to 15) the pointer last entered, 0 for none
    int dragIndex = 0;             // the Label20 or Image7 element last pressed
    std::string clickedPath;       // the item last pressed; in the label list a hyperlink's target
    std::string shownFolder;       // the folder last listed, where a refused move returns to
    bool returningToShown = false; // the boxes are being put back on it: nothing to list again
};

} // namespace hub
