#include "platform/system/process_start.h"

#include "platform/system/fd_write.h"
#include "platform/system/program_lookup.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sys {

namespace {

std::atomic<long> requests{0};

// The runnable file a bare program name stands for on the host's PATH; the name itself when it
// holds a "/" or nothing is found.
std::string onSearchPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return program;
}

bool readAll(int fd, void* data, std::size_t size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

long startRequests() { return requests.load(); }

namespace {

// What the started program's side reports back through the pipe.
struct Report {
    enum Kind : int { Started, NotStarted, Exited } kind;
    long value; // the process id, the start's error number, or the exit status
};

// Openers that answered after their watch, kept until the program takes them.
std::mutex lateMutex;
std::vector<LateAnswer> lateAnswers;
thread_local long stillAnswering = 0;

// Reads the rest of a watched start's reports on a thread of its own: an exit with a non-zero
// status is kept as a late answer; the one between is waited for.
void followUp(int fd, pid_t middle, long pid) {
    std::thread([fd, middle, pid] {
        for (Report r{}; readAll(fd, &r, sizeof r);) {
            if (r.kind != Report::Exited || r.value == 0) continue;
            const std::lock_guard<std::mutex> lock(lateMutex);
            lateAnswers.push_back({pid, int(r.value)});
        }
        ::close(fd);
        int status = 0;
        while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

// The program started as a grandchild, so it is nobody's child to wait for; the one between
// watches it for `watch` (and on, up to `followUpTime`, for a late answer) and the pipe brings
// back its process id, why its start failed, and its exit status when it ended within that time.
WatchedStart start(const std::string& hostProgram, const std::vector<std::string>& arguments,
                   const std::string& workFolder, std::chrono::milliseconds watch,
                   std::chrono::milliseconds followUpTime = std::chrono::milliseconds(0)) {
    ++requests;
    stillAnswering = 0;
    WatchedStart outcome;
    if (hostProgram.empty()) return outcome;
    // Everything the child needs is made before the fork: after it only plain system calls run.
    const std::string program = onSearchPath(hostProgram);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const long watchSteps = std::max(watch, followUpTime).count() / 10;

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return outcome;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return outcome;
    }
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            const auto fail = [&report] {
                const Report r{Report::NotStarted, errno};
                static_cast<void>(writeFully(report[1], &r, sizeof r));
                ::_exit(127);
            };
            if (!workFolder.empty() && ::chdir(workFolder.c_str()) != 0) fail();
            ::execv(program.c_str(), argv.data());
            fail();
        }
        const Report started{Report::Started, child};
        static_cast<void>(writeFully(report[1], &started, sizeof started));
        for (long step = 0; child > 0 && step < watchSteps; ++step) {
            int status = 0;
            const pid_t gone = ::waitpid(child, &status, WNOHANG);
            if (gone == child) {
                const Report exited{Report::Exited, WIFEXITED(status) ? WEXITSTATUS(status) : 128};
                static_cast<void>(writeFully(report[1], &exited, sizeof exited));
                break;
            }
            if (gone < 0 && errno != EINTR) break;
            ::usleep(10000);
        }
        ::_exit(child > 0 ? 0 : 1);
    }
    ::close(report[1]);
    // The write ends close on a successful exec and when the one between ends; past the watch,
    // a program still running leaves the rest of its reports to a thread of their own.
    bool failed = false;
    const auto deadline = std::chrono::steady_clock::now() + watch;
    for (Report r{};;) {
        if (followUpTime > watch) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{report[0], POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, int(left.count())) == 0) {
                if (failed || outcome.pid <= 0) break;
                followUp(report[0], middle, outcome.pid);
                stillAnswering = outcome.pid;
                return outcome;
            }
        }
        if (!readAll(report[0], &r, sizeof r)) break;
        if (r.kind == Report::Started) outcome.pid = r.value;
        if (r.kind == Report::NotStarted) failed = true;
        if (r.kind == Report::Exited && !failed) {
            outcome.exited = true;
            outcome.exitStatus = int(r.value);
        }
    }
    ::close(report[0]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
    if (failed || outcome.pid <= 0) outcome = {};
    return outcome;
}

} // namespace

long startProgram(const std::string& hostProgram, const std::vector<std::string>& arguments,
                  const std::string& workFolder) {
    return start(hostProgram, arguments, workFolder, std::chrono::milliseconds(0)).pid;
}

WatchedStart startProgramWatched(const std::string& hostProgram, const std::vector<std::string>& arguments,
                                 const std::string& workFolder, std::chrono::milliseconds watch) {
    return start(hostProgram, arguments, workFolder, watch);
}

long openWithDesktop(const std::string& target, const std::string& workFolder) {
    if (target.empty()) return 0;
    // The opener hands the target on and ends, mostly at once; its status says whether it could.
    // One that takes longer (a desktop without a session service tries its list of programs
    // first) is not waited for: its answer is kept for the program to take when it comes.
    const WatchedStart opener = start("xdg-open", {target}, workFolder, kOpenerWatch, kOpenerFollowUp);
    if (opener.exited && opener.exitStatus != 0) return -opener.exitStatus;
    return opener.pid;
}

long startFirstInstalled(std::initializer_list<const char*> names, const std::vector<std::string>& arguments,
                         const std::string& hostWorkFolder) {
    for (const char* name : names) {
        const std::string found = findOnHostPath(name);
        if (!found.empty()) return startProgram(found, arguments, hostWorkFolder);
    }
    return 0;
}

long openerStillAnswering() { return stillAnswering; }

std::vector<LateAnswer> takeLateOpenerAnswers() {
    const std::lock_guard<std::mutex> lock(lateMutex);
    std::vector<LateAnswer> taken;
    taken.swap(lateAnswers);
    return taken;
}

} // namespace sys
