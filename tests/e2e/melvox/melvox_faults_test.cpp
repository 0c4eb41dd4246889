// The built player against a sound server of the test's own, PulseAudio or PipeWire's pulse
// server, that is missing at the start, killed under a song, stopped for twenty seconds, killed
// and started again (later, or at once under a MIDI song, whose output is heard on the server's
// monitor), that refuses the player's cookie, or that is reached by tcp: or named in client.conf
// only: whatever the server does, every player stays up, its window keeps answering (its snapshot
// is written anew every 200 ms while it does), every song sounds, ends or is skipped with a
// message, its clock stands still while nothing is heard, and an end signal ends it within two
// seconds. One server serves all the rows of a fault: WAV, MP3, MIDI and a film, each given on the
// command line, in a playlist and by the open dialog.
#include "tests/platform/media/media_fixtures.h"
#include "tests/support/sound_judge.h"
#include "tests/support/suite_test.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kNoServer = "No sound server answers";
const std::string kLost = "The sound server stopped answering";
const std::string kRefused = "The sound server refused the connection";

using media_test::SoundServerAddress;
using media_test::SoundServerKind;

bool within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

enum class Form { Wav, Mp3, Midi, Film };
enum class Route { CommandLine, Playlist, OpenDialog };

struct Row {
    Form form;
    Route route;
    std::string name() const {
        static const char* forms[] = {"wav", "mp3", "midi", "film"};
        static const char* routes[] = {" on the command line", " in a playlist", " by the open dialog"};
        return std::string(forms[int(form)]) + routes[int(route)];
    }
    // The song's file in C:\songs and its title as the player shows it.
    std::string file() const {
        static const char* files[] = {"wavsong.wav", "mp3song.mp3", "midisong.mid", "filmsong.mpg"};
        return files[int(form)];
    }
    std::string title() const {
        std::string t = file().substr(0, file().size() - 4);
        t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        return t;
    }
    bool isSong() const { return form != Form::Film; } // a film is no song to the song list
};

std::vector<Row> table() {
    std::vector<Row> rows;
    for (Form form : {Form::Wav, Form::Mp3, Form::Midi, Form::Film})
        for (Route route : {Route::CommandLine, Route::Playlist, Route::OpenDialog})
            rows.push_back({form, route});
    return rows;
}

class MelvoxFaults : public suite_test::SuiteTest, public testing::WithParamInterface<SoundServerKind> {
protected:
    struct Player {
        Row row;
        pid_t pid = -1;
        std::string snapshot;
        std::string messages; // the message boxes it showed
    };

