#pragma once
// Benchmarks that measure outside tools or a fresh process of their own: a program run with its
// standard input and output redirected, timed from start to exit; and the peak memory (VmHWM) a
// child process reports about itself.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// Runs a program found on PATH; stdin from `in` (none when empty), stdout to `out` (/dev/null
// when empty). The child's wall time in seconds, or -1 when it could not run or failed.
inline double runTool(const std::vector<std::string>& args, const std::string& in = {},
                      const std::string& out = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!in.empty()) posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    const auto stop = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? std::chrono::duration<double>(stop - start).count() : -1;
}

// The running benchmark program's own path, to start a fresh copy of it.
inline std::string selfPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

// Called in the child at its end: writes its own high-water mark of memory (VmHWM, in kB).
inline void writeOwnPeakKb(const std::string& peakPath) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    std::FILE* peak = std::fopen(peakPath.c_str(), "w");
    char line[256];
    while (status && peak && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) std::fputs(line + 6, peak);
    if (status) std::fclose(status);
    if (peak) std::fclose(peak);
}

// Starts this program again with `args` (after its own path) and reads the peak memory it wrote
// to `peakPath`; -1 when it could not start or wrote none.
inline long childPeakKb(const std::vector<std::string>& args, const std::string& peakPath) {
    std::vector<std::string> all = {selfPath()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, all[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    long peakKb = -1;
    if (std::FILE* peak = std::fopen(peakPath.c_str(), "r")) {
        if (std::fscanf(peak, "%ld", &peakKb) != 1) peakKb = -1;
        std::fclose(peak);
    }
    return peakKb;
}

} // namespace bench
