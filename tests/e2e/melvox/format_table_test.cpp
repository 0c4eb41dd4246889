// The format table: files of every kind people have, and the faults real files have, made at
// test time by outside encoders from a seed, each played by the built player on a sound server of
// the test's own (PulseAudio, or PipeWire's pulse server), given on its command line, in a
// playlist or by its open dialog. The rule: what the server's output plays is what the file holds,
// as the ffmpeg command decodes it (its tone's pitch, never louder, its whole length), or the song
// ends or is skipped with a message that says why; the player never crashes.
//
// CI draws the table from fixed seeds (one for PulseAudio, the next for PipeWire); another seed
// is given by SUITE_FORMAT_SEED. Each ctest entry plays a share of the rows through one route.
#include "format_files.h"
#include "format_judge.h"
#include "format_rows.h"
#include "tests/platform/media/media_fixtures.h"
#include "tests/support/sound_judge.h"
#include "tests/support/suite_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using format_table::nextSongStart;
using format_table::partOf;
using format_table::Row;

enum class Route { CommandLine, Playlist, OpenDialog };
const char* nameOf(Route route) {
    return route == Route::CommandLine ? "CommandLine" : route == Route::Playlist ? "Playlist" : "OpenDialog";
}

// One ctest entry: the rows whose number leaves `part` when divided by kParts, through one route.
constexpr int kParts = 3;
struct Shard {
    Route route;
    int part;
};
void PrintTo(const Shard& shard, std::ostream* out) {
    *out << nameOf(shard.route) << " share " << shard.part + 1;
}

// Rows that show a fault still open: a piece of their name, the route where it shows (every
// route when none), and what is wrong. The table leaves them out; KnownFaults plays them when
// SUITE_FORMAT_KNOWN_FAULTS=1, to see whether a fix holds.
struct KnownFault {
    const char* row;
    std::optional<Route> route;
    const char* reason;
};
const std::vector<KnownFault> kKnownFaults = {};

const KnownFault* knownFault(const Row& row, Route route) {
    for (const KnownFault& fault : kKnownFaults)
        if (row.name.find(fault.row) != std::string::npos && (!fault.route || *fault.route == route))
            return &fault;
    return nullptr;
}

// The kinds of file the open dialog lists (its pattern "*.mp3;*.wav;*.wma;*.mid;*.rmi;*.mpg;*.avi"):
// a user cannot choose another kind there, a MOV film among them.
bool openDialogLists(const std::string& extension) {
    for (const char* listed : {"mp3", "wav", "wma", "mid", "rmi", "mpg", "avi"})
        if (extension == listed) return true;
    return false;
}

bool playKnownFaults() {
    const char* play = std::getenv("SUITE_FORMAT_KNOWN_FAULTS");
    return play && std::string(play) == "1";
}

std::uint32_t tableSeed() {
    const char* given = std::getenv("SUITE_FORMAT_SEED");
    const std::uint32_t base =
        given && *given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : 1;
    return media_test::soundServerKindFromEnvironment() == media_test::SoundServerKind::PipeWire ? base + 1
                                                                                                 : base;
}

