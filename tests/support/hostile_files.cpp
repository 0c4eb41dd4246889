/*
 * Makes awkward files for tests and reports what a reader did with them. The helpers check their
 * own system calls with gtest, so a failure shows up in the running test. OpenWatch collects
 * events in an inotify queue from its construction on, and opened() empties that queue.
 */
#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite_test {

void makeFifo(const std::string& hostPath) { ASSERT_EQ(::mkfifo(hostPath.c_str(), 0600), 0) << hostPath; }

void makeSparseFile(const std::string& hostPath, long long bytes) {
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << hostPath;
    // Growing the file by ftruncate writes no data, so even a huge size leaves only a hole.
    EXPECT_EQ(::ftruncate(fd, bytes), 0);
    ::close(fd);
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long long kb = 0;
    // Reads word by word until the label; the kernel gives kB, so 204800 becomes 200. Without the
    // label the result is 0.
    while (status >> key)
        if (key == "VmRSS:" && status >> kb) return double(kb) / 1024.0;
    return 0;
}

OpenWatch::OpenWatch(const std::vector<std::string>& hostPaths) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd_, 0);
    for (const std::string& path : hostPaths) {
        // The watch is set on an existing file, so the paths have to be there beforehand.
        const int wd = ::inotify_add_watch(fd_, path.c_str(), IN_OPEN);
        EXPECT_GE(wd, 0) << path;
        watches_.emplace_back(wd, path);
    }
}

OpenWatch::~OpenWatch() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<std::string> OpenWatch::opened() {
    std::vector<std::string> out;
    alignas(inotify_event) char buffer[4096];
    ssize_t n;
    // The descriptor is non-blocking, so the read fails once the queue is empty and ends the loop.
    // A later call returns only newer openings.
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0)
        for (char* at = buffer; at < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(at);
            if (e->mask & IN_OPEN)
                for (const auto& [wd, path] : watches_)
                    if (wd == e->wd) out.push_back(path);
            // Events vary in length: e->len counts the name bytes behind the fixed part.
            at += sizeof(inotify_event) + e->len;
        }
    return out;
}

} // namespace suite_test
