#pragma once
// The hub's settings file krvxxp.ini: one line a key, each key 25 characters ending in "=",
// the value right behind it. Read item by item at the main window's load, written whole at its
// unload. The values live here between the two; effects on the window go through
// SettingsEffects so that this class stays free of widgets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hub {

inline constexpr const char* kSettingsFileName = "krvxxp.ini";

// The 22 keys in file order (line 9 has two forms, so 23 texts).
namespace settings_key {
inline constexpr const char* thumbCache = "Use thumb disk caching  =";
inline constexpr const char* singleClickDirs = "Single click directories=";
inline constexpr const char* singleClickFiles = "Single click open files =";
inline constexpr const char* alwaysOnTop = "Taskbar is always on top=";
inline constexpr const char* sortMethod = "Sort order files method =";
inline constexpr const char* viewMode = "Types of views to show  =";
inline constexpr const char* backColour = "Default Background color=";
inline constexpr const char* foreColour = "Default Foreground color=";
inline constexpr const char* skinPicture = "Background(skin) picture=";
inline constexpr const char* edgeColour = "Background edge color   =";
inline constexpr const char* antivirusPath = "Anti-virus prg. location=";
inline constexpr const char* previewBar = "Left picture prevue/load=";
inline constexpr const char* fullColour = "Number of colors to show=";
inline constexpr const char* previewPics = "Preview jpg and gif pics=";
inline constexpr const char* useRecycle = "Use recycle with deletes=";
inline constexpr const char* xpThemeAdjust = "Adjust for Win XP theme =";
inline constexpr const char* backupDir = "Backup directory / drive=";
inline constexpr const char* programLeft = "Program Left            =";
inline constexpr const char* programTop = "Program Top             =";
inline constexpr const char* barviewLeft = "Barview Left            =";
inline constexpr const char* barviewTop = "Barview Top             =";
inline constexpr const char* shiftRightColumn = "Shift right column left =";
inline constexpr const char* previousDir = "Previous open directory =";
} // namespace settings_key

// List-view colours the window starts with: the system's window and window-text colours.
inline constexpr std::int32_t kSystemWindowColour = static_cast<std::int32_t>(0x80000005u);
inline constexpr std::int32_t kSystemWindowTextColour = static_cast<std::int32_t>(0x80000008u);
inline constexpr std::int32_t kSurfaceDesignColour = 0xC0C0C0;

struct HubSettings {
    double thumbCache = 0;
    int singleClickDirs = 0;
    int singleClickFiles = 0;
    int alwaysOnTop = 0;
    std::optional<double> sortMethod; // 0 name, 1 type, 2 date, 3 size
    int viewMode = 1;
    std::int32_t listBackColour = kSystemWindowColour; // back colour of ListView1 and its kin
    std::int32_t listForeColour = kSystemWindowTextColour;
    std::int32_t edgeColour = kSurfaceDesignColour; // back colour of the surface `main`
    std::string skinPicture;
    std::string antivirusPath;
    int previewBar = 0;
    int fullColour = 0;
    int previewPics = 0;
    int useRecycle = 0;
    int xpThemeAdjust = 0;
    std::string backupDir;
    std::optional<double> programLeft, programTop; // place of the main window, twips
    std::optional<double> barviewLeft, barviewTop; // place in minimal mode, twips
    int shiftRightColumn = 0;
    std::string previousDir; // folder to start in, "" for the root directory
    int startDirMode = 1;    // 1 start in the root directory, 2 and 3 in the folder of the last exit
    int showExtensions = 1;  // not stored: every read sets it

    bool operator==(const HubSettings&) const = default;
};

// What applying a setting does to the window beyond storing its value.
class SettingsEffects {
public:
    virtual ~SettingsEffects() = default;
    virtual void clickSortColumn(int column) {} // as if the user clicked that column's header
    virtual void showView(int view) {}          // 1 label list, 2 pictures, 3 details, 4 small icons
    virtual void setListBackColour(std::int32_t colour) {}
    virtual void setListForeColour(std::int32_t colour) {}
    virtual void setEdgeColour(std::int32_t colour) {}
    virtual void loadSkin(const std::string& picturePath) {} // "" clears the surface's picture
    virtual void placeWindow(double left, double top) {}
    virtual void shiftRightColumn() {}
};

// At most this many items are taken from the file.
inline constexpr std::size_t kMaxSettingsItems = 101;

// Applies the items read from the file, in order; unknown or short items are ignored.
void applySettingsItems(const std::vector<std::string>& items, const std::string& homeDir,
                        HubSettings& settings, SettingsEffects& effects);

// The whole file as written at exit; shownFolder is the folder shown when the window closed.
std::string settingsFileText(const HubSettings& settings, const std::string& shownFolder);

} // namespace hub
