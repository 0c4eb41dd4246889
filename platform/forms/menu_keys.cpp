/*
 * Turns shortcut text into a key code with shift bits, and finds the menu item whose text parses
 * to the same pair. shortcutKey strips the modifiers and leaves the last piece to namedKeyCode;
 * findKey walks the menu tree and parses each candidate's text again, so a changed shortcut counts
 * at the next key press.
 */
#include "platform/forms/menu_keys.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace forms {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int namedKeyCode(const std::string& name) {
    const std::string n = upper(name);
    // Letters and digits have their ASCII value as key code: "o" is raised to "O" and gives 79.
    if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) return n[0];
    // At most two digits get through, so stoi can't overflow. "F6" gives 111 + 6 = 117; "F0" and
    // "F25" fall through to the table and end as 0.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'F' && std::all_of(n.begin() + 1, n.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        const int number = std::stoi(n.substr(1));
        if (number >= 1 && number <= 24) return 111 + number;
    }
    static const std::pair<const char*, int> named[] = {
        {"DEL", 46},      {"DELETE", 46}, {"INS", 45},      {"INSERT", 45}, {"BKSP", 8},
        {"BACKSPACE", 8}, {"HOME", 36},   {"END", 35},      {"PGUP", 33},   {"PAGEUP", 33},
        {"PGDN", 34},     {"PGDOWN", 34}, {"PAGEDOWN", 34}, {"UP", 38},     {"DOWN", 40},
        {"LEFT", 37},     {"RIGHT", 39},  {"TAB", 9},       {"ESC", 27},    {"SPACE", 32},
    };
    for (const auto& [text, code] : named)
        if (n == text) return code;
    return 0;
}

} // namespace

std::optional<ShortcutKey> shortcutKey(const std::string& text) {
    if (text.size() == 2 && text[0] == '^') return shortcutKey("Ctrl+" + text.substr(1));
    ShortcutKey key;
    std::string rest = text;
    for (;;) {
        // Searching from index 1 keeps a leading plus as part of the key name. "Shift+F2" sets bit
        // 1, then leaves "F2" for code 113; "Ctrl+" leaves an empty name, which yields no key.
        const auto plus = rest.find('+', 1);
        if (plus == std::string::npos) break;
        const std::string modifier = upper(rest.substr(0, plus));
        if (modifier == "CTRL")
            key.shift |= 2;
        else if (modifier == "SHIFT")
            key.shift |= 1;
        else if (modifier == "ALT")
            key.shift |= 4;
        else
            return std::nullopt;
        rest = rest.substr(plus + 1);
    }
    key.keyCode = namedKeyCode(rest);
    if (key.keyCode == 0) return std::nullopt;
    return key;
}

namespace {

// Depth first, the first match wins. levelCounts can be false for the outermost level only, since
// the recursion passes true.
Menu* findKey(const MenuOwner& menus, ShortcutKey key, bool levelCounts) {
    for (Menu* item : menus.Items()) {
        if (item->isSeparator()) continue;
        if (levelCounts && (!item->Visible() || !item->Enabled())) continue;
        if (!item->Items().empty()) {
            if (Menu* found = findKey(*item, key, true)) return found;
            continue;
        }
        if (!levelCounts) continue; // a top-level item without items is a title, not a choice
        if (auto own = shortcutKey(item->Shortcut()); own && *own == key) return item;
    }
    return nullptr;
}

} // namespace

Menu* menuForKey(const MenuOwner& menus, ShortcutKey key, bool topLevelShown) {
    if (key.keyCode == 0) return nullptr;
    return findKey(menus, key, topLevelShown);
}

} // namespace forms
