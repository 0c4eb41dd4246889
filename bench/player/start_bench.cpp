// The player started with the path of a WAV or an MP3, as the play bar starts: the time from
// launch to its first sound heard at the private sound server's output, beside paplay (and mpv,
// when installed) of the same file, taken in turn in the same run; its window opening a song slow
// to open; its video window opening a two-hour film; and the CPU the player and the recorder take while they sit idle with no song. The player's start trace splits the time into exec to main, the song started before the
// toolkit (prestart), the program module loaded, the toolkit and the window; a step after the
// first sound does not show, as the player is ended at its first sound. Run it beside the private server
// (eval "$(scripts/private-pulse start)").
#include "bench/support/process_cpu.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/sound_ear.h"
#include "tests/platform/media/media_fixtures.h"

#include "platform/forms/app.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/video_window.h"

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

fs::path gFolder;

using Ear = bench::SoundEar;

Ear* gEar = nullptr;

struct Launch {
    pid_t pid = 0;
    fs::path trace;
};

Launch launch(const std::vector<std::string>& args, bool traced) {
    Launch l;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    l.trace = gFolder / "trace.txt";
    posix_spawn_file_actions_addopen(&actions, 2, traced ? l.trace.c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&l.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) l.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return l;
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The step's time after `start` in milliseconds, from the player's trace; -1 when missing.
double stepAfter(const fs::path& trace, const std::string& step, Clock::time_point start) {
    // The trace's lines read "melvox <step> <ns>"; the toolkit's own messages are passed over.
    std::ifstream in(trace);
    std::string line;
    const std::string prefix = "melvox " + step + " ";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) {
            const long long ns = std::stoll(line.substr(prefix.size()));
            return std::chrono::duration<double, std::milli>(Clock::time_point(std::chrono::nanoseconds(ns)) -
                                                             start)
                .count();
        }
    return -1;
}

// Launches the program, waits for its first sound and ends it; the delay in seconds, or a
// negative number (with the benchmark's error set) when it did not start or sound.
double firstSound(benchmark::State& state, const std::vector<std::string>& args, bool traced,
                  Clock::time_point& start, Launch& launched) {
    gEar->quiet();
    start = Clock::now();
    launched = launch(args, traced);
    if (launched.pid == 0) {
        state.SkipWithError("the program did not start");
        return -1;
    }
    const double delay = gEar->soundAfter(start, std::chrono::seconds(8));
    end(launched.pid);
    if (delay < 0) state.SkipWithError("nothing was heard");
    return delay;
}

