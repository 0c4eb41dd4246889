// The main road: the hub started headless on a drive of its own shows a folder of encoded files,
// the user selects a yEnc posting, a UUE file and a MIME mail and chooses Decode on the File
// menu; the real small decoder, started once a file from home, writes the decoded files beside
// them, and the refreshed listing shows them. The Games entries start the real game at the board
// they name.
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/splash_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"
#include "platform/system/home_links.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char* const kEncoded[] = {"holiday-post.txt", "tables.uue", "invoice-mail.eml"};
const char* const kDecoded[] = {"holiday.jpg", "tables.bin", "invoice.pdf"};

class MainRoad : public hub_test::FreshHub {
protected:
    void SetUp() override {
        FreshHub::SetUp();
        const sys::HomeLinksResult links =
            sys::installHomeLinks(fs::path(ZENTRELUUE_PROGRAM).parent_path().string());
        ASSERT_TRUE(links.ok);
        ASSERT_NE(std::find(links.linked.begin(), links.linked.end(), "zentreluue"), links.linked.end());
        fs::create_directories(driveC + "/fixture");
        for (const char* name : kEncoded)
            fs::copy_file(std::string(MAIN_ROAD_FIXTURES) + "/" + name, driveC + "/fixture/" + name);
    }

    // Waits (up to a minute) until every decoded file is whole.
    bool decodedFilesWritten() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            bool all = true;
            for (const char* name : kDecoded)
                all = all && readFileIfAny(driveC + "/fixture/" + name) ==
                                 readFile(std::string(MAIN_ROAD_FIXTURES) + "/expected/" + name);
            if (all) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    static std::string readFileIfAny(const std::string& path) {
        return fs::exists(path) ? readFile(path) : "";
    }
};

TEST_F(MainRoad, DecodeChosenOnTheFileMenuDecodesTheSelectionAndTheListingShowsTheResults) {
    hub::MainWindow& f = startAndHandOver();
    ASSERT_TRUE(hub::mainWindow.isLoaded());

    f.dirBoxGo("C:\\fixture");
    ASSERT_EQ(sys::CurDir(), "C:\\fixture");
    hub::state().settings.viewMode = 3;
    f.vuefmt(3);
    const std::vector<std::string> before = listingNames(f);
    ASSERT_EQ(before.size(), 3u);
    for (int n = 1; n <= f.listingCount(); ++n) f.listingSelect(n, true);

    dialogs.expectPopup("Decode MIME, UUE, yEnc, Base 64, Bin-Hex or XXE file");
    f.Label19_MouseDown(1, forms::vbLeftButton, 0, 0, 0);
    EXPECT_FALSE(hub::state().commandMailbox.armed);
    EXPECT_FALSE(f.Command13.Enabled());

    ASSERT_TRUE(decodedFilesWritten());
    for (const char* name : kEncoded)
        EXPECT_EQ(readFile(driveC + "/fixture/" + name),
                  readFile(std::string(MAIN_ROAD_FIXTURES) + "/" + name))
            << name << " is left as it was";

    // Within five seconds the auto-refresh sees the new files and rebuilds the listing.
    EXPECT_EQ(listingNames(f).size(), 3u);
    clock.advance(5000);
    std::vector<std::string> after = listingNames(f);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<std::string>{"holiday-post.txt", "holiday.jpg", "invoice-mail.eml",
                                               "invoice.pdf", "tables.bin", "tables.uue"}));
    if (const char* shot = std::getenv("HUB_MAIN_ROAD_SCREENSHOT")) forms::testing::grabPng(f, shot);
}

// The game a Games entry started: found by its program and by the snapshot file named in its
// environment, which only this test's starts carry.
pid_t gameStartedWith(const std::string& snapshot) {
    const fs::path game = fs::canonical(HEXARO_PROGRAM);
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        if (fs::read_symlink(entry.path() / "exe", error) != game || error) continue;
        std::ifstream in(entry.path() / "environ", std::ios::binary);
        const std::string variables((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (variables.find("TORVANE_FORMS_SNAPSHOT=" + snapshot + '\0') != std::string::npos)
            return static_cast<pid_t>(std::stoi(entry.path().filename().string()));
    }
    return -1;
}

TEST_F(MainRoad, GamesEntriesStartTheRealGameAtTheirBoard) {
    struct Case {
        const char* entry;
        void (*choose)(hub::MenuHolder&);
        const char* window;
        bool rotationButtons; // hidden at the half level
    };
    const Case cases[] = {
        {"3D Squared", [](hub::MenuHolder& m) { m.sqard_Click(); }, "Hexaro Squared", false},
        {"4D", [](hub::MenuHolder& m) { m.fourd_Click(1); }, "4D Hexaro Basic", true},
        {"4D half level", [](hub::MenuHolder& m) { m.fourd_Click(2); }, "4D Hexaro Basic", false},
    };
    startAndHandOver();
    const std::string snapshot = scratch + "/game_snapshot.txt";
    setenv("TORVANE_FORMS_SNAPSHOT", snapshot.c_str(), 1);
    for (const Case& c : cases) {
        fs::remove(snapshot);
        c.choose(*hub::menuHolder);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(snapshot) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists(snapshot)) << c.entry << ": no game window came up";
        const std::string shown = readFile(snapshot);
        EXPECT_EQ(shown.rfind(std::string("form Hexaro 2004 - 2D, 3D, 4D (Quillet) - ") + c.window + "\n", 0),
                  0u)
            << c.entry << "\n"
            << shown;
        EXPECT_EQ(shown.find("\n    button <\n") != std::string::npos, c.rotationButtons) << c.entry;
        const pid_t game = gameStartedWith(snapshot);
        ASSERT_GT(game, 0) << c.entry;
        kill(game, SIGTERM);
        const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fs::exists("/proc/" + std::to_string(game) + "/exe") &&
               std::chrono::steady_clock::now() < gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    unsetenv("TORVANE_FORMS_SNAPSHOT");
}

} // namespace
