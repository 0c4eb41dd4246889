#include "platform/system/process_start.h"

#include "platform/system/fd_write.h"
#include "platform/system/program_lookup.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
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

long startProgram(const std::string& hostProgram, const std::vector<std::string>& arguments,
                  const std::string& workFolder) {
    ++requests;
    if (hostProgram.empty()) return 0;
    // Everything the child needs is made before the fork: after it only plain system calls run.
    const std::string program = onSearchPath(hostProgram);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The started program is the grandchild, so it is nobody's child to wait for; the pipe
    // brings back its process id and, when its start failed, the reason.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return 0;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return 0;
    }
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            if (!workFolder.empty() && ::chdir(workFolder.c_str()) != 0) {
                const int error = errno;
                static_cast<void>(writeFully(report[1], &error, sizeof error));
                ::_exit(127);
            }
            ::execv(program.c_str(), argv.data());
            const int error = errno;
            static_cast<void>(writeFully(report[1], &error, sizeof error));
            ::_exit(127);
        }
        const long pid = child;
        static_cast<void>(writeFully(report[1], &pid, sizeof pid));
        ::_exit(child > 0 ? 0 : 1);
    }
    ::close(report[1]);
    long pid = 0;
    int error = 0;
    const bool gotPid = readAll(report[0], &pid, sizeof pid);
    // The write end closes on a successful exec; an error number means the start failed.
    const bool failed = readAll(report[0], &error, sizeof error);
    ::close(report[0]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
    return gotPid && !failed && pid > 0 ? pid : 0;
}

long openWithDesktop(const std::string& target, const std::string& workFolder) {
    if (target.empty()) return 0;
    return startProgram("xdg-open", {target}, workFolder);
}

long startFirstInstalled(std::initializer_list<const char*> names, const std::vector<std::string>& arguments,
                         const std::string& hostWorkFolder) {
    for (const char* name : names) {
        const std::string found = findOnHostPath(name);
        if (!found.empty()) return startProgram(found, arguments, hostWorkFolder);
    }
    return 0;
}

} // namespace sys
