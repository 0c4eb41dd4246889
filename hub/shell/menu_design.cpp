/*
 * Builds the holder's menu table once and hands out a constant reference to it. The menu functions
 * append their rows to one shared builder, and the order of those calls fixes the top-level
 * positions. A row points to its parent by text key, so renaming or renumbering a parent needs the
 * same change in the rows under it. Rows with an empty caption are the first elements of arrays
 * that the holder's load extends. Names and indexes are also what the click handlers go by.
 */
#include "hub/shell/menu_design.h"

namespace hub {

namespace {

// Collects rows in call order. A parent argument must equal the key() of a row added earlier, or
// be "" for a top-level menu.
class MenuRows {
public:
    // A single item (or a submenu, or a separator) under `parent`.
    MenuRows& item(const std::string& parent, const std::string& name, const std::string& caption,
                   unsigned flags = 0, const std::string& shortcut = {}) {
        rows_.push_back({parent, name, kMenuNoIndex, caption, flags, shortcut});
        return *this;
    }
    // An element of an item array.
    MenuRows& element(const std::string& parent, const std::string& name, int index,
                      const std::string& caption, unsigned flags = 0, const std::string& shortcut = {}) {
        // With an index the key gains it in brackets: "mnuBar" with index 1 is found as
        // "mnuBar(1)".
        rows_.push_back({parent, name, index, caption, flags, shortcut});
        return *this;
    }
    // Moves the rows out, so it has to be the last call on a builder.
    std::vector<MenuRow> take() { return std::move(rows_); }

private:
    std::vector<MenuRow> rows_;
};

// A hidden row is still built, with Visible false, so code can look it up and set its mark, as the
// load does for pview.
constexpr unsigned H = kMenuHidden;
constexpr unsigned C = kMenuChecked;

// The position here is both the element index and the stored sort number, so sort 2 marks "Sort by
// date" in both menus.
const char* const kSortCaptions[] = {"Sort by name", "Sort by type", "Sort by date", "Sort by file size"};
// Read with i - 1, because view elements and the stored view mode count from 1: mode 3 is "Details
// view".
const char* const kViewCaptions[] = {"Small icon view (clear with file sizes)",
                                     "Large icon view (clear with all details and picture previews)",
                                     "Details view", "Typical small icon view"};

void fileMenu(MenuRows& m) {
    // Has to match the key of the mnuBar row added next; the other menus on the bar pair the two
    // in the same way.
    const std::string p = "mnuBar(1)";
    m.element("", "mnuBar", 1, "File");
    m.item(p, "ope", "&Open");
    m.item(p, "mnuOpenText", "Open text file into...");
    m.element("mnuOpenText", "omen", 1, "Open &text into Lexvane window", H);
    m.element("mnuOpenText", "omen", 2, "Open file into &Notepad");
    m.element("mnuOpenText", "omen", 3, "Open file into &Write/Wordpad");
    m.item(p, "opall", "Open &all");
    m.item(p, "mnuRecentFiles", "Recent opened files");
    // One designed element gives the array its parent; the load adds the others beside it.
    m.element("mnuRecentFiles", "lastfl", 0, "");
    m.item(p, "mnuFileSep1", "-");
    m.item(p, "mnuLoad2", "Load2 (load file into...)");
    m.element("mnuLoad2", "ltwo", 0, "");
    m.item(p, "mnuFileSep2", "-");
    m.item(p, "mnuEncode", "Encode file");
    // The encmen and decmen indexes travel as the choice of the posted command, so renumbering an
    // item changes what the dispatcher is told.
    m.element("mnuEncode", "encmen", 1, "UUE");
    m.element("mnuEncode", "encmen", 2, "MIME");
    m.element("mnuEncode", "encmen", 3, "BIN-HEX");
    m.element("mnuEncode", "encmen", 4, "XX-Code");
    m.item(p, "mnuDecode", "Decode file");
    m.element("mnuDecode", "decmen", 1, "Decode MIME, UUE, yEnc, Base 64, Bin-Hex or XXE file", 0, "F6");
    m.element("mnuDecode", "decmen", 2, "Decode Quoted-printable file");
    m.element("mnuDecode", "decmen", 3, "Decode yEnc encoded file type 2");
    m.element(p, "fmen", 0, "-");
    m.element(p, "fmen", 1, "Find");
    m.element(p, "fmen", 2, "-");
    m.element(p, "fmen", 3, "Check file with your anti-virus program");
    m.element(p, "fmen", 4, "-");
    m.element(p, "fmen", 5, "Exit   (End program)");
}

void editMenu(MenuRows& m) {
    const std::string p = "mnuBar(2)";
    m.element("", "mnuBar", 2, "Edit");
    // Indexes are keys into the table in emen_Click, not positions, so the gap at 9 shifts nothing
    // and a new item needs a number of its own.
    m.element(p, "emen", 1, "Select all files");
    m.element(p, "emen", 2, "Copy or move files or directories");
    m.element(p, "emen", 3, "-");
    m.element(p, "emen", 4, "Backup select file(s) or folder(s) to another directory / drive", H);
    // Hidden together with the item above it; otherwise separators 3 and 5 would stand next to
    // each other.
    m.element(p, "emen", 5, "-", H);
    m.element(p, "emen", 6, "&Rename selected file or folder");
    m.element(p, "emen", 7, "Clone selected file");
    m.element(p, "emen", 8, "Copy selected file(s) to Inbox");
    m.element(p, "emen", 10, "-");
    m.element(p, "emen", 11, "Lists- (Copy/move/backup)- Add selected file(s) or folder(s)");
    m.element(p, "emen", 12, "Lists- (Copy/move/backup)- Create, delete, or manage a list", H);
    m.element(p, "emen", 13, "-", H);
    m.element(p, "emen", 14, "Merge- Add selected file(s) to merge list");
    m.element(p, "emen", 15, "Merge- View merge list");
    m.element(p, "emen", 16, "Breakup binary (ZIP, AVI, etc) file");
    m.element(p, "emen", 17, "-");
    m.element(p, "emen", 18, "Delete file(s)");
    m.element(p, "emen", 19, "Remove empty directory");
}

void viewMenu(MenuRows& m) {
    const std::string p = "mnuBar(3)";
    m.element("", "mnuBar", 3, "View");
    m.item(p, "pview", "Preview Jpegs, Gifs, (unchecked only BMPs)", H);
    m.item(p, "showex", "Show extensions");
    m.item(p, "mnuViewSep1", "-");
    for (int i = 0; i <= 3; ++i) m.element(p, "sor", i, kSortCaptions[i]);
    m.item(p, "mnuViewSep2", "-");
    for (int i = 1; i <= 4; ++i) m.element(p, "fmt", i, kViewCaptions[i - 1]);
    m.element(p, "fmt", 5, "Typical large icon view", H);
}

void newMenu(MenuRows& m) {
    const std::string p = "mnuBar(4)";
    m.element("", "mnuBar", 4, "New");
    m.element(p, "numen", 1, "&Create new directory / folder");
    m.element(p, "numen", 2, "Add selected file, program or directory to toolbar");
    m.element(p, "numen", 3, "-");
    m.element(p, "numen", 4, "Create a hyperlink in this directory");
    m.element(p, "numen", 5, "-");
    // The load puts the New list's entries here from index 0 on, and nw_Click takes the highest
    // index as the item that edits the list.
    m.element(p, "nw", 0, "");
}

void setupMenu(MenuRows& m) {
    const std::string p = "mnuBar(5)";
    m.element("", "mnuBar", 5, "Setup");
    m.element(p, "smen", 1, "Run setup wizard");
    m.element(p, "smen", 2, "Toolbar- Add selected file or directory to current toolbar");
    m.element(p, "smen", 3, "Toolbar- Remove an icon from the current toolbar");
    m.element(p, "smen", 4, "-");
    m.element(p, "smen", 5, "Shift Right column");
    m.element(p, "smen", 6, "Adjust height for WinXP theme", C);
    m.element(p, "smen", 7, "Always search for new files or directories", C);
    m.element(p, "smen", 8, "-");
    m.element(p, "smen", 9, "Auto-add hyperlinks to current directory");
}

void zipMenu(MenuRows& m) {
    const std::string p = "mnuBar(6)";
    m.element("", "mnuBar", 6, "ZIP/HTX");
    m.element(p, "zmen", 1, "&Make new .ZIP or .HTX file");
    m.element(p, "zmen", 2, "-");
    m.element(p, "zmen", 3, "&Decompress ZIP or HTX file");
}

void gamesMenu(MenuRows& m) {
    const std::string p = "mnuBar(7)";
    m.element("", "mnuBar", 7, "Games");
    m.item(p, "mnuHexaro2D", "Hexaro 2D");
    // Indexes are not level codes: twod_Click shows a notice for 3 and starts code "3" for 4.
    m.element("mnuHexaro2D", "twod", 1, "Ruvazaze");
    m.element("mnuHexaro2D", "twod", 2, "Rozoveredo");
    m.element("mnuHexaro2D", "twod", 3, "Secret level 1- Our House");
    m.element("mnuHexaro2D", "twod", 4, "Secret level 2- Beyond Rozoveredo");
    m.item(p, "mnuHexaro3D", "Hexaro 3D");
    m.item("mnuHexaro3D", "sqard", "Squared");
    m.item("mnuHexaro3D", "mnuWall", "The Wall (6 levels!)");
    const char* const wallLevels[] = {"The Wall", "Snowflake", "Plus", "Shelfed", "Ladder", "Tic Toe"};
    // The row of mnuWall has to precede this loop, as the holder looks the parent up while it
    // builds each element. Captions count from 0 and elements from 1, which makes wal 3 "Plus".
    for (int i = 1; i <= 6; ++i) m.element("mnuWall", "wal", i, wallLevels[i - 1]);
    m.item("mnuHexaro3D", "tetr", "Zazove");
    m.item(p, "mnuHexaro4D", "Hexaro 4D Basic");
    m.element("mnuHexaro4D", "fourd", 1, "Normal");
    m.element("mnuHexaro4D", "fourd", 2, "1/2 Level");
    m.item(p, "mnuGamesSep", "-");
    m.item(p, "abgames", "About the games");
}

void avMenu(MenuRows& m) {
    const std::string p = "mnuBar(8)";
    m.element("", "mnuBar", 8, "A/V");
    // Index 5 is the one element shown in this menu and the one avmen_Click acts on; the
    // separators are hidden with their neighbours.
    m.element(p, "avmen", 1, "Capture screen to Jpeg, Gif, Bmp, etc.", H);
    m.element(p, "avmen", 2, "-", H);
    m.element(p, "avmen", 5,
              "Play music CDs or files (MP3,WMA,WAV,etc.) on Playlists with the 2005 Strov1 Media Player");
    m.element(p, "avmen", 6, "-", H);
    m.element(p, "avmen", 7, "Viewing pictures, playing movies", H);
    m.element(p, "avmen", 8, "-", H);
    m.element(p, "avmen", 9, "Open the Vistarel Pro main window (Picture / Movie view section window)", H);
}

void helpMenu(MenuRows& m) {
    const std::string p = "mnuBar(9)";
    m.element("", "mnuBar", 9, "Help");
    m.element(p, "hmen", 1, "Help for Torvane 2009");
    m.element(p, "hmen", 2, "-");
    m.element(p, "hmen", 3, "Help for Quellion Pro (included with this program)", H);
    m.element(p, "hmen", 4, "Help for the Melvox Media Player (included with this program)");
    m.element(p, "hmen", 5, "Help for the Hexaro games under the Games menu");
    m.element(p, "hmen", 6, "-");
    m.element(p, "hmen", 7, "Online help / download new version");
    m.element(p, "hmen", 8, "-");
    m.element(p, "hmen", 11, "&About Torvane 2009");
}

void popupMenu(MenuRows& m) {
    // Key mnuBar(10) lands at position 9, since positions count from 0. The bar has nine labels,
    // so no title opens this menu.
    const std::string p = "mnuBar(10)";
    m.element("", "mnuBar", 10, "Popup");
    m.item(p, "popn", "Open");
    m.item(p, "mnuPopSep1", "-");
    m.item(p, "mnuCopyMove", "Copy / Move selected file(s)");
    m.element("mnuCopyMove", "ddrv", 0, "");
    m.item(p, "mnuLoadInto", "Load selected file(s) into...");
    m.element("mnuLoadInto", "lttwo", 0, "");
    m.item(p, "dellsel", "Delete selected file(s)");
    m.item(p, "mnuPopSep2", "-");
    // sorbo and iv repeat the indexes of sor and fmt, so one number marks the same choice in both
    // menus.
    for (int i = 0; i <= 3; ++i) m.element(p, "sorbo", i, kSortCaptions[i]);
    m.item(p, "mnuPopSep3", "-");
    for (int i = 1; i <= 4; ++i) m.element(p, "iv", i, kViewCaptions[i - 1]);
    m.element(p, "iv", 5, "Typical large icon view", H);
    m.element(p, "pmen", 0, "-");
    m.element(p, "pmen", 1, "Show files...");
    m.element(p, "pmen", 2, "-");
    m.element(p, "pmen", 3, "Rename selected file or folder");
    m.element(p, "pmen", 4, "-");
    m.element(p, "pmen", 5, "Refresh file list");
}

void toolbarItemMenu(MenuRows& m) {
    // An empty parent makes this a top-level menu outside the mnuBar array; its position, 10,
    // comes from being added after the ten mnuBar rows.
    m.item("", "poprem", "poprem");
    m.item("poprem", "remtool", "Remove this icon from the toolbar");
    m.item("poprem", "mnuRemSep1", "-");
    m.item("poprem", "chzp", "Change this icon's picture to selected picture");
    m.item("poprem", "mnuRemSep2", "-");
    // No handler is wired to lsla, so choosing it just closes the menu.
    m.item("poprem", "lsla", "Cancel");
}

void recentFolderMenu(MenuRows& m) {
    m.item("", "harvey", "harvey");
    m.element("harvey", "lastfilm", 0, "");
}

} // namespace

const std::vector<MenuRow>& menuHolderDesign() {
    // Built on the first call and kept until the program ends, so references to the rows stay
    // valid.
    static const std::vector<MenuRow> rows = [] {
        MenuRows m;
        // Call order is position order: swapping two of these lines would make a MenuPosition
        // value open the wrong menu.
        fileMenu(m);
        editMenu(m);
        viewMenu(m);
        newMenu(m);
        setupMenu(m);
        zipMenu(m);
        gamesMenu(m);
        avMenu(m);
        helpMenu(m);
        popupMenu(m);
        toolbarItemMenu(m);
        recentFolderMenu(m);
        return m.take();
    }();
    return rows;
}

} // namespace hub