    void SetUp() override {
        SuiteTest::SetUp();
        songs_ = driveC + "/songs";
        fs::create_directories(songs_);
        const std::string wav = songs_ + "/wavsong.wav", mp3 = songs_ + "/mp3song.mp3",
                          film = songs_ + "/filmsong.mpg";
        ASSERT_TRUE(media_test::runTool(
            "sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", "40", "sine", "440"}));
        ASSERT_TRUE(media_test::runTool("ffmpeg",
                                        {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=40",
                                         "-ac", "1", "-c:a", "libmp3lame", "-b:a", "32k", "-y", mp3}));
        ASSERT_TRUE(media_test::runTool(
            "ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=96x64:rate=25:duration=40", "-f",
                       "lavfi", "-i", "sine=duration=40", "-c:v", "mpeg1video", "-c:a", "mp2", "-y", film}));
        // An organ: its note is heard for as long as the song, wherever a server comes back in it.
        writeFile(songs_ + "/midisong.mid",
                  media_test::midiFile(40000, 0, media_test::MidiInstrument::Organ));
        // Each playlist holds its song twice: the list goes on to the second.
        for (const Row& row : table()) {
            const std::string line = "C:\\songs\\" + row.file() + "\r\n";
            writeFile(songs_ + "/" + row.title() + ".plt", line + line + "lastsong=0\r\n");
        }
        useServer({});
    }
    // The server the players reach, of this row's kind, reached as `options` say.
    void useServer(media_test::SoundServerOptions options) {
        options.kind = GetParam();
        server_ = std::make_unique<media_test::OwnSoundServer>(scratch + "/server", options);
        // The players inherit how the server is found: PULSE_SERVER, or client.conf alone.
        server_->reachFromThisProcess();
    }
    void TearDown() override {
        for (Player& p : players_)
            if (p.pid > 0) {
                kill(p.pid, SIGKILL);
                waitpid(p.pid, nullptr, 0);
            }
        server_.reset();
        SuiteTest::TearDown();
    }

    // Starts a player for every row (or the rows chosen), each in a home folder of its own.
    void startAll(const std::function<bool(const Row&)>& chosen = [](const Row&) { return true; }) {
        for (const Row& row : table()) {
            if (!chosen(row)) continue;
            Player p{row, -1, {}, {}};
            const std::string number = std::to_string(started_++);
            const std::string homeFolder = driveC + "/home" + number;
            fs::create_directories(homeFolder);
            p.snapshot = scratch + "/snapshot" + number;
            p.messages = scratch + "/messages" + number;
            const std::string argument = row.route == Route::Playlist ? "C:\\songs\\" + row.title() + ".plt"
                                                                      : "C:\\songs\\" + row.file();
            const char* program = row.route == Route::OpenDialog ? MELVOX_BY_DIALOG : MELVOX_PROGRAM;
            p.pid = fork();
            if (p.pid == 0) {
                if (chdir(homeFolder.c_str()) != 0) _exit(126);
                setenv("QT_QPA_PLATFORM", "offscreen", 1);
                setenv("TORVANE_FORMS_SNAPSHOT", p.snapshot.c_str(), 1);
                setenv("TORVANE_FORMS_SNAPSHOT_EVERY", "200", 1);
                setenv("TORVANE_FORMS_MESSAGES", p.messages.c_str(), 1);
                execl(program, program, argument.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            players_.push_back(p);
        }
    }

    static std::string shows(const Player& p) { return readFile(p.snapshot) + readFile(p.messages); }
    // How long ago the snapshot was last written; none before the first.
    static std::optional<std::chrono::milliseconds> snapshotAge(const Player& p) {
        struct stat st {};
        if (stat(p.snapshot.c_str(), &st) != 0) return std::nullopt;
        const auto written =
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - written);
    }
    // The snapshot was written within the last second: the window answers.
    static bool answers(const Player& p) {
        const auto age = snapshotAge(p);
        return age && *age < 1000ms;
    }
    // A player found ended is reaped, and its number forgotten: it may soon be another process's.
    static bool alive(Player& p) {
        if (p.pid > 0 && waitpid(p.pid, nullptr, WNOHANG) == 0) return true;
        p.pid = -1;
        return false;
    }
    // The title reads "<elapsed>/<length>: <song>".
    static bool playing(const Player& p) {
        return shows(p).find("/:40: " + p.row.title()) != std::string::npos;
    }
    static bool says(const Player& p, const std::string& why) {
        return shows(p).find(p.row.title() + ": " + why) != std::string::npos;
    }
    // The song's elapsed time in seconds as its title shows it ("m:ss/" before the length);
    // none while it does not show one.
    static std::optional<int> elapsedSeconds(const Player& p) {
        const std::string shown = readFile(p.snapshot);
        const auto at = shown.find("/:40: " + p.row.title());
        if (at == std::string::npos) return std::nullopt;
        auto from = at;
        while (from > 0 &&
               (std::isdigit(static_cast<unsigned char>(shown[from - 1])) || shown[from - 1] == ':'))
            --from;
        int seconds = 0, part = 0;
        for (auto i = from; i < at; ++i) {
            if (shown[i] == ':') {
                seconds = seconds * 60 + part;
                part = 0;
            } else {
                part = part * 10 + (shown[i] - '0');
            }
        }
        return seconds * 60 + part;
    }
    // Skipped with a message: the song's name and why, on the window or in a box.
    static bool skipped(const Player& p) {
        const std::string shown = shows(p);
        return shown.find(p.row.title() + ": ") != std::string::npos ||
               shown.find(p.row.file() + " could not be opened: ") != std::string::npos;
    }

    // Every player stays up and answers for `span`, looked at twice a second.
    void answersThroughout(std::chrono::milliseconds span) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) {
            for (Player& p : players_) {
                ASSERT_TRUE(alive(p)) << p.row.name() << ": the player ended";
                EXPECT_TRUE(answers(p)) << p.row.name() << ": the window did not answer for "
                                        << snapshotAge(p).value_or(0ms).count() << " ms";
            }
            std::this_thread::sleep_for(500ms);
        }
    }
    // A film opened by the dialog plays in the video window, whose caption counts its frames.
    static bool filmShows(const Player& p) {
        return shows(p).find("form " + p.row.file() + "  ") != std::string::npos &&
               shows(p).find("/1000") != std::string::npos;
    }
    // Every song plays; a film plays in its window or is skipped with a message (whose box has
    // been answered, and the window goes on).
    void untilPlaying() {
        for (const Player& p : players_)
            EXPECT_TRUE(within(
                30s,
                [&] { return (p.row.isSong() ? playing(p) : filmShows(p) || skipped(p)) && answers(p); }))
                << p.row.name() << " shows:\n"
                << shows(p);
    }
    // Kills the server under the playing songs: each song ends with its name and why, and a
    // playlist's next song waits for a server.
    void killUnderTheSongs() {
        ASSERT_TRUE(server_->start());
        startAll();
        untilPlaying();
        std::vector<bool> filmShown;
        for (const Player& p : players_) filmShown.push_back(!p.row.isSong() && filmShows(p));
        server_->kill();
        for (std::size_t i = 0; i < players_.size(); ++i) {
            const Player& p = players_[i];
            if (p.row.isSong()) {
                EXPECT_TRUE(within(10s, [&] { return says(p, kLost) || says(p, kNoServer); }))
                    << p.row.name() << " shows:\n"
                    << shows(p);
            } else if (filmShown[i]) {
                // A film that played stops, its caption saying why instead of a position.
                EXPECT_TRUE(within(10s,
                                   [&] {
                                       return shows(p).find("form " + p.row.file() + ": " + kLost) !=
                                              std::string::npos;
                                   }))
                    << p.row.name() << " shows:\n"
                    << shows(p);
            }
        }
    }
    // An end signal ends each player within two seconds.
    void endAll() {
        for (Player& p : players_) kill(p.pid, SIGTERM);
        const auto start = Clock::now();
        for (Player& p : players_) {
            int status = 0;
            const bool ended =
                within(2s - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start),
                       [&] { return waitpid(p.pid, &status, WNOHANG) == p.pid; });
            EXPECT_TRUE(ended) << p.row.name() << ": still running two seconds after SIGTERM";
            if (ended) {
                EXPECT_TRUE(WIFEXITED(status)) << p.row.name() << " ended by signal " << WTERMSIG(status);
                p.pid = -1;
            }
        }
    }

    std::string songs_;
    std::unique_ptr<media_test::OwnSoundServer> server_;
    std::vector<Player> players_;
    int started_ = 0; // players started so far, each with its own home and snapshot
};

