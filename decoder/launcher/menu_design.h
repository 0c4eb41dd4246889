#pragma once
// The launcher's menu bar as data: one row an item, parents before their items, in the order
// shown. "-" is a separator.
#include "platform/forms/menu.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace decoder {

struct MenuRow {
    std::string key;    // "ope", "cbg(1)"
    std::string parent; // "" for a menu of the bar
    std::string caption;
    std::string shortcut = {};
    bool visible = true;
};

const std::vector<MenuRow>& launcherMenus();

// The menus of a table made on a window, by key.
using MenusByKey = std::map<std::string, std::unique_ptr<forms::Menu>>;
MenusByKey makeMenus(forms::MenuOwner& window, const std::vector<MenuRow>& rows);

} // namespace decoder
