#pragma once
// The recently opened directories as the viewer's File menus offer them: the list lastdirs.ini
// in the program's folder, shared with the hub and the directory choosers.
#include <string>
#include <vector>

namespace decoder::viewer {

// The submenu's fixed size: 15 directories, then a separator and the clearing item.
inline constexpr int kRecentDirectoryItems = 15;
inline constexpr int kRecentSeparatorItem = 15;
inline constexpr int kRecentClearItem = 16;
inline constexpr const char* kRecentClearCaption = "Clear last opened directories list";

// How a list item shows in the menu: from the drive letter before its last colon (not counting
// a colon in the last place) to its end; "" when there is no such colon or nothing before it.
std::string recentMenuCaption(const std::string& item);

class RecentDirectories {
public:
    explicit RecentDirectories(std::string programDir);

    // The captions of the first 15 items of the list, in order, always 15 ("" past the list's
    // end or for an item without a drive). All "" when the list is missing or unreadable.
    std::vector<std::string> menuCaptions() const;

    // Puts the folder, spelled as given, at the top; the same folder in another case is
    // dropped and at most 20 older items stay.
    void record(const std::string& folder) const;

    // Deletes the list; nothing happens when there is none.
    void clear() const;

private:
    std::string programDir_;
};

} // namespace decoder::viewer
