#pragma once
// The toolbar strip's part of the hub's main window: what the items of the toolbar shown name,
// the item under the pointer and the listing's icon lookups.
#include "hub/toolbars/shell_icon_cache.h"

#include <array>
#include <string>

namespace hub {

struct ToolbarPart {
    // Entries 1 to 34 describe Image6(1) to Image6(34) of the toolbar shown.
    std::array<std::string, 36> toolButtonName, toolButtonTarget, toolButtonFile;
    std::string toolbarDir;    // the folder of the toolbar shown
    int toolHover = 0;         // the toolbar button marked as under the pointer, 0 for none
    ShellIconCache shellIcons; // the listing's icons, one lookup a type
};

} // namespace hub