// A file of the bench's folder as the player names it.
std::string dosPathOf(const std::string& file) {
    std::string dosPath = "Z:" + (gFolder / file).string();
    for (char& c : dosPath)
        if (c == '/') c = '\\';
    return dosPath;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One iteration starts the player, then paplay, then (when it is installed) mpv, each with the
// same file, so that all three meet the machine's load alike; the counters are each one's median
// first sound, the player's over paplay's, and the player's start steps on average.
void FirstSoundSideBySide(benchmark::State& state, const std::string& file) {
    const std::string dosPath = dosPathOf(file);
    const std::string hostPath = (gFolder / file).string();
    const bool withMpv = access("/usr/bin/mpv", X_OK) == 0;
    // The steps in the order they come; the program is ended at its first sound, so the later
    // ones show only where the sound came after them.
    const std::vector<std::string> steps = {"main", "prestart", "loaded", "toolkit", "window"};
    std::vector<double> sum(steps.size(), 0);
    std::vector<int> seen(steps.size(), 0);
    std::vector<double> player, paplay, mpv;
    for (auto _ : state) {
        Clock::time_point start;
        Launch l;
        const double delay = firstSound(state, {MELVOX_PROGRAM, dosPath}, true, start, l);
        if (delay < 0) return;
        player.push_back(delay * 1000);
        for (size_t i = 0; i < steps.size(); ++i)
            if (const double ms = stepAfter(l.trace, steps[i], start); ms >= 0) {
                sum[i] += ms;
                ++seen[i];
            }
        const double peer = firstSound(state, {"/usr/bin/paplay", hostPath}, false, start, l);
        if (peer < 0) return;
        paplay.push_back(peer * 1000);
        if (withMpv) {
            const double other = firstSound(
                state,
                {"/usr/bin/mpv", "--no-config", "--no-video", "--really-quiet", "--ao=pulse", hostPath},
                false, start, l);
            if (other < 0) return;
            mpv.push_back(other * 1000);
        }
        state.SetIterationTime(delay);
    }
    state.counters["melvox_ms"] = median(player);
    state.counters["paplay_ms"] = median(paplay);
    if (withMpv) state.counters["mpv_ms"] = median(mpv);
    state.counters["melvox_over_paplay"] = median(player) / median(paplay);
    // exec_to_main_ms: the executable's own load; prestart_ms: the song sent to the sound server;
    // loaded_ms: the program module loaded; toolkit_ms and window_ms as before.
    const std::vector<std::string> names = {"exec_to_main_ms", "prestart_ms", "loaded_ms", "toolkit_ms",
                                            "window_ms"};
    for (size_t i = 0; i < steps.size(); ++i) state.counters[names[i]] = seen[i] > 0 ? sum[i] / seen[i] : -1;
}

// The time ffprobe takes to find the file's length, in milliseconds; -1 (with the benchmark's
// error set) when it failed.
double ffprobeLengthMs(benchmark::State& state, const std::string& file) {
    const auto start = Clock::now();
    const Launch peer = launch({"/usr/bin/ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                                "csv=p=0", (gFolder / file).string()},
                               false);
    int status = 0;
    if (peer.pid == 0 || waitpid(peer.pid, &status, 0) != peer.pid || status != 0) {
        state.SkipWithError("ffprobe failed");
        return -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Handles the window's events until the device of `alias` plays or `limit` has passed since
// `start`, keeping in `gap` the longest the thread went without handling them; whether it plays.
bool answerUntilPlaying(const std::string& alias, Clock::time_point start, Clock::duration limit,
                        double& gap) {
    while (Clock::now() - start < limit) {
        const auto answered = Clock::now();
        forms::DoEvents();
        const bool playing = media::mciSend("status " + alias + " mode").reply == "playing";
        gap = std::max(gap, std::chrono::duration<double, std::milli>(Clock::now() - answered).count());
        if (playing) return true;
    }
    return false;
}

// Opens a file in the player's window with `open` (false when it failed, the benchmark's error
// set) and handles the window's events until the device of `alias` plays: the time until it
// plays, and the longest the window's thread went without handling its events meanwhile (goal:
// 100 ms at most), beside ffprobe finding the file's length when `withPeer`.
void OpenTimed(benchmark::State& state, const std::string& file, const std::string& alias, bool withPeer,
               const std::function<bool()>& open) {
    std::vector<double> longest, opened, probe;
    for (auto _ : state) {
        (void)media::mciSend("close all");
        const auto start = Clock::now();
        if (!open()) return;
        double gap = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!answerUntilPlaying(alias, start, std::chrono::seconds(60), gap)) {
            const std::string why = "it did not play: " + media::mciSend("status " + alias + " mode").reply +
                                    " " +
                                    media::errorText(media::mciSend("status " + alias + " position").error);
            state.SkipWithError(why.c_str());
            return;
        }
        opened.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        longest.push_back(gap);
        (void)media::mciSend("close all");
        if (withPeer) {
            const double peer = ffprobeLengthMs(state, file);
            if (peer < 0) return;
            probe.push_back(peer);
        }
        state.SetIterationTime(opened.back() / 1000);
    }
    state.counters["until_playing_ms"] = median(opened);
    state.counters["longest_unanswered_ms"] = *std::max_element(longest.begin(), longest.end());
    if (withPeer) state.counters["ffprobe_length_ms"] = median(probe);
}

// The player's window, in this process on the real devices, opening a song that is slow to open
// (a three-hour MP3 whose frames are read, the first MIDI song with the system's sound font).
void OpenWhileWindowAnswers(benchmark::State& state, const std::string& file, bool withPeer) {
    OpenTimed(state, file, "mp3", withPeer, [&] {
        player::PlayerWindow& w = *player::playerWindow;
        w.engine.songs.paths = {dosPathOf(file)};
        w.engine.songs.shown = {"1   " + file};
        w.engine.currentSong = 0;
        w.engine.aplay();
        w.showEngine();
        return true;
    });
    // The engine's poll, left on, would go on to the next song (closing every device) while
    // the film rows open theirs.
    player::playerWindow->engine.astop();
    player::playerWindow->showEngine();
}

// The video window opening a two-hour film (MPEG-1 with MP2 sound, AVI), as the player opens a
// film it is started with.
void FilmOpenWhileWindowAnswers(benchmark::State& state, const std::string& file) {
    OpenTimed(state, file, "movie", true, [&] {
        if (player::videoWindow.isLoaded()) {
            player::playerWindow->videoFile = dosPathOf(file);
            player::videoWindow->RestartVideo();
            return true;
        }
        if (player::openVideoWindow(dosPathOf(file))) return true;
        state.SkipWithError("the film did not open");
        return false;
    });
}

// A two-hour film of the given container: ten minutes of small pictures and a tone, copied
// twelve times over by ffmpeg's concat reader (no second encode); false when ffmpeg failed.
bool makeTwoHourFilm(const std::string& name, const std::vector<std::string>& codecs) {
    const std::string ext = name.substr(name.find_last_of('.'));
    const std::string ten = (gFolder / ("ten-film" + ext)).string();
    std::vector<std::string> args = {"-v", "error",
                                     "-f", "lavfi",
                                     "-i", "testsrc=size=160x120:rate=25:duration=600",
                                     "-f", "lavfi",
                                     "-i", "sine=frequency=440:duration=600"};
    args.insert(args.end(), codecs.begin(), codecs.end());
    args.insert(args.end(), {"-y", ten});
    if (!media_test::runTool("ffmpeg", args)) return false;
    const fs::path list = gFolder / ("list" + ext + ".txt");
    {
        std::ofstream out(list);
        for (int i = 0; i < 12; ++i) out << "file '" << ten << "'\n";
    }
    return media_test::runTool("ffmpeg", {"-v", "error", "-f", "concat", "-safe", "0", "-i", list.string(),
                                          "-c", "copy", "-y", (gFolder / name).string()});
}

// A program started with no song (the player, the recorder), after 3 s to come up: its CPU share
// in per cent of one core over 30 s with nothing playing and nothing moving on its screen (goal:
// 0.5 % at most).
void IdleCpu(benchmark::State& state, const char* program) {
    for (auto _ : state) {
        Launch l = launch({program}, false);
        if (l.pid == 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const long long before = bench::cpuTicks(l.pid);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(30));
        const long long after = bench::cpuTicks(l.pid);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        end(l.pid);
        if (before < 0 || after < 0) {
            state.SkipWithError("the program did not keep running");
            return;
        }
        state.counters["cpu_pct"] = double(after - before) / double(sysconf(_SC_CLK_TCK)) / seconds * 100;
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    gFolder = fs::temp_directory_path() / "player_start_bench";
    fs::create_directories(gFolder / "c");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("MELVOX_START_TRACE", "1", 1);
    setenv("TORVANE_DRIVE_C", (gFolder / "c").c_str(), 1);
    const std::string wav = (gFolder / "tone.wav").string();
    if (!media_test::runTool(
            "sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "3", "sine", "440"})) {
        std::fprintf(stderr, "player_start_bench: sox is needed to make the file\n");
        return 1;
    }
    if (!media_test::runTool("ffmpeg", {"-v", "error", "-i", wav, "-c:a", "libmp3lame", "-b:a", "128k", "-y",
                                        (gFolder / "tone.mp3").string()})) {
        std::fprintf(stderr, "player_start_bench: ffmpeg is needed to make the MP3\n");
        return 1;
    }
    Ear ear;
    if (!ear.ok()) {
        std::fprintf(stderr, "player_start_bench: no sound server; start scripts/private-pulse first\n");
        return 1;
    }
    gEar = &ear;
    // The server's output renders up to two seconds ahead while nobody listens closely; the
    // ear's short reads take hold only after that, and a program timed before would seem late.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    for (const char* kind : {"wav", "mp3"}) {
        const std::string file = std::string("tone.") + kind;
        benchmark::RegisterBenchmark(("FirstSound/" + std::string(kind)).c_str(),
                                     [file](benchmark::State& state) { FirstSoundSideBySide(state, file); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    // A three-hour MP3: ten minutes of frames over and over.
    const std::string ten = (gFolder / "ten.mp3").string();
    if (!media_test::runTool("ffmpeg", {"-v",
                                        "error",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "sine=frequency=440:duration=600",
                                        "-ac",
                                        "2",
                                        "-ar",
                                        "44100",
                                        "-c:a",
                                        "libmp3lame",
                                        "-b:a",
                                        "128k",
                                        "-write_xing",
                                        "0",
                                        "-id3v2_version",
                                        "0",
                                        "-y",
                                        ten})) {
        std::fprintf(stderr, "player_start_bench: ffmpeg is needed to make the MP3\n");
        return 1;
    }
    {
        std::ofstream longMp3(gFolder / "three-hours.mp3", std::ios::binary);
        for (int i = 0; i < 18; ++i) longMp3 << std::ifstream(ten, std::ios::binary).rdbuf();
    }
    std::ofstream(gFolder / "organ.mid", std::ios::binary)
        << media_test::midiFile(5000, 0, media_test::MidiInstrument::Organ);
    std::printf("sound font: %s\n", fs::canonical("/usr/share/sounds/sf2/default-GM.sf2").c_str());
    // The first MIDI song loads the sound font: only the process's first open shows it.
    benchmark::RegisterBenchmark(
        "OpenWhileWindowAnswers/first_midi",
        [](benchmark::State& state) { OpenWhileWindowAnswers(state, "organ.mid", false); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        "OpenWhileWindowAnswers/three_hour_mp3",
        [](benchmark::State& state) { OpenWhileWindowAnswers(state, "three-hours.mp3", true); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    for (const auto& [name, codecs] :
         {std::pair{
              std::string("two-hours.mpg"),
              std::vector<std::string>{"-c:v", "mpeg1video", "-b:v", "200k", "-c:a", "mp2", "-b:a", "64k"}},
          std::pair{std::string("two-hours.avi"),
                    std::vector<std::string>{"-c:v", "mpeg4", "-b:v", "200k", "-c:a", "libmp3lame", "-b:a",
                                             "64k"}}}) {
        if (!makeTwoHourFilm(name, codecs)) {
            std::fprintf(stderr, "player_start_bench: ffmpeg is needed to make the film\n");
            return 1;
        }
        benchmark::RegisterBenchmark(
            ("FilmOpenWhileWindowAnswers/" + name).c_str(),
            [name](benchmark::State& state) { FilmOpenWhileWindowAnswers(state, name); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    for (const auto& [name, program] :
         {std::pair{"IdleCpu/melvox", MELVOX_PROGRAM}, std::pair{"IdleCpu/sonarik", SONARIK_PROGRAM}})
        benchmark::RegisterBenchmark(name, [program](benchmark::State& state) { IdleCpu(state, program); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    bench::runBenchmarks(argc, argv);
    fs::remove_all(gFolder);
    // The player's window of the open benchmarks stays: closing it ends its program, and the
    // toolkit is gone before the exit handlers would take it down.
    std::fflush(nullptr);
    std::_Exit(0);
}
