#include "tests/e2e/screenshots/window_shots.h"

#include "tests/e2e/harness/wait_until.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace docs_shots {

std::string picturesFolder() {
    const char* named = std::getenv("DOCS_SCREENSHOTS_DIR");
    const fs::path folder = named && *named ? fs::path(named) : fs::current_path() / "docs-screenshots";
    fs::create_directories(folder);
    return folder.string();
}

namespace {

// Waits until the window's picture holds still for a fifth of a second (eight polls in a row show
// the same picture), or ten seconds have passed.
void waitStill(const e2e::Desktop& desktop, const e2e::Window& window) {
    std::vector<std::uint32_t> last;
    int same = 0;
    e2e::waitUntil(
        [&] {
            const std::optional<e2e::Window> now = desktop.refresh(window);
            if (!now) return false;
            // The part on the screen (1280 x 1024): a window may reach past its edge.
            const int left = std::max(0, now->x), top = std::max(0, now->y);
            const int right = std::min(1280, now->x + now->width),
                      bottom = std::min(1024, now->y + now->height);
            if (right <= left || bottom <= top) return false;
            std::vector<std::uint32_t> seen = desktop.pixels(left, top, right - left, bottom - top);
            same = seen == last ? same + 1 : 0;
            last = std::move(seen);
            return same >= 8;
        },
        std::chrono::seconds(10));
}

std::string picturePath(const std::string& name) {
    return (fs::path(picturesFolder()) / (name + ".png")).string();
}

} // namespace

std::string saveWindow(const e2e::Desktop& desktop, const e2e::Window& window, const std::string& name) {
    waitStill(desktop, window);
    const std::string path = picturePath(name);
    const std::optional<e2e::Window> now = desktop.refresh(window);
    return now && desktop.grabWindowPng(*now, path) ? path : "";
}

std::string saveWindowsOf(const e2e::Desktop& desktop, pid_t pid, const e2e::Window& first,
                          const std::string& name) {
    waitStill(desktop, first);
    const std::string path = picturePath(name);
    const std::vector<e2e::Window> shown = desktop.windowsOf(pid);
    return !shown.empty() && desktop.grabWindowsPng(shown, path) ? path : "";
}

} // namespace docs_shots
