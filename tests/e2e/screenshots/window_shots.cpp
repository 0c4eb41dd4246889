#include "tests/e2e/screenshots/window_shots.h"

#include "tests/e2e/harness/wait_until.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace docs_shots {

std::string picturesFolder() {
    const char* named = std::getenv("DOCS_SCREENSHOTS_DIR");
    const fs::path folder = named && *named ? fs::path(named) : fs::current_path() / "docs-screenshots";
    fs::create_directories(folder);
    return folder.string();
}

namespace {

// The part of the screen (1280 x 1024) a box covers; empty when it lies off the screen.
e2e::Box onScreen(const e2e::Box& b) {
    const int left = std::max(0, b.x), top = std::max(0, b.y);
    const int right = std::min(1280, b.x + b.width), bottom = std::min(1024, b.y + b.height);
    return right <= left || bottom <= top ? e2e::Box{} : e2e::Box{left, top, right - left, bottom - top};
}

// Waits until the screen area that `area` names (read afresh at each poll, empty while there is
// nothing to watch) holds the same picture for a fifth of a second (eight polls in a row), or ten
// seconds have passed.
void waitStill(const e2e::Desktop& desktop, const std::function<e2e::Box()>& area) {
    std::vector<std::uint32_t> last;
    e2e::Box lastArea;
    int same = 0;
    e2e::waitUntil(
        [&] {
            const e2e::Box now = onScreen(area());
            if (now.width == 0) return false;
            std::vector<std::uint32_t> seen = desktop.pixels(now.x, now.y, now.width, now.height);
            const bool unchanged = seen == last && now.x == lastArea.x && now.y == lastArea.y &&
                                   now.width == lastArea.width && now.height == lastArea.height;
            same = unchanged ? same + 1 : 0;
            last = std::move(seen);
            lastArea = now;
            return same >= 8;
        },
        std::chrono::seconds(10));
}

// The frames of all the process's shown windows together, once the topmost of them (the message
// box over a window) holds the keyboard: until the window manager has moved the focus there, the
// title bars still show the moment before, and that moment differs from run to run.
e2e::Box settledGroup(const e2e::Desktop& desktop, pid_t pid) {
    const std::vector<e2e::Window> shown = desktop.windowsOf(pid);
    if (shown.empty() || desktop.activeWindow() != shown.back().id) return {};
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    for (const e2e::Window& w : shown) {
        const e2e::Box frame = desktop.frameOf(w);
        left = std::min(left, frame.x);
        top = std::min(top, frame.y);
        right = std::max(right, frame.x + frame.width);
        bottom = std::max(bottom, frame.y + frame.height);
    }
    return {left, top, right - left, bottom - top};
}

std::string picturePath(const std::string& name) {
    return (fs::path(picturesFolder()) / (name + ".png")).string();
}

} // namespace

std::string saveWindow(const e2e::Desktop& desktop, const e2e::Window& window, const std::string& name) {
    waitStill(desktop, [&] {
        const std::optional<e2e::Window> now = desktop.refresh(window);
        return now ? e2e::Box{now->x, now->y, now->width, now->height} : e2e::Box{};
    });
    const std::string path = picturePath(name);
    const std::optional<e2e::Window> now = desktop.refresh(window);
    return now && desktop.grabWindowPng(*now, path) ? path : "";
}

std::string saveWindowsOf(const e2e::Desktop& desktop, pid_t pid, const e2e::Window& first,
                          const std::string& name) {
    waitStill(desktop, [&] { return desktop.refresh(first) ? settledGroup(desktop, pid) : e2e::Box{}; });
    const std::string path = picturePath(name);
    const std::vector<e2e::Window> shown = desktop.windowsOf(pid);
    return !shown.empty() && desktop.grabWindowsPng(shown, path) ? path : "";
}

bool centreOver(const e2e::Desktop& desktop, const e2e::Window& upper, const e2e::Window& lower) {
    const e2e::Box under = desktop.frameOf(lower);
    e2e::Box frame = desktop.frameOf(upper);
    const int x = under.x + (under.width - frame.width) / 2, y = under.y + (under.height - frame.height) / 2;
    // The request names the client's corner or the frame's, as the window's gravity says: the
    // miss of the first request is taken off in the second.
    const std::optional<e2e::Window> client = desktop.refresh(upper);
    if (!client) return false;
    int askX = client->x + x - frame.x, askY = client->y + y - frame.y;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (frame.x == x && frame.y == y) return true;
        const e2e::Box before = frame;
        desktop.move(upper, askX, askY);
        e2e::waitUntil(
            [&] {
                frame = desktop.frameOf(upper);
                return frame.x != before.x || frame.y != before.y;
            },
            std::chrono::seconds(2));
        askX += x - frame.x;
        askY += y - frame.y;
    }
    return frame.x == x && frame.y == y;
}

} // namespace docs_shots
