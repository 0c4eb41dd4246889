// The effects pane's cost: one drawing tick of each effect in the main window (the Lights with
// five glows of radius 30), and the player's share of one core over 30 seconds with each effect
// running, beside the same player with no effect, all in one run.
#include "bench/support/process_cpu.h"
#include "bench/support/run_benchmarks.h"
#include "player/player_window.h"

#include "platform/system/current_dir.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path gFolder;

// Calls the timer's handler directly, so the result is the work of a tick without the wait between
// ticks. The effect number comes from the Arg given at registration.
void EffectTick(benchmark::State& state) {
    player::PlayerWindow& w = *player::playerWindow;
    const int effect = static_cast<int>(state.range(0));
    w.selectEffect(effect);
    // Set after selectEffect and again on each call of the benchmark, so every measured run starts
    // from the same radius and wave divisor.
    for (player::Lights::Light& l : w.effects.lights.lights) l.radius = 30;
    w.effects.wave.divisor = 22;
    for (auto _ : state) w.Timer4_Timer();
    // 8 is the number for no effect, as in the table of CpuShareOver30s, so the next benchmark
    // does not inherit this one.
    w.selectEffect(8);
}

// Starts one player with its output discarded and returns its pid, or 0 when the spawn failed. It
// passes on this process's environment, so the player gets the screen platform and drive folder
// set in main. The caller must end and reap it.
pid_t startPlayer(const fs::path& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Changes the directory of the child only; each player starts in the folder that holds its own
    // media.ini.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char* argv[] = {const_cast<char*>(MELVOX_PROGRAM), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, MELVOX_PROGRAM, &actions, nullptr, argv, environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Six players side by side, effects None, Stars, Lights, Circles, Wave and Kaleidoscope: each
// one's CPU share in per cent of one core over 30 s, after 3 s to start.
void CpuShareOver30s(benchmark::State& state) {
    // Both arrays go by the same index: effects[0] is 8 and its counter is cpu_pct_none. Keep them
    // in step.
    const int effects[] = {8, 1, 2, 3, 4, 5};
    const char* names[] = {"none", "stars", "lights", "circles", "wave", "kaleidoscope"};
    for (auto _ : state) {
        std::vector<pid_t> players;
        for (int effect : effects) {
            const fs::path folder = gFolder / "c" / ("effect" + std::to_string(effect));
            fs::create_directories(folder);
            // The unnamed stream closes at the end of this statement, so the settings are on disk
            // before the player starts.
            std::ofstream(folder / "media.ini") << "Special effect to use   =" << effect << "\r\n";
            players.push_back(startPlayer(folder));
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        std::vector<long long> before;
        for (pid_t pid : players) before.push_back(bench::cpuTicks(pid));
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(30));
        // The share is divided by the time that really passed, as a sleep may last longer than
        // asked.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (size_t i = 0; i < players.size(); ++i) {
            const long long after = bench::cpuTicks(players[i]);
            // A failed spawn or a negative tick reading marks the run as an error, but the loop
            // goes on so that the remaining players are still ended.
            if (players[i] == 0 || before[i] < 0 || after < 0) {
                state.SkipWithError("a player did not keep running");
            } else {
                // Ticks become seconds of CPU, then a share: 150 ticks at 100 a second are 1.5 s,
                // which over 30 s makes 5 per cent.
                state.counters[std::string("cpu_pct_") + names[i]] =
                    100.0 * double(after - before[i]) / double(sysconf(_SC_CLK_TCK)) / seconds;
            }
            if (players[i] != 0) {
                // The wait after the kill reaps the child, so no zombie stays behind.
                kill(players[i], SIGKILL);
                waitpid(players[i], nullptr, 0);
            }
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    gFolder = fs::temp_directory_path() / "player_effects_bench";
    fs::remove_all(gFolder);
    fs::create_directories(gFolder / "c" / "home");
    // Set before the change of drive below, and inherited by the players started later.
    setenv("TORVANE_DRIVE_C", (gFolder / "c").c_str(), 1);
    if (!sys::ChDrive("C:") || !sys::ChDir("C:\\home")) return 1;
    player::setCommandLine("");
    (void)player::playerWindow.get();
    for (const auto& [name, effect] :
         {std::pair{"stars", 1}, {"lights", 2}, {"circles", 3}, {"wave", 4}, {"kaleidoscope", 5}})
        benchmark::RegisterBenchmark((std::string("EffectTick/") + name).c_str(), EffectTick)
            ->Arg(effect)
            ->Unit(benchmark::kMicrosecond);
    // One iteration already takes over 33 seconds, so the count is fixed instead of left to the
    // library. Manual time reports the measured window without the start-up.
    benchmark::RegisterBenchmark("CpuShareOver30s", CpuShareOver30s)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    bench::runBenchmarks(argc, argv);
    fs::remove_all(gFolder);
    return 0;
}
