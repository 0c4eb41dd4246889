/*
 * Keeps the launcher's menu tree as a flat table and turns such a table into live menu objects.
 * launcherMenus hands out the rows, and makeMenus walks them once from the top, linking each menu
 * to its parent by key. Since a parent is looked up among the menus already made, a row must come
 * after the row it names. The finished map owns the menus and serves to find an item by its key.
 */
#include "decoder/launcher/menu_design.h"

namespace decoder {

const std::vector<MenuRow>& launcherMenus() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // good.
    static const std::vector<MenuRow> rows = {
        {"fil", "", "File"},
        {"ope", "fil", "Open an encoded or compressed file", "Ctrl+O"},
        {"sep1", "fil", "-"},
        {"mpics", "fil",
         "Open a picture (Jpeg, Bmp, etc) or a set of pictures (.PICS file) into the built-in multi-viewer",
         "F2"},
        {"ofpl", "fil", "Open a Favorite Pictures List into the built-in multi-viewer"},
        {"sep2", "fil", "-"},
        {"crzip", "fil", "Create a new encoded or compressed file, book, or picture book", "Ctrl+C"},
        {"sep3", "fil", "-"},
        {"exi", "fil", "E&xit this program", "F4"},

        {"tut", "", "&Tutorial"},
        {"intro", "tut", "Introduction to this progam"},
        {"sep4", "tut", "-"},
        {"huse", "tut", "How to use this program"},

        // Shown only where the system's version asks for it; hidden on this system.
        {"xpmen", "", "XP", "", false},
        {"xpth", "xpmen", "Use WinXP theme sizing (WinXP theme users click if not checked)"},

        {"gam", "", "Games"},
        {"cbg(1)", "gam", "Hexaro 2D"},
        {"flatbub(1)", "cbg(1)", "Ruvazaze"},
        {"flatbub(2)", "cbg(1)", "Rozoveredo"},
        {"flatbub(3)", "cbg(1)", "Secret level 1 - Our House"},
        {"flatbub(4)", "cbg(1)", "Secret level 2 - Beyond Rozoveredo"},
        {"cbg(2)", "gam", "Hexaro 3D"},
        {"dqs", "cbg(2)", "Squared"},
        {"tw", "cbg(2)", "The Wall (6 levels!)"},
        {"wl(1)", "tw", "The Wall"},
        {"wl(2)", "tw", "Snowflake"},
        {"wl(3)", "tw", "Plus"},
        {"wl(4)", "tw", "Shelfed"},
        {"wl(5)", "tw", "Ladder"},
        {"wl(6)", "tw", "Tic Toe"},
        {"ftx", "cbg(2)", "Zazove"},
        {"cbg(3)", "gam", "Hexaro 4D Basic"},
        {"fourd(1)", "cbg(3)", "Normal"},
        {"fourd(2)", "cbg(3)", "1/2 level"},
        {"cbg(4)", "gam", "-"},
        {"cbg(5)", "gam", "About the games"},

        {"hlp", "", "&Help"},
        {"rdhlp", "hlp", "Help for Quellion Pro 2006", "F1", false},
        {"mkzipdef", "hlp", "Make this program the default program for ZIP files"},
        {"reged", "hlp", "Add/edit default settings for other types of files or programs"},
        {"sep5", "hlp", "-"},
        {"abzip", "hlp", "About Quellion Pro 2006..."},
    };
    return rows;
}

MenusByKey makeMenus(forms::MenuOwner& window, const std::vector<MenuRow>& rows) {
    MenusByKey menus;
    for (const MenuRow& row : rows) {
        // An empty parent puts the menu on the window itself; at() throws std::out_of_range for a
        // key not made yet. So "fourd(1)" needs "cbg(3)", which in turn needs "gam", made in the
        // order gam, cbg(3), fourd(1).
        forms::MenuOwner* parent = row.parent.empty() ? &window : menus.at(row.parent).get();
        // Keys must be unique, as a repeated one would destroy the menu made before it. The map
        // holds pointers, so a parent's address stays the same while the map grows and when it is
        // returned.
        menus[row.key] = std::make_unique<forms::Menu>(
            parent,
            forms::Menu::Props{.Caption = row.caption, .Shortcut = row.shortcut, .Visible = row.visible});
    }
    return menus;
}

} // namespace decoder
