#pragma once
// The Favorites items that the thumbnail panel (`fvmn`) and every picture window (`favmen`,
// `addcur`, the popup's first item) carry, and the panel popup's remove and delete. Each window
// declares its own items and wires thin handlers that call these.
#include "decoder/viewer/directory_menus.h"

#include "platform/forms/forms.h"

#include <string>

namespace decoder::viewer {

// The items of the Favorites menu, by index (2 and 6 are separators).
inline constexpr int kListsItem = 1;      // the lists window, lists face
inline constexpr int kToBookItem = 3;     // the current list to the wizard as a book
inline constexpr int kCopyItem = 4;       // the lists window, copy face
inline constexpr int kToPicsFileItem = 5; // the current list to the wizard as a PICS file
inline constexpr int kFavouritesHelpItem = 7;

// Adds items 1 to 7, captions as they read in every Favorites menu.
void createFavouritesItems(forms::ControlArray<forms::Menu>& items);

// An item of a Favorites menu chosen. The lists item from the panel closes the panel first;
// from a picture window the panel stays.
void favouritesItemChosen(MenuWindow from, int index);

// Adds the picture a window shows (its folder label and caption) to the current list; one
// already there is told, not added. A window without a folder adds nothing.
void addPictureToFavourites(const std::string& folder, const std::string& fileName);

// Every line naming the picture, in any letter case, taken off the current list.
void removePictureFromFavourites(const std::string& picture);

// Asks (stop sign, No by default) and deletes the picture file; true when it was deleted. A file
// that cannot be deleted is told with the system's reason.
bool deletePictureFile(const std::string& picture);

} // namespace decoder::viewer
