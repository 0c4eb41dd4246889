// A few rows of the player's format table through its real windows, under openbox: one song of
// each way through the player (an MP3 behind a large tag, an ADPCM WAV, a WMA, a MIDI song with
// tempo changes), given on the command line, in a playlist and chosen in the open dialog by real
// clicks (then played by the play button). What the server plays is judged by the table's rule (tests/e2e/melvox/format_judge.h).
#include "tests/e2e/harness/road_test.h"
#include "tests/e2e/melvox/format_judge.h"
#include "tests/e2e/melvox/format_rows.h"
#include "tests/platform/media/media_fixtures.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

using e2e::px;
using format_table::Row;
using namespace std::chrono_literals;

const std::string kIdleTitle = "2005 Strov1 Media Player";
const std::string kOpenCaption = "Open a single song or video";

enum class Route { CommandLine, Playlist, OpenDialog };

class MelvoxFormatRoad : public e2e::RoadTest {
protected:
    // The table's rows of seed 1 that the roads play, by the start of their names.
    static std::vector<Row> roadRows() {
        std::vector<Row> chosen;
        const std::vector<Row> rows = format_table::drawRows(1);
        for (const char* name : {"MPEG-1 layer III", "WAV IMA ADPCM", "WMA v2", "MIDI format 1"})
            for (const Row& row : rows)
                if (row.name.rfind(name, 0) == 0 && !row.fault) {
                    chosen.push_back(row);
                    break;
                }
        return chosen;
    }

    // Whether a window of the player names the song with why it does not play.
    bool saysWhy(pid_t player, const std::string& title) {
        for (const e2e::Window& w : desktop.windowsOf(player))
            if (w.title.find(title + ": ") != std::string::npos) return true;
        return false;
    }

    void play(Route route, const Row& row, int number) {
        SCOPED_TRACE(row.name);
        const std::string title = "Song" + std::to_string(number), file = title + "." + row.extension;
        // The open dialog lists the folder the player started in; the other routes name the song.
        const std::string folder = route == Route::OpenDialog ? homeHost : driveC + "/my music";
        fs::create_directories(folder);
        const std::string path = folder + "/" + file;
        ASSERT_TRUE(row.make(path)) << "the encoder could not make the file";
        sound_judge::MonitorRecording ear;
        ASSERT_TRUE(ear.recording()) << "the server's output is not heard";
        pid_t player = -1;
        if (route == Route::CommandLine) {
            player = start("melvox", {"C:\\my music\\" + file});
        } else if (route == Route::Playlist) {
            writeFile(folder + "/" + title + ".plt", "C:\\my music\\" + file + "\r\nlastsong=0\r\n");
            player = start("melvox", {"C:\\my music\\" + title + ".plt"});
        } else {
            // A player that has run before, whose song list shows the playlists: on a first run
            // the play button plays nothing until it does.
            writeFile(homeHost + "/media.ini", "Last playlist used      =0\r\nRadio/file player/notes =\r\n");
            player = start("melvox");
            const e2e::Window main = window(player, kIdleTitle);
            ASSERT_NE(main.id, 0u);
            desktop.click(main, px(1560 + 180), px(195 + 97)); // File
            ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(player).empty(); }))
                << "the File menu did not open";
            desktop.pressKey("Down");
            desktop.pressKey("Return");
            const e2e::Window dialog = window(player, kOpenCaption);
            ASSERT_NE(dialog.id, 0u);
            // The song is the folder's one music file: the list's first row.
            const int rowX = px(3720) + 36, rowY = px(840) + 8;
            ASSERT_TRUE(e2e::waitUntil([&] {
                for (std::uint32_t p : desktop.pixels(dialog.x + rowX - 30, dialog.y + rowY - 5, 120, 10))
                    if ((p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p >> 16) < 0x60) return true;
                return false;
            })) << "the open dialog lists no song";
            desktop.doubleClick(desktop.refresh(dialog).value_or(dialog), rowX, rowY);
            ASSERT_TRUE(desktop.waitWindowGone(player, kOpenCaption)) << "the open dialog stayed";
            // The chosen song waits for the play button.
            desktop.click(desktop.refresh(main).value_or(main), px(2480 + 120), px(2850 + 97));
            // The window is looked at once the song sounds (the judge below says whether it is the file's).
            const bool sounds = e2e::waitUntil([&] {
                for (float sample : ear.heardSoFar().samples)
                    if (std::fabs(sample) > 0.01f) return true;
                return false;
            });
            shot("open-dialog-" + std::string(sounds ? "sounding-" : "silent-") + title);
        }
        const double seconds = format_table::soundingSeconds(row, path);
        const auto limit =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::lround(seconds * 1500)) + 10s;
        while (std::chrono::steady_clock::now() < limit && !format_table::heardToItsEnd(ear.heardSoFar()) &&
               !saysWhy(player, title))
            std::this_thread::sleep_for(100ms);
        const std::string broken = format_table::ruleBroken(row, path, ear.stop(), saysWhy(player, title));
        EXPECT_EQ(broken, "") << outputOf(player);
        for (const e2e::Window& w : desktop.windowsOf(player)) desktop.close(w);
        EXPECT_EQ(waitExit(player), 0) << outputOf(player);
        fs::remove(path);
    }

    void playAll(Route route) {
        REQUIRE_SOUND_SERVER();
        const std::vector<Row> rows = roadRows();
        ASSERT_EQ(rows.size(), 4u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            play(route, rows[i], int(i) + 1);
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(MelvoxFormatRoad, SongsGivenOnTheCommandLine) { playAll(Route::CommandLine); }

TEST_F(MelvoxFormatRoad, SongsInAPlaylist) { playAll(Route::Playlist); }

TEST_F(MelvoxFormatRoad, SongsChosenInTheOpenDialog) { playAll(Route::OpenDialog); }

} // namespace
