#pragma once
// The hub's main window under the road harness: its start with a second drive E:, the places of
// its listing, drive bar and trash, and how a user selects, opens and copies rows there.
#include "tests/e2e/harness/road_test.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hub_road {

namespace fs = std::filesystem;
using e2e::px;

// The main surface lies under the title and menu bar, this far down the form.
constexpr int kSurfaceTop = 420;
// The copy/move window opened onto drive E: from the popup menu.
const std::string kCopyWindow = "Copy or move files ..to the e: drive";
// The back colour of a selected label.
constexpr std::uint32_t kSelectedBlue = 0x0000C0;
// The middle of the trash picture.
constexpr int kTrashX = px(8320 + 210), kTrashY = px(kSurfaceTop + 5220 + 150);

class HubBrowseRoad : public e2e::RoadTest {
protected:
    explicit HubBrowseRoad(bool windowManager = true) : RoadTest(windowManager), managed(windowManager) {}
    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        rootHost = homeHost.substr(0, homeHost.rfind('/'));
        driveE = scratch + "/drive e";
        fs::create_directories(driveE);
    }

    // Starts the hub with the second drive E: and waits for its main window, once the title
    // picture has made way for it and its listing has stopped changing.
    e2e::Window startHub(std::map<std::string, std::optional<std::string>> env = {}) {
        env["TORVANE_DRIVES"] = "E=" + driveE;
        hub = start("torvane", {}, env);
        // The title picture comes first under the same title; the main window replaces it.
        std::optional<unsigned long> titlePicture;
        const std::optional<e2e::Window> found =
            desktop.waitWindow(hub, [&](const std::vector<e2e::Window>& shown) -> std::optional<e2e::Window> {
                std::optional<e2e::Window> main;
                for (const e2e::Window& w : shown) {
                    if (w.title != "Torvane 2009") continue;
                    if (!titlePicture) titlePicture = w.id;
                    if (w.id != *titlePicture && shown.size() == 1) main = w;
                }
                return main;
            });
        if (!found) {
            ADD_FAILURE() << "the hub's main window did not come to rest";
            return {};
        }
        // A user works in the window once it is the active one: a click into a window the
        // window manager has not yet activated is its to take first. Without one no window is.
        if (managed && !e2e::waitUntil([&] { return desktop.activeWindow() == found->id; }))
            ADD_FAILURE() << "the hub's main window never became the active window";
        if (!listingQuiet(*found)) ADD_FAILURE() << "the hub's listing never came to rest";
        return *found;
    }

    // The picture of the file area's labels.
    std::vector<std::uint32_t> listing(const e2e::Window& w) {
        return desktop.pixels(w.x + px(480), w.y + px(kSurfaceTop + 1080), px(8040), px(3940));
    }
    // Waits until the listing has looked the same for a while: a redraw clears the selection.
    bool listingQuiet(const e2e::Window& w) {
        return e2e::waitUntilSteady([&] { return listing(w); }, std::chrono::milliseconds(600));
    }

    // A point of row `row` (from 1) of the first column of the labels list, on the name (the
    // icon beside it never opens the popup menu).
    static std::pair<int, int> labelRow(int row) {
        return {px(480 + 1800), px(kSurfaceTop + 883 + 197 * row + 98)};
    }

    // Opens the entry of a row by a double click; false when the hub did not change into `folder`.
    bool openRow(const e2e::Window& w, int row, const std::string& folder) {
        const auto [x, y] = labelRow(row);
        desktop.doubleClick(w, x, y);
        return e2e::waitUntil([&] { return shownFolder() == fs::path(folder); }) && listingQuiet(w);
    }

    // The folder the hub shows: its working folder follows the listing.
    fs::path shownFolder() const {
        std::error_code ec;
        return fs::read_symlink("/proc/" + std::to_string(hub) + "/cwd", ec);
    }

    // Whether the row shows selected: white on dark blue.
    bool rowSelected(const e2e::Window& w, int row) {
        return desktop.countPixels(w.x + px(480), w.y + px(kSurfaceTop + 883 + 197 * row), px(2685), px(195),
                                   kSelectedBlue) > 100;
    }
    // Selects the rows from `first` to `last` as a user does: a click on the first, and once it
    // shows selected, a Shift-click on the last; true once the range shows selected.
    bool selectRows(const e2e::Window& w, int first, int last) {
        const auto [xf, yf] = labelRow(first);
        desktop.click(w, xf, yf);
        if (!e2e::waitUntil([&] { return rowSelected(w, first); })) return false;
        if (first == last) return true;
        const auto [xl, yl] = labelRow(last);
        desktop.click(w, xl, yl, "shift");
        return e2e::waitUntil([&] {
            for (int row = std::min(first, last); row <= std::max(first, last); ++row)
                if (!rowSelected(w, row)) return false;
            return true;
        });
    }

    // Right-click on a row → Copy / Move selected file(s) → onto drive E:; the copy/move window
    // that opens.
    e2e::Window openCopyWindow(const e2e::Window& w, int row) {
        const auto [x, y] = labelRow(row);
        desktop.rightClick(w, x, y);
        // Keys typed before the menu is up would go to the main window: the menu opens beside
        // the pointer, over the listing.
        if (!e2e::waitUntil([&, x = x, y = y] {
                const unsigned long top = desktop.windowAt(w.x + x + 30, w.y + y + 8);
                return top != 0 && top != w.id;
            })) {
            ADD_FAILURE() << "no popup menu came";
            return {};
        }
        // Open, Copy / Move …, then the drives C:, E:, Z:.
        for (const char* key : {"Down", "Down", "Right", "Down", "Return"}) desktop.pressKey(key);
        return window(hub, kCopyWindow);
    }
    // The same, then Copy or Move in the copy/move window.
    void copyOrMoveToDriveE(const e2e::Window& w, int row, const std::string& button) {
        const e2e::Window copyWindow = openCopyWindow(w, row);
        ASSERT_FALSE(HasFailure());
        desktop.click(copyWindow, px(button == "Copy" ? 120 + 540 : 1320 + 540), px(4920 + 185));
        EXPECT_TRUE(desktop.waitWindowGone(hub, kCopyWindow)) << button << " left the window open";
    }

    // The host files under a folder (relative path -> bytes). The hub may be deleting in it while
    // it is read: a file gone meanwhile is left out, never a failure of the read.
    static std::map<std::string, std::string> filesUnder(const std::string& folder) {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec))
                files[it->path().lexically_relative(folder).string()] = readFile(it->path().string());
        return files;
    }

    const bool managed; // under a window manager
    pid_t hub = -1;
    std::string rootHost; // C:\Program Files\Torvane 2009, where the hub starts
    std::string driveE;
};

} // namespace hub_road
