#pragma once
// Design-time menus of the hidden menu holder, as data: one row a menu item in the order
// the items stand, each naming the item it hangs under. The holder's twelve top-level menus are
// the popups the main window shows by position (0 File ... 8 Help, 9 the file list's popup,
// 10 a toolbar item's menu, 11 the recent folders).
#include <string>
#include <vector>

namespace hub {

enum MenuFlag : unsigned {
    kMenuHidden = 1u << 0,  // part of the holder, never shown
    kMenuChecked = 1u << 1, // marked at design time
};

inline constexpr int kMenuNoIndex = -1;

struct MenuRow {
    std::string parent; // key of the item it hangs under, "" for a top-level menu
    std::string name;
    int index = kMenuNoIndex; // element of an item array
    std::string caption;
    unsigned flags = 0;
    std::string shortcut = {}; // shown beside the caption

    std::string key() const {
        return index == kMenuNoIndex ? name : name + "(" + std::to_string(index) + ")";
    }
};

// Parents come before their items.
const std::vector<MenuRow>& menuHolderDesign();

// Positions of the holder's top-level menus.
enum MenuPosition : int {
    kFileMenu = 0,
    kEditMenu,
    kViewMenu,
    kNewMenu,
    kSetupMenu,
    kZipMenu,
    kGamesMenu,
    kAvMenu,
    kHelpMenu,
    kPopupMenu = 9,
    kToolbarItemMenu = 10,
    kRecentFolderMenu = 11,
};

} // namespace hub
