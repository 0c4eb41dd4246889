#include "platform/system/save_records.h"
#include "platform/system/user_folders.h"

#include "platform/system/ended_runs.h"
#include "platform/system/fd_write.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace sys {
namespace {

constexpr std::size_t kBlock = 1 << 16;

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Makes the folder and those above it that are missing.
bool makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// A new record file of this run, locked: "<kind>-<pid>-<n>" in the records folder. -1 with errno.
int createRecord(const char* kind, std::string& path) {
    static std::atomic<unsigned> made{0};
    const std::string folder = savesFolder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path =
            folder + "/" + kind + "-" + std::to_string(::getpid()) + "-" + std::to_string(made.fetch_add(1));
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::unlink(path.c_str());
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

void removeRecord(int& fd, std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
    if (fd >= 0) ::close(fd);
    fd = -1;
    path.clear();
}

std::string identity(const struct stat& st) {
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

bool pwriteFully(int fd, const char* data, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
        at += n;
    }
    return true;
}

// Copies `length` bytes of `in` from `inAt` to `out` at `outAt`. False with errno set.
bool copyBytes(int in, off_t inAt, int out, off_t outAt, std::int64_t length) {
    auto buffer = std::make_unique<char[]>(kBlock);
    while (length > 0) {
        const ssize_t n =
            ::pread(in, buffer.get(), std::size_t(std::min<std::int64_t>(length, kBlock)), inAt);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO; // shorter than it was
            return false;
        }
        if (!pwriteFully(out, buffer.get(), std::size_t(n), outAt)) return false;
        inAt += n;
        outAt += n;
        length -= n;
    }
    return true;
}

// A record read back: what it names and, for a kept copy, what it knows of the write.
struct Record {
    std::string kind, path;
    dev_t dev = 0;
    ino_t ino = 0;
    std::int64_t oldLength = 0, newLength = 0, headerLength = 0;
    std::uint64_t newSum = 0;
};

std::optional<Record> readRecord(int fd) {
    std::string head(8192, '\0');
    const ssize_t n = ::pread(fd, head.data(), head.size(), 0);
    if (n <= 0) return std::nullopt;
    head.resize(std::size_t(n));
    Record r;
    unsigned long long dev = 0, ino = 0, pathLength = 0;
    long long oldLength = 0, newLength = 0;
    unsigned long long sum = 0;
    int used = 0;
    char kind[8] = {};
    if (std::sscanf(head.c_str(), "%7s %llu %llu %lld %lld %llu %llu%n", kind, &dev, &ino, &oldLength,
                    &newLength, &sum, &pathLength, &used) != 7 ||
        used <= 0 || head[std::size_t(used)] != '\n' || std::size_t(++used) + pathLength + 1 > head.size() ||
        head[std::size_t(used) + pathLength] != '\n')
        return std::nullopt;
    r.kind = kind;
    r.dev = dev_t(dev);
    r.ino = ino_t(ino);
    r.oldLength = oldLength;
    r.newLength = newLength;
    r.newSum = sum;
    r.path = head.substr(std::size_t(used), pathLength);
    r.headerLength = used + std::int64_t(pathLength) + 1;
    return r;
}

std::string header(const char* kind, const struct stat& st, std::int64_t oldLength, std::int64_t newLength,
                   std::uint64_t newSum, std::string path) {
    // A later run may stand elsewhere: the path is whole.
    if (!path.starts_with('/')) {
        char here[4096];
        if (::getcwd(here, sizeof here)) path = std::string(here) + "/" + path;
    }
    return std::string(kind) + " " + identity(st) + " " + std::to_string(oldLength) + " " +
           std::to_string(newLength) + " " + std::to_string(newSum) + " " + std::to_string(path.size()) +
           "\n" + path + "\n";
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool putBackFrom(int copyFd, const Record& r, int targetFd) {
    return copyBytes(copyFd, r.headerLength, targetFd, 0, r.oldLength) &&
           ::ftruncate(targetFd, r.oldLength) == 0 && ::fsync(targetFd) == 0;
}

// A staged file an ended run left under its name goes; nothing else of that name does.
void clearStaged(const Record& r) {
    struct stat st {};
    if (::lstat(r.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == r.dev && st.st_ino == r.ino)
        (void)::unlink(r.path.c_str());
}

// Writes a cut write's old contents back, unless the write was finished. False when the target
// is busy (its saver is still at work), so the record stays for later.
bool clearKept(int copyFd, const Record& r, int lockedFd) {
    const int target = ::open(r.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (target < 0) return true; // gone or not ours to write: nothing to put back
    struct stat st {};
    struct stat locked {};
    bool done = true;
    if (::fstat(target, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == r.dev && st.st_ino == r.ino) {
        const bool mine = lockedFd >= 0 && ::fstat(lockedFd, &locked) == 0 && sameFile(locked, st);
        if (mine || ::flock(target, LOCK_EX | LOCK_NB) == 0) {
            std::uint64_t sum = 0;
            std::int64_t length = 0;
            const int fd = mine ? lockedFd : target;
            if (!sumOfFile(fd, sum, length) || length != r.newLength || sum != r.newSum)
                (void)putBackFrom(copyFd, r, fd);
        } else {
            done = false;
        }
    }
    ::close(target);
    return done;
}

} // namespace

std::string savesFolder() {
    const std::string folder = envOr("XDG_DATA_HOME", hostHomeFolder() + "/.local/share") + "/torvane/saves";
    (void)makeFolders(folder); // where it cannot be made, what needs it fails on its own
    return folder;
}

StagedRecord::StagedRecord(StagedRecord&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), recordPath_(std::exchange(other.recordPath_, {})) {}

StagedRecord& StagedRecord::operator=(StagedRecord&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        recordPath_ = std::exchange(other.recordPath_, {});
    }
    return *this;
}

bool StagedRecord::make(const std::string& path, int fd) {
    release();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    fd_ = createRecord("staged", recordPath_);
    if (fd_ < 0) return false;
    const std::string text = header("staged", st, 0, 0, 0, path);
    if (!writeFully(fd_, text.data(), text.size())) {
        const int error = errno;
        removeRecord(fd_, recordPath_);
        errno = error;
        return false;
    }
    // Not held open: a run may stage more files than it may hold descriptors, and its process
    // number alone tells whether it still runs.
    ::close(fd_);
    fd_ = -1;
    return true;
}

void StagedRecord::release() { removeRecord(fd_, recordPath_); }

bool KeptCopy::make(const std::string& targetPath, int targetFd, std::int64_t newLength,
                    std::uint64_t newSum) {
    release();
    struct stat st {};
    if (::fstat(targetFd, &st) != 0) return false;
    fd_ = createRecord("kept", copyPath_);
    if (fd_ < 0) return false;
    const std::string text = header("kept", st, st.st_size, newLength, newSum, targetPath);
    headerLength_ = std::int64_t(text.size());
    if (!writeFully(fd_, text.data(), text.size()) ||
        !copyBytes(targetFd, 0, fd_, headerLength_, st.st_size) || ::fsync(fd_) != 0) {
        const int error = errno;
        release();
        errno = error;
        return false;
    }
    return true;
}

bool KeptCopy::putBack(int targetFd) const {
    const auto r = readRecord(fd_);
    if (!r) {
        errno = EIO;
        return false;
    }
    return putBackFrom(fd_, *r, targetFd);
}

void KeptCopy::release() { removeRecord(fd_, copyPath_); }

void KeptCopy::leave() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    copyPath_.clear();
}

std::uint64_t contentSum(std::uint64_t sum, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) sum = (sum ^ bytes[i]) * 1099511628211ull;
    return sum;
}

bool sumOfFile(int fd, std::uint64_t& sum, std::int64_t& length) {
    auto buffer = std::make_unique<char[]>(kBlock);
    sum = kContentSumStart;
    length = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.get(), kBlock, length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        sum = contentSum(sum, buffer.get(), std::size_t(n));
        length += n;
    }
}

