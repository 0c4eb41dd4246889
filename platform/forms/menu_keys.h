#pragma once
// Menu shortcut keys: the key a menu item shows beside its caption, the item a key chooses, and
// the menus a window pops up from another form (a hidden menu holder), whose keys work from that
// window as its own menu bar's do. A key pressed in a form's window chooses its item before the
// control with the focus hears it.
#include "platform/forms/menu.h"

#include <functional>
#include <optional>
#include <string>

namespace forms {

class Form;

// A shortcut key as designs write it beside a caption: "F6", "Ctrl+O", "^O", "Del", "Shift+F2".
struct ShortcutKey {
    int keyCode = 0; // vbKey… code
    int shift = 0;   // vbShiftMask | vbCtrlMask | vbAltMask
    bool operator==(const ShortcutKey&) const = default;
};
// The key a shortcut text names; none for a text that names no key.
std::optional<ShortcutKey> shortcutKey(const std::string& text);

// The item among menus whose shortcut is the key, as a key press chooses it: the item and every
// menu above it shown and enabled. topLevelShown: whether the top-level menus' own Visible and
// Enabled count (a menu bar's titles); menus popped up from elsewhere show whatever they hold.
// nullptr when no item takes the key.
Menu* menuForKey(const MenuOwner& menus, ShortcutKey key, bool topLevelShown = true);

// The menus `window` pops up from another form: their keys work from the window. The function
// gives the menus at the moment of the key (loading the holder if need be); nullptr for none.
void shortcutMenus(Form& window, std::function<MenuOwner*()> menus);

// The item a key chooses from the window: its menu bar's items (a frame's: its active child's),
// then the menus given to shortcutMenus; nullptr when no shown item takes it.
Menu* windowMenuForKey(Form& window, ShortcutKey key);

} // namespace forms
