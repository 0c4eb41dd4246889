#pragma once
// Runs test code in a child process under a limit: a file-size limit (a disk that fills up) or
// without root's power to write anywhere (a read-only folder as a user meets it).
#include <csignal>
#include <functional>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The body's exit code, 100 when the limit could not be set, -1 when the child died.
inline int inLimitedChild(const std::function<bool()>& limit, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(limit() ? body() : 100);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int withFileSizeLimit(rlim_t bytes, const std::function<int()>& body) {
    return inLimitedChild(
        [bytes] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{bytes, bytes};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        body);
}

inline int withoutWriteOverride(const std::function<int()>& body) {
    return inLimitedChild(
        [] {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[2]{};
            if (syscall(SYS_capget, &header, data) != 0) return false;
            data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            return syscall(SYS_capset, &header, data) == 0;
        },
        body);
}
