// An end signal ends the player and the recorder within two seconds whatever they do: the player
// while it loads and as its window comes up opening a MIDI song (with the system's sound font), a
// long MP3 or a film, the recorder with a box waiting for an answer. Each ends as its exit does
// (status 0, the player's settings written) and leaves nothing else behind on the drive.
#include "tests/e2e/roads/end_signal_table.h"
#include "tests/platform/media/media_fixtures.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

using e2e::px;

// The signal at one moment each, where the table of seeded moments (end_signal_table.h) would
// rarely fall: as soon as the program takes the signal, and as each kind of song opens.
class OpeningEndRoad : public end_signal::EndSignalRoad {
protected:
    // Every file on the C: drive, by its path there (the suite's links to the programs not followed).
    std::set<std::string> filesOnDrive() const {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(driveC))
            if (!entry.is_directory()) files.insert(fs::relative(entry.path(), driveC).string());
        return files;
    }
    // Whether the program shows a window whose title holds `title`, asked without waiting for it
    // to settle: the title of a song that opens changes once it sounds.
    bool shows(pid_t pid, const std::string& title) {
        for (const e2e::Window& w : desktop.windowsOf(pid))
            if (w.title.find(title) != std::string::npos) return true;
        return false;
    }
    // Sends SIGTERM: the program ends within two seconds, as its exit does, having written
    // `written` (and perhaps `mayWrite`), and leaves no other new file on the drive.
    void endsInTime(pid_t pid, const std::string& what, const std::set<std::string>& before,
                    const std::set<std::string>& written, const std::set<std::string>& mayWrite = {}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(endBySignal(pid));
        std::set<std::string> left;
        for (const std::string& file : filesOnDrive())
            if (!before.count(file) && !written.count(file) && !mayWrite.count(file)) left.insert(file);
        EXPECT_TRUE(left.empty()) << what << " left " << (left.empty() ? "" : *left.begin());
        for (const std::string& file : written)
            EXPECT_TRUE(fs::exists(driveC + "/" + file)) << what << ": no " << file;
    }
};

TEST_F(OpeningEndRoad, ThePlayerEndsInTimeWhileItLoadsAndWhileEachKindOpens) {
    const std::string songs = driveC + "/songs";
    fs::create_directories(songs);
    writeFile(songs + "/organ.mid", media_test::midiFile(20000, 0, media_test::MidiInstrument::Organ));
    // A long song in many short frames, each of which its open reads.
    ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=1200",
                                               "-ac", "1", "-ar", "8000", "-c:a", "libmp3lame", "-b:a", "8k",
                                               "-y", songs + "/long.mp3"}));
    ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                                               "testsrc=size=96x64:rate=25:duration=20", "-f", "lavfi", "-i",
                                               "sine=duration=20", "-c:v", "mpeg1video", "-c:a", "mp2", "-y",
                                               songs + "/film.mpg"}));
    const std::string settings = fs::relative(homeHost + "/media.ini", driveC).string();
    const std::string mciDrivers = "WINDOWS/system.ini"; // the video window names its drivers there
    struct Row {
        std::string song, showing; // the argument, and the title shown once its window is up
    };
    for (const Row& row : {Row{"C:\\songs\\organ.mid", "Organ"}, Row{"C:\\songs\\long.mp3", "Long"},
                           Row{"C:\\songs\\film.mpg", "film.mpg"}, Row{"C:\\songs\\organ.mid", ""}}) {
        const std::string what = row.showing.empty() ? "loading with " + row.song : "opening " + row.song;
        SCOPED_TRACE(what);
        const std::set<std::string> before = filesOnDrive();
        const pid_t player = start("melvox", {row.song});
        if (row.showing.empty()) {
            ASSERT_TRUE(catchesEndSignal(player))
                << readFile("/proc/" + std::to_string(player) + "/status") << outputOf(player);
        } else {
            ASSERT_TRUE(e2e::waitUntil([&] { return shows(player, row.showing); })) << [&] {
                std::string shown = "it shows:";
                for (const e2e::Window& w : desktop.windowsOf(player)) shown += " \"" + w.title + "\"";
                return shown + "\n" + outputOf(player);
            }();
        }
        endsInTime(player, "melvox " + what, before, {settings}, {mciDrivers});
    }
}

TEST_F(OpeningEndRoad, TheRecorderEndsInTimeWithABoxUp) {
    const std::set<std::string> before = filesOnDrive();
    const pid_t recorder = start("sonarik");
    const e2e::Window shown = window(recorder, "Voice message Recorder");
    ASSERT_FALSE(HasFailure());
    constexpr int kWindowHeight = 4530; // the client height in twips
    const int top = shown.height - px(kWindowHeight);
    desktop.click(desktop.refresh(shown).value_or(shown), px(3720 + 1335 / 2),
                  top + px(4080 + 375 / 2)); // About...
    ASSERT_TRUE(boxUp(recorder)) << "the about box did not show";
    endsInTime(recorder, "sonarik with its about box up", before, {});
}

} // namespace
