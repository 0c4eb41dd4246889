#include "platform/system/save_records.h"

#include "platform/system/drives.h"
#include "platform/system/fd_write.h"
#include "platform/system/run_records.h"
#include "platform/system/user_folders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace sys {
namespace {

constexpr std::size_t kBlock = 1 << 16;
// The pieces a kept copy tells a cut write's states by: a write cut by a kill stops at a page.
constexpr std::int64_t kPiece = 4096;

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Makes the folder and those above it that are missing. False with errno set.
bool makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// What the end of the process reads, where nothing may be allocated or locked: the lock file's
// path, the process it is of, and how many records of the run stand.
constinit char g_lockPath[4096] = {};
constinit std::atomic<pid_t> g_lockOwner{0};
constinit std::atomic<int> g_records{0};

// This run's lock file and what it has recorded, made with the first record. A child forked
// from a run is a run of its own.
struct RunLock {
    std::mutex guard;
    pid_t owner = 0;
    int fd = -1;
    std::string id, folder;
    std::atomic<unsigned> made{0};
    // Kept copies left after a failed put-back, by the file they are of.
    std::multimap<std::pair<dev_t, ino_t>, std::string> left;
};

RunLock& runLock() {
    static RunLock* lock = new RunLock; // stands until the very end of the process
    return *lock;
}

void dropRunLockAtExit() { dropRunLockIfIdle(0); }

// This run's id, its lock made and held when it is not yet. "" with errno set when it cannot be.
std::string runId() {
    RunLock& run = runLock();
    const std::lock_guard lock(run.guard);
    const std::string folder = savesFolder();
    if (run.owner == ::getpid() && run.fd >= 0 && run.folder == folder) return run.id;
    // A parent's lock is the parent's to keep; one in a records folder that is no longer this
    // run's (its XDG_DATA_HOME changed) stays held for the records it may still guard there.
    if (run.owner != ::getpid()) {
        if (run.fd >= 0) ::close(run.fd);
        g_records = 0; // the parent's are the parent's
        run.left.clear();
    }
    run.fd = -1;
    g_lockOwner = 0;
    if (!makeSavesFolder()) return {};
    thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char id[32];
        std::snprintf(id, sizeof id, "%dx%08x", int(::getpid()), unsigned(random()));
        const std::string path = folder + "/run-" + id + ".lock";
        if (path.size() >= sizeof g_lockPath) {
            errno = ENAMETOOLONG;
            return {};
        }
        const int fd = createLockedRecord(path);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return {};
        static const bool atExit = std::atexit(dropRunLockAtExit) == 0;
        (void)atExit;
        run.fd = fd;
        run.id = id;
        run.folder = folder;
        run.owner = ::getpid();
        std::memcpy(g_lockPath, path.c_str(), path.size() + 1);
        g_lockOwner = run.owner;
        return run.id;
    }
    errno = EEXIST;
    return {};
}

// A new record file of this run: "<kind>-<id>-<n>" in the records folder. -1 with errno.
int createRecord(const char* kind, std::string& path) {
    const std::string id = runId();
    if (id.empty()) return -1;
    RunLock& run = runLock();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = savesFolder() + "/" + kind + "-" + id + "-" + std::to_string(run.made.fetch_add(1));
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0) ++g_records;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

void removeRecord(std::string& path) {
    if (path.empty()) return;
    ::unlink(path.c_str());
    --g_records;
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

// Reads exactly `size` bytes at `at`. False with errno set (EIO when the file is shorter).
bool preadFully(int fd, char* data, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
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
        const std::size_t n = std::size_t(std::min<std::int64_t>(length, kBlock));
        if (!preadFully(in, buffer.get(), n, inAt) || !pwriteFully(out, buffer.get(), n, outAt)) return false;
        inAt += off_t(n);
        outAt += off_t(n);
        length -= std::int64_t(n);
    }
    return true;
}

