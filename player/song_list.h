#pragma once
// The player's song list: the rows shown (number and name) beside the full paths, and the row
// the list has selected. Selecting a row from code runs the list's click at once, as a user's
// click does, so the owner passes that click in.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace player {

class SongList {
public:
    std::vector<std::string> shown; // List3: " 1   Song"
    std::vector<std::string> paths; // List6: full paths, row for row

    int count() const { return static_cast<int>(shown.size()); }
    int selected() const { return selected_; }
    // Selects a row and runs the click; a row the list does not have selects nothing.
    void select(int row) {
        if (row < 0 || row >= count()) return;
        selected_ = row;
        if (onClick) onClick();
    }
    void clear() {
        shown.clear();
        paths.clear();
        selected_ = -1;
        ++revision;
    }
    // Puts the rows in place of the old ones; nothing is selected.
    void replace(std::vector<std::string> newShown, std::vector<std::string> newPaths) {
        shown = std::move(newShown);
        paths = std::move(newPaths);
        selected_ = -1;
        ++revision;
    }

    // Counts every change of the rows, so a window showing them knows when to copy them again.
    unsigned revision = 0;

    std::function<void()> onClick;

private:
    int selected_ = -1;
};

} // namespace player
