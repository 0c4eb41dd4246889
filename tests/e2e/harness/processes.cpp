#include "tests/e2e/harness/processes.h"

#include "tests/e2e/harness/wait_until.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace e2e {
namespace {

// The parent pid from /proc/<pid>/stat (the field after the command's closing parenthesis).
std::optional<pid_t> parentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    if (!(rest >> state >> parent)) return std::nullopt;
    return parent;
}

// Exit codes of our children reaped while checking on them.
std::map<pid_t, int>& reaped() {
    static std::map<pid_t, int> codes;
    return codes;
}

} // namespace

pid_t startProcess(const StartRequest& request) {
    std::vector<std::string> words{request.program};
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    const pid_t child = fork();
    if (child > 0) reaped().erase(child); // a number used again: the new child has not ended
    if (child != 0) return child;
    setpgid(0, 0);
    for (const auto& [name, value] : request.env) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    if (!request.workingDir.empty() && chdir(request.workingDir.c_str()) != 0) _exit(126);
    const int out = request.outputFile.empty()
                        ? open("/dev/null", O_WRONLY)
                        : open(request.outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != request.keepOpenFd) close(fd);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(request.program.c_str(), argv.data());
    _exit(127);
}

std::vector<pid_t> descendantsOf(pid_t pid) {
    std::map<pid_t, pid_t> parents;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t p = std::atoi(name.c_str());
        if (auto parent = parentOf(p)) parents[p] = *parent;
    }
    std::vector<pid_t> found;
    std::set<pid_t> known{pid};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [p, parent] : parents)
            if (known.count(parent) && !known.count(p)) {
                known.insert(p);
                found.push_back(p);
                grew = true;
            }
    }
    return found;
}

bool stillRunning(pid_t pid, int* exitCode) {
    if (auto it = reaped().find(pid); it != reaped().end()) {
        if (exitCode) *exitCode = it->second;
        return false;
    }
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0) return true;
    if (r == pid) {
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        reaped()[pid] = code;
        if (exitCode) *exitCode = code;
        return false;
    }
    return kill(pid, 0) == 0; // not our child: alive while it can be signalled
}

void endProcess(pid_t pid, std::chrono::milliseconds grace) {
    // A child already reaped is no longer ours: its number, and its group's, may since belong to
    // any process of the machine (another test's sound server, say), which must not be signalled.
    if (pid <= 0 || reaped().count(pid)) return;
    std::vector<pid_t> all = descendantsOf(pid);
    all.insert(all.begin(), pid);
    for (pid_t p : all) kill(p, SIGTERM);
    kill(-pid, SIGTERM); // the group it leads, for descendants that left the tree
    const bool ended = waitUntil([&] { return !stillRunning(pid); }, grace);
    for (pid_t p : descendantsOf(pid)) all.push_back(p);
    if (stillRunning(pid)) kill(pid, SIGKILL);
    for (pid_t p : all)
        if (p != pid) kill(p, SIGKILL);
    kill(-pid, SIGKILL);
    if (!ended) waitUntil([&] { return !stillRunning(pid); }, std::chrono::milliseconds(5000));
}

} // namespace e2e