class FormatTable : public suite_test::SuiteTest, public testing::WithParamInterface<Shard> {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        if (knownFaultsOnly() && !playKnownFaults()) {
            std::string reasons;
            const std::vector<Row> rows = format_table::drawRows(tableSeed());
            for (std::size_t index = 0; index < rows.size(); ++index)
                if (const KnownFault* fault = knownFault(rows[index], GetParam().route);
                    fault && inShard(index, rows[index]))
                    reasons += std::string("\n  ") + rows[index].name + ": " + fault->reason;
            GTEST_SKIP() << "known faults (SUITE_FORMAT_KNOWN_FAULTS=1 plays them):" << reasons;
        }
        fs::create_directories(driveC + "/songs");
        server_ = std::make_unique<media_test::OwnSoundServer>(scratch + "/server");
        server_->reachFromThisProcess();
        ASSERT_TRUE(server_->start());
    }
    void TearDown() override {
        endPlayer();
        server_.reset();
        SuiteTest::TearDown();
    }

    // The row's song as its route starts it: the player in a home folder of its own, offscreen,
    // writing what it shows and the messages it gives.
    void startPlayer(const std::string& file) {
        const std::string number = std::to_string(++started_);
        const std::string homeFolder = driveC + "/home" + number;
        fs::create_directories(homeFolder);
        snapshot_ = scratch + "/snapshot" + number;
        messages_ = scratch + "/messages" + number;
        std::string argument = "C:\\songs\\" + file;
        if (GetParam().route == Route::Playlist) {
            const std::string list = fs::path(file).stem().string() + ".plt";
            const std::string next =
                followedInItsList() ? "C:\\songs\\" + std::string(kNextSong) + "\r\n" : "";
            writeFile(driveC + "/songs/" + list, argument + "\r\n" + next + "lastsong=0\r\n");
            argument = "C:\\songs\\" + list;
        }
        const char* program = GetParam().route == Route::OpenDialog ? MELVOX_BY_DIALOG : MELVOX_PROGRAM;
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(homeFolder.c_str()) != 0) _exit(126);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("TORVANE_FORMS_SNAPSHOT", snapshot_.c_str(), 1);
            setenv("TORVANE_FORMS_SNAPSHOT_EVERY", "100", 1);
            setenv("TORVANE_FORMS_MESSAGES", messages_.c_str(), 1);
            execl(program, program, argument.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    // In a playlist every song is followed by another, which the list goes on to.
    bool followedInItsList() const { return GetParam().route == Route::Playlist; }
    // The song that follows: a tone of its own, made once. Its first 0.3 s are silent, so that
    // nothing of it is taken for the song before while the list goes on to it.
    static constexpr const char* kNextSong = "next.wav";
    static constexpr const char* kNextTitle = "Next";
    std::string nextSong() {
        const std::string path = driveC + "/songs/" + kNextSong;
        if (!fs::exists(path)) {
            // Its tone swells and ebbs, so that each stretch is found in the file by its level as
            // well: a steady tone lines up alike a few periods early or late, and its last stretch
            // was then taken for sound past the file's end.
            EXPECT_TRUE(media_test::runTool("sox", {"-n",      "-r",    "44100", "-c",   "1",    "-b",  "16",
                                                    path,      "synth", "2",     "sine", "1000", "vol", "0.5",
                                                    "tremolo", "0.7",   "50",    "pad",  "0.3",  "0"}));
        }
        return path;
    }
    std::string shows() const { return readFile(snapshot_); }
    std::string told() const { return readFile(messages_); }
    // The player's end: nullopt while it runs, else how it ended ("" for a normal exit).
    std::optional<std::string> ended() {
        if (pid_ <= 0) return ended_;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        pid_ = -1;
        ended_ = WIFSIGNALED(status)        ? "it ended by signal " + std::to_string(WTERMSIG(status))
                 : WEXITSTATUS(status) != 0 ? "it ended with status " + std::to_string(WEXITSTATUS(status))
                                            : "";
        return ended_;
    }
    // Asks the player to end, as a desktop's log-out does; how it ended.
    std::string endPlayer() {
        if (pid_ <= 0) return ended_.value_or("");
        kill(pid_, SIGTERM);
        const auto limit = Clock::now() + 5s;
        while (!ended() && Clock::now() < limit) std::this_thread::sleep_for(20ms);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            ended_ = "it did not end within five seconds of SIGTERM";
        }
        return *ended_;
    }

    // Whether the shard plays the row: its share of the rows, through its route.
    bool inShard(std::size_t index, const Row& row) const {
        if (row.film && GetParam().route == Route::Playlist) return false; // a film is no song of a list
        if (GetParam().route == Route::OpenDialog && !openDialogLists(row.extension)) return false;
        return static_cast<int>(index) % kParts == GetParam().part;
    }
    static bool knownFaultsOnly() {
        return std::string(testing::UnitTest::GetInstance()->current_test_info()->name())
                   .rfind("KnownFaults", 0) == 0;
    }
    // Plays the shard's rows: those that show no known fault, or only those that do.
    void playRows(bool knownFaults);
    // Plays the row's song through the shard's route, listening to the server's output meanwhile,
    // and judges what was heard and what the player said.
    void playAndJudge(const Row& row, const std::string& file, const std::string& path);

    std::unique_ptr<media_test::OwnSoundServer> server_;
    pid_t pid_ = -1;
    std::optional<std::string> ended_;
    std::string snapshot_, messages_;
    int started_ = 0;
};