// Where a write in place of `oldLength` bytes by `newLength` ones can stop when it is cut: at the
// ends of the parts it writes and at every page. Sorted, from 0 to the longer length.
std::vector<std::int64_t> cutPoints(std::int64_t oldLength, std::int64_t newLength) {
    const std::int64_t end = std::max(oldLength, newLength);
    std::vector<std::int64_t> points{0, halfWayOf(oldLength, newLength), std::min(oldLength, newLength),
                                     oldLength, newLength};
    for (std::int64_t at = kPiece; at < end; at += kPiece) points.push_back(at);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// A record read back: what it names and, for a kept copy, what it knows of the write.
struct Record {
    std::string kind, path;
    dev_t dev = 0;
    ino_t ino = 0;
    std::int64_t oldLength = 0, newLength = 0, headerLength = 0;
    std::uint64_t newSum = 0;
    std::vector<std::uint64_t> pieceSums; // of the new contents, piece by piece (see cutPoints)
};

std::optional<Record> readRecord(int fd) {
    std::string head(8192, '\0');
    const ssize_t n = ::pread(fd, head.data(), head.size(), 0);
    if (n <= 0) return std::nullopt;
    head.resize(std::size_t(n));
    Record r;
    unsigned long long dev = 0, ino = 0, pathLength = 0, pieces = 0;
    long long oldLength = 0, newLength = 0;
    unsigned long long sum = 0;
    int used = 0;
    char kind[8] = {};
    const int fields = std::sscanf(head.c_str(), "%7s %llu %llu %lld %lld %llu %llu%n %llu%n", kind, &dev,
                                   &ino, &oldLength, &newLength, &sum, &pathLength, &used, &pieces, &used);
    // A record of an earlier version has no sums of pieces.
    if (fields < 7 || used <= 0 || head[std::size_t(used)] != '\n' ||
        std::size_t(++used) + pathLength + 1 > head.size() || head[std::size_t(used) + pathLength] != '\n' ||
        oldLength < 0 || newLength < 0 || pieces > std::uint64_t(newLength) + 8)
        return std::nullopt;
    r.kind = kind;
    r.dev = dev_t(dev);
    r.ino = ino_t(ino);
    r.oldLength = oldLength;
    r.newLength = newLength;
    r.newSum = sum;
    r.path = head.substr(std::size_t(used), pathLength);
    r.headerLength = used + std::int64_t(pathLength) + 1;
    r.pieceSums.resize(std::size_t(fields == 8 ? pieces : 0));
    const std::size_t sumsSize = r.pieceSums.size() * sizeof(std::uint64_t);
    if (sumsSize > 0 &&
        !preadFully(fd, reinterpret_cast<char*>(r.pieceSums.data()), sumsSize, off_t(r.headerLength)))
        return std::nullopt;
    r.headerLength += std::int64_t(sumsSize);
    return r;
}

std::string header(const char* kind, const struct stat& st, std::int64_t oldLength, std::int64_t newLength,
                   std::uint64_t newSum, std::size_t pieces, std::string path) {
    // A later run may stand elsewhere: the path is whole.
    if (!path.starts_with('/')) {
        char here[4096];
        if (::getcwd(here, sizeof here)) path = std::string(here) + "/" + path;
    }
    return std::string(kind) + " " + identity(st) + " " + std::to_string(oldLength) + " " +
           std::to_string(newLength) + " " + std::to_string(newSum) + " " + std::to_string(path.size()) +
           " " + std::to_string(pieces) + "\n" + path + "\n";
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool putBackFrom(int copyFd, const Record& r, int targetFd) {
    return copyBytes(copyFd, off_t(r.headerLength), targetFd, 0, r.oldLength) &&
           ::ftruncate(targetFd, r.oldLength) == 0 && ::fsync(targetFd) == 0;
}

// What a file a write in place was cut in holds now.
enum class Found { Finished, Old, Cut, Other };

// Tells by content whether `fd` holds the new contents whole, the old ones, one of the states the
// cut write can have left (the part past the old end written first, then the file from its start
// on, a page at a time), or anything else. nullopt when it cannot be read.
std::optional<Found> whatIsFound(int fd, int copyFd, const Record& r) {
    std::uint64_t sum = 0;
    std::int64_t length = 0;
    if (!sumOfFile(fd, sum, length)) return std::nullopt;
    if (length == r.newLength && sum == r.newSum) return Found::Finished;
    const std::int64_t o = r.oldLength, n = r.newLength, common = std::min(o, n);
    const std::vector<std::int64_t> points = cutPoints(o, n);
    const bool lengthCanBe = length == o || (n > o && length > o && length <= n &&
                                             std::binary_search(points.begin(), points.end(), length));
    if (!lengthCanBe) return Found::Other;
    std::string here(std::size_t(kPiece), '\0'), kept(std::size_t(kPiece), '\0');
    bool newSeen = false, oldSeen = false, allOld = length == o;
    for (std::size_t i = 0; i + 1 < points.size() && points[i + 1] <= length; ++i) {
        const std::int64_t a = points[i], b = points[i + 1];
        const std::size_t size = std::size_t(b - a);
        if (!preadFully(fd, here.data(), size, off_t(a))) return std::nullopt;
        const bool isOld = b <= o && preadFully(copyFd, kept.data(), size, off_t(r.headerLength + a)) &&
                           std::memcmp(here.data(), kept.data(), size) == 0;
        const bool isNew = b <= n && i < r.pieceSums.size() &&
                           contentSum(kContentSumStart, here.data(), size) == r.pieceSums[i];
        if (!isOld && !isNew) return Found::Other;
        allOld = allOld && isOld;
        // Within the old length the new contents come in from the start: none after an old piece.
        if (b <= common && isNew && !isOld) {
            if (oldSeen) return Found::Other;
            newSeen = true;
        }
        if (b <= common && isOld && !isNew) oldSeen = true;
    }
    // The part past the old end is written whole before the start is touched.
    if (newSeen && n > o && length != n) return Found::Other;
    return allOld ? Found::Old : Found::Cut;
}

// The texts about files left alone not yet shown, and who shows them.
struct LeftAlone {
    std::mutex guard;
    std::vector<std::string> waiting;
    std::function<void(const std::string&)> show;
};

LeftAlone& leftAlone() {
    static LeftAlone* left = new LeftAlone;
    return *left;
}

void tellLeftAlone(const std::string& text) {
    LeftAlone& left = leftAlone();
    std::function<void(const std::string&)> show;
    {
        const std::lock_guard lock(left.guard);
        if (!left.show) {
            left.waiting.push_back(text);
            return;
        }
        show = left.show;
    }
    show(text);
}

// Keeps the old contents a kept copy holds as a plain file in the records folder and tells the
// user of it. False when they could not be kept (the record then stays for a later run).
bool keepAsideAndTell(int copyFd, const Record& r, const char* what) {
    const std::string base = r.path.substr(r.path.rfind('/') + 1);
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string aside = savesFolder() + "/old-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(made.fetch_add(1)) + "-" + base;
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        const bool kept = copyBytes(copyFd, off_t(r.headerLength), fd, 0, r.oldLength) && ::fsync(fd) == 0;
        ::close(fd);
        if (!kept) {
            ::unlink(aside.c_str());
            return false;
        }
        tellLeftAlone("A save of " + toWindowsPath(r.path) + " was cut short when its program ended, and " +
                      what + " since, so it was left as it is. What it held before that save is kept in " +
                      toWindowsPath(aside) + ".");
        return true;
    }
    return false;
}

// A staged file an ended run left under its name goes; nothing else of that name does.
void clearStaged(const Record& r) {
    struct stat st {};
    if (::lstat(r.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == r.dev && st.st_ino == r.ino)
        (void)::unlink(r.path.c_str());
}

// Writes a cut write's old contents back where the file holds what the cut write left; a file
// found otherwise is left alone, its old contents kept aside. False when that must wait (the file
// is busy, its saver still at work, or nothing could be written), so the record stays for later.
bool clearKept(int copyFd, const Record& r, int lockedFd) {
    struct stat st {};
    if (::lstat(r.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != r.dev ||
        st.st_ino != r.ino) {
        // A folder that is not there (a stick not plugged in) may come back with the file.
        const std::string folder = r.path.substr(0, std::max<std::size_t>(r.path.rfind('/'), 1));
        if (::stat(folder.c_str(), &st) != 0) return false;
        return keepAsideAndTell(copyFd, r, "the file was replaced or removed");
    }
    const int target = ::open(r.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (target < 0 || ::fstat(target, &st) != 0 || st.st_dev != r.dev || st.st_ino != r.ino) {
        if (target >= 0) ::close(target);
        return false; // for a later run to try again
    }
    struct stat locked {};
    const bool mine = lockedFd >= 0 && ::fstat(lockedFd, &locked) == 0 && sameFile(locked, st);
    if (!mine && ::flock(target, LOCK_EX | LOCK_NB) != 0) {
        ::close(target);
        return false;
    }
    const int fd = mine ? lockedFd : target;
    bool done = false;
    switch (whatIsFound(fd, copyFd, r).value_or(Found::Other)) {
    case Found::Finished:
    case Found::Old: done = true; break;
    case Found::Cut: done = putBackFrom(copyFd, r, fd); break;
    case Found::Other: done = keepAsideAndTell(copyFd, r, "the file was changed"); break;
    }
    ::close(target);
    return done;
}

// The run id in a record's name "<kind>-<id>-<n>"; "" for any other name.
std::string runOfRecord(std::string_view name) {
    for (const std::string_view kind : {"kept-", "staged-"}) {
        if (!name.starts_with(kind)) continue;
        name.remove_prefix(kind.size());
        const auto dash = name.rfind('-');
        if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return {};
        return std::string(name.substr(0, dash));
    }
    return {};
}

// Settles one ended run's record. False when it must stay for later.
bool settleRecord(const std::string& path, int lockedFd) {
    const int fd = lockEndedRecord(path);
    if (fd < 0) return false;
    const auto record = readRecord(fd);
    bool done = true;
    if (record && record->kind == "staged") clearStaged(*record);
    if (record && record->kind == "kept") done = clearKept(fd, *record, lockedFd);
    if (done) ::unlink(path.c_str());
    ::close(fd);
    return done;
}

thread_local std::string t_keptFolderProblem;
thread_local int t_keptFolderError = 0;

} // namespace

std::string savesFolder() {
    return envOr("XDG_DATA_HOME", hostHomeFolder() + "/.local/share") + "/torvane/saves";
}

bool makeSavesFolder() { return makeFolders(savesFolder()); }

StagedRecord::StagedRecord(StagedRecord&& other) noexcept
    : recordPath_(std::exchange(other.recordPath_, {})) {}

StagedRecord& StagedRecord::operator=(StagedRecord&& other) noexcept {
    if (this != &other) {
        release();
        recordPath_ = std::exchange(other.recordPath_, {});
    }
    return *this;
}

bool StagedRecord::make(const std::string& path, int fd) {
    release();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    // Not held open: a run may stage more files than it may hold descriptors; the run's lock
    // tells whether it still lives.
    const int record = createRecord("staged", recordPath_);
    if (record < 0) return false;
    const std::string text = header("staged", st, 0, 0, 0, 0, path);
    const bool written = writeFully(record, text.data(), text.size());
    const int error = errno;
    ::close(record);
    if (!written) {
        removeRecord(recordPath_);
        errno = error;
        return false;
    }
    return true;
}

void StagedRecord::release() { removeRecord(recordPath_); }

bool KeptCopy::make(const std::string& targetPath, int targetFd, int contentsFd) {
    release();
    forgetSaveFailureText();
    struct stat st {
    }, in{};
    if (::fstat(targetFd, &st) != 0 || ::fstat(contentsFd, &in) != 0) return false;
    // The new contents' sum, whole and piece by piece.
    const std::int64_t newLength = in.st_size;
    const std::vector<std::int64_t> points = cutPoints(st.st_size, newLength);
    std::vector<std::uint64_t> sums;
    std::uint64_t whole = kContentSumStart;
    std::string piece(std::size_t(kPiece), '\0');
    for (std::size_t i = 0; i + 1 < points.size() && points[i + 1] <= newLength; ++i) {
        const std::size_t size = std::size_t(points[i + 1] - points[i]);
        if (!preadFully(contentsFd, piece.data(), size, off_t(points[i]))) return false;
        sums.push_back(contentSum(kContentSumStart, piece.data(), size));
        whole = contentSum(whole, piece.data(), size);
    }
    fd_ = createRecord("kept", copyPath_);
    if (fd_ < 0) {
        const int error = errno;
        struct stat folder {};
        if (::stat(savesFolder().c_str(), &folder) != 0) t_keptFolderError = error;
        if (t_keptFolderError != 0)
            t_keptFolderProblem =
                "its old contents must be kept safe while it is written, and the folder for "
                "them, " +
                savesFolder() + ", cannot be made (" + std::strerror(error) +
                "); set XDG_DATA_HOME to a folder you may write";
        errno = error;
        return false;
    }
    const std::string text = header("kept", st, st.st_size, newLength, whole, sums.size(), targetPath);
    const std::int64_t headerLength = std::int64_t(text.size() + sums.size() * sizeof(std::uint64_t));
    if (!writeFully(fd_, text.data(), text.size()) ||
        !writeFully(fd_, sums.data(), sums.size() * sizeof(sums[0])) ||
        !copyBytes(targetFd, 0, fd_, off_t(headerLength), st.st_size) || ::fsync(fd_) != 0) {
        const int error = errno;
        release();
        errno = error;
        return false;
    }
    dev_ = st.st_dev;
    ino_ = st.st_ino;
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

void KeptCopy::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    removeRecord(copyPath_);
}

void KeptCopy::leave() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (copyPath_.empty()) return;
    RunLock& run = runLock();
    const std::lock_guard lock(run.guard);
    run.left.emplace(std::pair{dev_, ino_}, std::exchange(copyPath_, {}));
}

void forgetLeftCopies(dev_t dev, ino_t ino) {
    RunLock& run = runLock();
    std::vector<std::string> going;
    {
        const std::lock_guard lock(run.guard);
        const auto [from, to] = run.left.equal_range({dev, ino});
        for (auto at = from; at != to; ++at) going.push_back(at->second);
        run.left.erase(from, to);
    }
    for (std::string& path : going) removeRecord(path);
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
    // The records of each run, by its id.
    std::map<std::string, std::vector<std::string>> runs;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.starts_with("run-") && name.ends_with(".lock"))
            runs[std::string(name.substr(4, name.size() - 9))];
        else if (const std::string id = runOfRecord(name); !id.empty())
            runs[id].push_back(std::string(name));
    }
    ::closedir(dir);
    std::string mine;
    {
        RunLock& run = runLock();
        const std::lock_guard lock(run.guard);
        if (run.owner == ::getpid() && run.fd >= 0 && run.folder == folder) mine = run.id;
    }
    for (auto& [id, records] : runs) {
        if (id == mine) continue;
        // A run's lock stands from before its first record until after its last; a record with
        // none was left by a run that kept no lock (an earlier version), and is settled alone.
        const std::string lockPath = folder + "/run-" + id + ".lock";
        struct stat st {};
        const bool locked = ::lstat(lockPath.c_str(), &st) == 0;
        const int lockFd = locked ? lockEndedRecord(lockPath) : -1;
        if (locked && lockFd < 0) continue; // the run lives
        std::sort(records.begin(), records.end());
        bool allDone = true;
        for (const std::string& name : records)
            allDone = settleRecord(folder + "/" + name, lockedFd) && allDone;
        if (lockFd >= 0) {
            if (allDone) ::unlink(lockPath.c_str());
            ::close(lockFd);
        }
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

void showFilesLeftAlone(std::function<void(const std::string& text)> show) {
    LeftAlone& left = leftAlone();
    std::vector<std::string> waiting;
    {
        const std::lock_guard lock(left.guard);
        left.show = show;
        waiting.swap(left.waiting);
    }
    if (show)
        for (const std::string& text : waiting) show(text);
}

void forgetSaveFailureText() {
    t_keptFolderProblem.clear();
    t_keptFolderError = 0;
}

std::string saveFailureText(int error) {
    if (!t_keptFolderProblem.empty() && error == t_keptFolderError) return t_keptFolderProblem;
    return std::strerror(error);
}

void dropRunLockIfIdle(int goingNow) noexcept {
    if (g_lockOwner.load() == ::getpid() && g_records.load() <= goingNow) ::unlink(g_lockPath);
}

} // namespace sys