void clearUpEndedSaves(int lockedFd) {
    const std::string folder = savesFolder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        const auto pid = name.starts_with("kept-") ? runOfName(name, "kept-") : runOfName(name, "staged-");
        if (pid && runHasEnded(*pid)) names.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        const auto record = readRecord(fd);
        struct stat locked {};
        const bool mine = record && lockedFd >= 0 && ::fstat(lockedFd, &locked) == 0 &&
                          locked.st_dev == record->dev && locked.st_ino == record->ino;
        // A run clearing up at its start never waits; a save waits for the file it is about to write.
        struct stat still {};
        if (::flock(fd, mine ? LOCK_EX : LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &still) != 0 ||
            still.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        bool done = true;
        if (record && record->kind == "staged") clearStaged(*record);
        if (record && record->kind == "kept") done = clearKept(fd, *record, lockedFd);
        if (done) ::unlink(path.c_str());
        ::close(fd);
    }
}

void clearUpEndedSavesOnce() {
    const int caller = errno; // done on the way to a read or a save, whose failure it must not hide
    struct Restore {
        int value;
        ~Restore() { errno = value; }
    } restore{caller};
    static std::mutex guard;
    static std::set<std::string> cleared;
    {
        const std::lock_guard lock(guard);
        if (!cleared.insert(savesFolder()).second) return;
    }
    clearUpEndedSaves();
}

} // namespace sys