// The song's title as the player makes it from its file name ("row07.mp3" → "Row07").
std::string titleOf(const std::string& file) {
    std::string title = fs::path(file).stem().string();
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

// Whether the player told why a song does not play on: its name and a reason where its times
// would be (a song's title, a film's caption), or a message box.
bool saysWhy(const std::string& shown, const std::string& messages, const std::string& title,
             const std::string& file) {
    return !messages.empty() || shown.find(title + ": ") != std::string::npos ||
           shown.find(file + ": ") != std::string::npos;
}

// The failures the test has met so far.
int failuresSoFar() {
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed();
    return failed;
}

// What was heard, left and right, as a 16-bit WAVE file at the monitor's rate.
std::string heardAsWave(const sound_judge::Sound& left, const sound_judge::Sound& right) {
    std::string data;
    for (std::size_t i = 0; i < left.samples.size(); ++i)
        for (float v : {left.samples[i], i < right.samples.size() ? right.samples[i] : 0.0f}) {
            const auto sample = std::uint16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
            data += static_cast<char>(sample & 0xFF);
            data += static_cast<char>(sample >> 8);
        }
    return format_table::wavFile(
        {{"fmt ", format_table::pcmFormat(2, std::uint32_t(left.rate), 16)}, {"data", data}});
}

// A row that fails prints what the server's logs gained while it played (those printed as the
// test ends are of its last rows), and keeps what was heard in SUITE_KEEP_HEARD's folder, if named.
class RowLogs {
public:
    RowLogs(const media_test::OwnSoundServer& server, std::string keptName)
        : server(server), keptName(std::move(keptName)) {}
    sound_judge::Sound left, right;
    std::string captions; // the player's captions, each with how much had been heard when it showed
    std::string lost;     // where the recording lost samples
    ~RowLogs() {
        if (failuresSoFar() <= failuresBefore) return;
        std::cerr << "the server's logs while this row played:\n"
                  << server.logsSince(marks, 60000) << "the player's captions, after how much was heard:\n"
                  << captions
                  << "holes in the recording (samples the server lost): " << (lost.empty() ? "none" : lost)
                  << "\n";
        const char* folder = std::getenv("SUITE_KEEP_HEARD");
        if (!folder || !*folder) return;
        const std::string kept = std::string(folder) + "/" + keptName + ".wav";
        format_table::writeBytes(kept, heardAsWave(left, right));
        std::cerr << "what was heard is kept in " << kept << "\n";
    }

private:
    const media_test::OwnSoundServer& server;
    const std::string keptName;
    const media_test::OwnSoundServer::LogMarks marks = server.logMarks();
    const int failuresBefore = failuresSoFar();
};

void FormatTable::playAndJudge(const Row& row, const std::string& file, const std::string& path) {
    std::string shard = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(shard.begin(), shard.end(), '/', '-');
    RowLogs rowLogs{*server_, shard + "-" + std::to_string(getpid()) + "-" + file.substr(0, file.find('.'))};
    const std::string title = titleOf(file);
    sound_judge::MonitorRecording recording;
    ASSERT_TRUE(recording.recording())
        << "the monitor cannot be recorded: " << recording.why()
        << "\nthe server's processes: " << server_->whatRuns() << " (its logs follow as the test ends)";
    const bool followed = followedInItsList();
    const std::string next = followed ? nextSong() : "";
    startPlayer(file);
    // Until the song has sounded and gone quiet, the player said why, or it ended; a song
    // that never ends is cut off well past its length. A song followed by another: until that
    // one has sounded and gone quiet.
    const auto playing =
        std::chrono::milliseconds(std::lround(format_table::soundingSeconds(row, path) * 1500)) + 8s +
        (followed ? 6s : 0s);
    format_table::PlayDeadline deadline(Clock::now(), playing);
    bool toldWhy = false;
    std::string whyShown;
    // Where in what was heard the list went on to the next song: the row's sound lies before it.
    std::optional<std::size_t> nextFrom;
    std::string lastCaption;
    format_table::ListGoesOn listGoesOn(title, kNextTitle);
    format_table::SeenGoingOn seenGoingOn = format_table::SeenGoingOn::AsItStarts;
    // The player's snapshot is read often, what was heard (a longer look) every few reads: a
    // reason is up only until the player's next poll, and a busy machine stretches each look.
    for (int look = 0; !deadline.passed(Clock::now()) && !ended(); ++look) {
        std::this_thread::sleep_for(50ms);
        const std::string now = shows();
        deadline.seen(now, title, Clock::now());
        const std::string caption = now.substr(0, now.find('\n'));
        if (caption != lastCaption) {
            lastCaption = caption;
            char at[32];
            std::snprintf(at, sizeof at, "%.2f s: ", recording.heardSoFar().seconds());
            rowLogs.captions += at + caption + "\n";
        }
        if (!toldWhy && saysWhy(now, told(), title, file)) {
            toldWhy = true;
            whyShown = now;
            if (!followed) {
                std::this_thread::sleep_for(500ms);
                break;
            }
        }
        if (const auto how = listGoesOn.seen(caption); followed && how) {
            nextFrom = recording.heardSoFar().samples.size();
            seenGoingOn = *how;
        }
        if (look % 4 == 3) {
            const sound_judge::Sound sofar = recording.heardSoFar();
            if (!followed && format_table::heardToItsEnd(sofar)) break;
            if (nextFrom && format_table::heardToItsEnd(partOf(
                                sofar, nextSongStart(sofar, *nextFrom, seenGoingOn), sofar.samples.size())))
                break;
        }
    }
    std::this_thread::sleep_for(200ms);
    const sound_judge::Sound heard = recording.stop();
    rowLogs.left = heard;
    rowLogs.right = recording.heardRight();
    rowLogs.lost = recording.lost();
    const std::string shown = shows(), messages = told();
    const std::string end = endPlayer();
    EXPECT_EQ(end, "") << "the player did not end as asked; it showed:\n" << shown << messages;
    const std::size_t split = nextFrom ? nextSongStart(heard, *nextFrom, seenGoingOn) : heard.samples.size();
    const std::string broken = format_table::ruleBroken(row, path, partOf(heard, 0, split),
                                                        toldWhy || saysWhy(shown, messages, title, file));
    EXPECT_EQ(broken, "") << "the player showed:\n"
                          << whyShown << (whyShown.empty() ? "" : "then:\n") << shown << messages;
    EXPECT_EQ(format_table::rightRuleBroken(row, path, partOf(recording.heardRight(), 0, split),
                                            toldWhy || saysWhy(shown, messages, title, file)),
              "")
        << "the player showed:\n"
        << shown << messages;
    if (!followed) return;
    // The list goes on, and the song after it is heard whole, as the ffmpeg command decodes it.
    ASSERT_TRUE(nextFrom) << "the list did not go on to the song after it; the player showed:\n"
                          << shown << messages;
    const sound_judge::Verdict verdict =
        sound_judge::judgeAgainstFile(partOf(heard, split, heard.samples.size()), next);
    EXPECT_TRUE(verdict.good) << "the song after it: " << verdict.describe() << "\nthe player showed:\n"
                              << shown << messages;
}

void FormatTable::playRows(bool knownFaults) {
    const std::uint32_t seed = tableSeed();
    RecordProperty("seed", std::to_string(seed));
    std::printf("format table drawn from seed %u (SUITE_FORMAT_SEED gives another)\n", seed);
    const std::vector<Row> rows = format_table::drawRows(seed);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        if (!inShard(index, row)) continue;
        if ((knownFault(row, GetParam().route) != nullptr) != knownFaults) continue;
        char number[24];
        std::snprintf(number, sizeof number, "%02zu", index);
        const std::string file = std::string("row") + number + "." + row.extension;
        SCOPED_TRACE("row " + std::to_string(index) + " of seed " + std::to_string(seed) + ": " + row.name);
        const std::string path = driveC + "/songs/" + file;
        ASSERT_TRUE(row.make(path)) << "the encoder could not make the file";
        playAndJudge(row, file, path);
        if (HasFatalFailure()) return; // the server's output cannot be heard: no later row can be judged
    }
}

TEST_P(FormatTable, EveryRowSoundsAsItsFileHoldsIt) { playRows(false); }

TEST_P(FormatTable, KnownFaults) { playRows(true); }

} // namespace

namespace {

std::vector<Shard> shards() {
    std::vector<Shard> all;
    for (const Route route : {Route::CommandLine, Route::Playlist, Route::OpenDialog})
        for (int part = 0; part < kParts; ++part) all.push_back({route, part});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Shards, FormatTable, testing::ValuesIn(shards()),
                         [](const testing::TestParamInfo<Shard>& info) {
                             return std::string(nameOf(info.param.route)) + "_" +
                                    std::to_string(info.param.part + 1) + "of" + std::to_string(kParts);
                         });

} // namespace
