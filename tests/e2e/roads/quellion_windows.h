#pragma once
// The decoder program's windows as its roads find them: the launcher by its title, the archive
// window (which carries the launcher's title) by its height, and the pages of a book it shows.
#include "tests/e2e/harness/road_test.h"

#include <optional>
#include <string>
#include <vector>

namespace quellion_windows {

inline const std::string kLauncher = "Quellion Pro 2006";
// The archive window's client height in twips, below its menu bar.
inline constexpr int kArchiveHeight = 4860;

// The archive window among the program's shown windows: the last of the launcher's title as tall
// as the archive window (the launcher may show for a moment before it).
inline std::optional<e2e::Window> archiveWindowAmong(const std::vector<e2e::Window>& shown) {
    std::optional<e2e::Window> found;
    for (const e2e::Window& w : shown)
        if (w.title == kLauncher && w.height >= e2e::px(kArchiveHeight)) found = w;
    return found;
}

// A road (any road fixture) that finds the decoder program's archive window.
template <class Road>
class WithArchiveWindow : public Road {
protected:
    // The archive window, in the place where it stays.
    e2e::Window archiveWindow(pid_t q) {
        return this->placed(this->window(q, archiveWindowAmong, "archive window"));
    }
};

// A book's page of one colour block (titled "Page"), with `more` after the block.
inline std::string page(const std::string& colour, const std::string& more = "") {
    return "<html><head><title>Page</title></head><body><table bgcolor=\"#" + colour +
           "\" width=\"300\" height=\"200\"><tr><td>&nbsp;</td></tr></table>" + more + "</body></html>\n";
}

} // namespace quellion_windows