TEST_P(MelvoxFaults, NoServerAtTheStart) {
    startAll();
    // Each song is refused with its name and the reason, and waits; a film's box has been
    // answered and the window goes on.
    for (const Player& p : players_)
        EXPECT_TRUE(
            within(30s, [&] { return (p.row.isSong() ? says(p, kNoServer) : skipped(p)) && answers(p); }))
            << p.row.name() << " shows:\n"
            << shows(p);
    answersThroughout(2s);
    // Once a server answers, the waiting songs start.
    ASSERT_TRUE(server_->start());
    untilPlaying();
    answersThroughout(1s);
    endAll();
}

TEST_P(MelvoxFaults, ServerKilledUnderTheSong) {
    killUnderTheSongs();
    answersThroughout(2s);
    endAll();
}

// Stopped for twenty seconds: nothing is heard, and no song's clock runs meanwhile; each goes on
// when the server does.
TEST_P(MelvoxFaults, ServerStoppedForTwentySeconds) {
    ASSERT_TRUE(server_->start());
    startAll();
    untilPlaying();
    server_->pause();
    std::this_thread::sleep_for(2s); // what the players said before the stall has reached the window
    std::vector<std::optional<int>> stalledAt;
    for (const Player& p : players_) stalledAt.push_back(elapsedSeconds(p));
    answersThroughout(18s);
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const Player& p = players_[i];
        if (!p.row.isSong() || !stalledAt[i]) continue;
        const auto now = elapsedSeconds(p);
        EXPECT_TRUE(!now || *now <= *stalledAt[i] + 1)
            << p.row.name() << ": the clock ran from " << *stalledAt[i] << " s to " << *now
            << " s while nothing was heard";
    }
    server_->resume();
    // Afterwards each song plays on (its clock moves again) or has ended with a message; the
    // windows still answer.
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const Player& p = players_[i];
        if (!p.row.isSong()) continue;
        EXPECT_TRUE(within(10s,
                           [&] {
                               const auto now = elapsedSeconds(p);
                               return (now && stalledAt[i] && *now > *stalledAt[i] + 1) || skipped(p);
                           }))
            << p.row.name() << " shows:\n"
            << shows(p);
    }
    answersThroughout(1s);
    endAll();
}

TEST_P(MelvoxFaults, ServerRestartedUnderTheSong) {
    killUnderTheSongs();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server_->start());
    // A playlist goes on to its next song on the new server, whatever its kind; a song given
    // alone keeps its message.
    for (const Player& p : players_) {
        if (p.row.isSong() && p.row.route == Route::Playlist) {
            EXPECT_TRUE(within(30s, [&] { return playing(p); })) << p.row.name() << " shows:\n" << shows(p);
        }
    }
    answersThroughout(1s);
    endAll();
}

// Whether the server plays the MIDI song's note now: a stretch of sound whose loudest tone is an
// A (the organ's note is loudest an octave below the A it plays).
bool organHeard() {
    sound_judge::MonitorRecording ear;
    std::this_thread::sleep_for(400ms);
    const sound_judge::Sound heard = ear.stop();
    const double octaves = std::log2(sound_judge::dominantPitch(heard) / 440);
    return sound_judge::soundingSeconds(heard) > 0.3 && std::fabs(octaves - std::round(octaves)) < 0.04;
}

// A server killed and started anew at once, before a song's next look at it: a MIDI song does
// not play on silently. Given alone it ends with why; in a playlist the next song is heard on the
// new server.
TEST_P(MelvoxFaults, ServerBackWithinASecondUnderAMidiSong) {
    ASSERT_TRUE(server_->start());
    startAll([](const Row& row) { return row.form == Form::Midi; });
    untilPlaying();
    server_->kill();
    ASSERT_TRUE(server_->start());
    for (const Player& p : players_) {
        if (p.row.route == Route::Playlist) continue;
        EXPECT_TRUE(within(10s, [&] { return says(p, kLost) || says(p, kNoServer); }))
            << p.row.name() << " shows:\n"
            << shows(p);
    }
    for (const Player& p : players_) {
        if (p.row.route != Route::Playlist) continue;
        EXPECT_TRUE(within(20s, [&] { return playing(p) && organHeard(); }))
            << p.row.name() << " is not heard; it shows:\n"
            << shows(p);
    }
    answersThroughout(1s);
    endAll();
}

// A server that refuses the player's cookie: every song is refused with its name and that reason
// (a film's box says so; a film given as a song is skipped as ever), and the windows go on.
TEST_P(MelvoxFaults, ServerRefusesTheCookie) {
    if (!media_test::OwnSoundServer::canRefuseCookie(GetParam()))
        GTEST_SKIP() << "this server checks no cookie";
    useServer({.refusesCookie = true});
    ASSERT_TRUE(server_->start());
    startAll();
    for (const Player& p : players_)
        EXPECT_TRUE(within(30s,
                           [&] {
                               const bool told = p.row.isSong() ? says(p, kRefused)
                                                 : p.row.route == Route::OpenDialog
                                                     ? shows(p).find(kRefused) != std::string::npos
                                                     : skipped(p);
                               return told && answers(p);
                           }))
            << p.row.name() << " shows:\n"
            << shows(p);
    answersThroughout(1s);
    endAll();
}

// A server reached by tcp:, or named only in client.conf, is found as any client finds it: every
// song plays.
TEST_P(MelvoxFaults, ServerReachedByTcpOrClientConf) {
    for (const SoundServerAddress address : {SoundServerAddress::Tcp, SoundServerAddress::ClientConf}) {
        SCOPED_TRACE(address == SoundServerAddress::Tcp ? "tcp:" : "client.conf");
        useServer({.address = address});
        ASSERT_TRUE(server_->start());
        startAll([&](const Row& row) {
            // Each address takes half the routes, so the table stays the same size.
            return (row.route == Route::OpenDialog) == (address == SoundServerAddress::ClientConf) ||
                   row.route == Route::Playlist;
        });
        untilPlaying();
        answersThroughout(1s);
        endAll();
        players_.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, MelvoxFaults,
                         testing::Values(SoundServerKind::PulseAudio, SoundServerKind::PipeWire),
                         [](const testing::TestParamInfo<SoundServerKind>& info) {
                             return info.param == SoundServerKind::PipeWire ? "PipeWire" : "PulseAudio";
                         });

} // namespace
