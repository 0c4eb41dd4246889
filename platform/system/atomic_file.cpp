#include "platform/system/atomic_file.h"

#include "platform/system/end_at_once.h"
#include "platform/system/fd_write.h"
#include "platform/system/file_likeness.h"
#include "platform/system/save_records.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace sys {
namespace {

constexpr std::size_t kBlock = std::size_t(1) << 20;

std::string folderOf(const std::string& hostPath) {
    const auto slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

void (*g_stepWatch)(SaveStep) = nullptr;

void reached(SaveStep step) {
    if (g_stepWatch) g_stepWatch(step);
}

// Whether the user may not write the file: for root, whom no permission stops, a file that
// nobody may write.
bool readOnlyForUser(const std::string& path, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// The device a save may throw itself away into, as users point a program's saves there.
bool isNullDevice(const struct stat& st) {
    return S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3;
}

mode_t keptMode(const struct stat& old, Replacing how) {
    mode_t mode = old.st_mode & 07777;
    if (how == Replacing::NewDocument) mode &= ~mode_t(S_IXUSR | S_IXGRP | S_IXOTH | S_ISUID | S_ISGID);
    return mode;
}

bool failWith(int error) {
    errno = error;
    return false;
}

// The files this run staged under a name, each tied to its record.
struct StagedNames {
    std::mutex guard;
    std::map<std::string, StagedRecord> records;
};

StagedNames& stagedNames() {
    // Never destroyed: a record must not go at the end of the process while its file stays (the
    // end removes both, see end_at_once.h).
    static StagedNames* names = new StagedNames;
    return *names;
}

void releaseStagedName(const std::string& path) {
    StagedNames& names = stagedNames();
    const std::lock_guard lock(names.guard);
    names.records.erase(path);
}

// A part of a name no other file of this run or another has: the process number, a count and
// a random number.
std::string uniquePart() {
    static std::atomic<unsigned> made{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return std::to_string(::getpid()) + "-" + std::to_string(made.fetch_add(1)) +
           std::to_string(random() % 1000000);
}

std::string stagedName(const std::string& folder) {
    return (folder == "/" ? "" : folder) + "/.new-" + uniquePart();
}

// Names the unnamed file `fd` in the folder and renames it over `target`; the name is recorded
// while it stands. False with errno set (nothing left under a staged name then).
bool nameAndRename(int fd, const std::string& folder, const std::string& target) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // An end signal waits until the name is renamed into place or gone, and the record with it.
        const EndHeldBack endWaits;
        const std::string staged = stagedName(folder);
        // The name stands only from the link to the rename, which an end signal waits for: where
        // the records' folder cannot be made (a home the user may not write), it goes on without.
        StagedRecord record;
        (void)record.make(staged, fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, staged.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (std::rename(staged.c_str(), target.c_str()) == 0) {
            reached(SaveStep::Renamed);
            return true;
        }
        const int error = errno;
        ::unlink(staged.c_str());
        return failWith(error);
    }
    return failWith(EEXIST);
}

// Copies `length` bytes of `from` at `at` onto the same place of `to`. False with errno set.
bool copySpan(int from, int to, std::int64_t at, std::int64_t length) {
    auto buffer = std::make_unique<char[]>(std::size_t(1) << 16);
    while (length > 0) {
        const ssize_t n =
            ::pread(from, buffer.get(), std::size_t(std::min<std::int64_t>(length, 1 << 16)), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failWith(n < 0 ? errno : EIO);
        for (ssize_t put = 0; put < n;) {
            const ssize_t w = ::pwrite(to, buffer.get() + put, std::size_t(n - put), at + put);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return failWith(w < 0 ? errno : EIO);
            put += w;
        }
        at += n;
        length -= n;
    }
    return true;
}

// Writes what `contents` holds into the regular file at `path` itself, so that it keeps all it
// has but its contents: the old contents are kept aside first, the part past the old end is
// written before anything old is touched (a full disk fails there, with the old file as it was),
// and a write cut later is undone from the kept copy, now or by the next run. The file stays
// locked meanwhile, so two saves of it take turns. False with errno set.
bool writeInPlace(const std::string& path, int contents, Replacing how) {
    const int target = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (target < 0) return false;
    struct stat st {};
    struct stat in {};
    int error = 0;
    while (::flock(target, LOCK_EX) != 0 && errno == EINTR) {}
    clearUpEndedSaves(target); // a cut write of this file is undone before it is kept
    // An end signal waits for the write and the kept copy's removal: the file is never left half
    // written for a later run to mend.
    const EndHeldBack endWaits;
    KeptCopy kept;
    if (::fstat(target, &st) != 0 || !S_ISREG(st.st_mode) || ::fstat(contents, &in) != 0 ||
        !kept.make(path, target, contents)) {
        error = errno ? errno : EOPNOTSUPP;
        ::close(target);
        return failWith(error);
    }
    reached(SaveStep::Kept);
    const std::int64_t old = st.st_size, length = in.st_size, common = std::min(old, length),
                       half = halfWayOf(old, length);
    if (length > old && !copySpan(contents, target, old, length - old)) {
        error = errno;
        (void)::ftruncate(target, old);
    } else if (!copySpan(contents, target, 0, half)) {
        error = errno;
    } else {
        reached(SaveStep::Overwriting);
        if (!copySpan(contents, target, half, common - half) || ::ftruncate(target, length) != 0 ||
            ::fsync(target) != 0)
            error = errno;
    }
    if (error != 0 && !kept.putBack(target)) {
        kept.leave(); // for the next run to put back
        ::close(target);
        return failWith(error);
    }
    kept.release();
    // Written whole: what an earlier failed write of this run left of it is spent.
    if (error == 0) forgetLeftCopies(st.st_dev, st.st_ino);
    if (error == 0 && how == Replacing::NewDocument) (void)::fchmod(target, keptMode(st, how));
    ::close(target);
    if (error == 0) reached(SaveStep::Renamed);
    return error == 0 || failWith(error);
}

// Puts the contents staged on `fd` in the place of the save's target: by a rename where the new
// file takes all the old one had, else in place. A named staged file (`stagedPath`) may lie
// anywhere on the target's file system; an unnamed one is renamed only when `beside` the target.
bool putInPlace(int fd, const std::string& stagedPath, bool beside, const SaveTarget& target, Replacing how,
                IfNotAlike ifNot = IfNotAlike::WriteInPlace) {
    const bool canRename = beside || !stagedPath.empty();
    const bool alike =
        canRename && (!target.old || (target.old->st_nlink == 1 &&
                                      makeAlike(target.path, *target.old, fd, keptMode(*target.old, how))));
    const bool renames = canRename && (alike || ifNot == IfNotAlike::ReplaceAnyway);
    if (!renames) return target.old ? writeInPlace(target.path, fd, how) : failWith(EACCES);
    // The old file goes whole: what an earlier failed write of this run left of it is spent.
    const auto replaced = [&] {
        if (target.old) forgetLeftCopies(target.old->st_dev, target.old->st_ino);
        return true;
    };
    if (stagedPath.empty()) return nameAndRename(fd, folderOf(target.path), target.path) && replaced();
    if (std::rename(stagedPath.c_str(), target.path.c_str()) == 0) {
        reached(SaveStep::Renamed);
        return replaced();
    }
    // Staged elsewhere, for a folder that may not be written: the old file takes it in place.
    const bool elsewhere = errno == EXDEV || errno == EACCES || errno == EPERM || errno == EROFS;
    return elsewhere && target.old ? writeInPlace(target.path, fd, how) : false;
}

} // namespace

void setSaveStepWatch(void (*watch)(SaveStep)) { g_stepWatch = watch; }

std::optional<SaveTarget> saveTargetOf(const std::string& hostPath, Replacing how) {
    forgetSaveFailureText();
    SaveTarget target{hostPath, std::nullopt};
    // A user's file may be a link, or a link to a link: the save goes to the file at their end.
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(target.path.c_str(), &st) != 0) {
            if (errno != ENOENT || hops > 0) return std::nullopt; // a link to nothing is refused
            return target;                                        // a new name
        }
        if (S_ISLNK(st.st_mode) && how == Replacing::UsersFile) {
            if (hops >= 40) {
                errno = ELOOP;
                return std::nullopt;
            }
            std::string to(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
            const ssize_t n = ::readlink(target.path.c_str(), to.data(), to.size());
            if (n < 0) return std::nullopt;
            to.resize(std::size_t(n));
            target.path = to.starts_with('/') ? to : folderOf(target.path) + "/" + to;
            continue;
        }
        if (S_ISLNK(st.st_mode)) return target; // a new document replaces a link in its place
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return std::nullopt;
        }
        if (isNullDevice(st)) {
            target.sink = true;
            return target;
        }
        if (!S_ISREG(st.st_mode)) {
            errno = EOPNOTSUPP;
            return std::nullopt;
        }
        // On a read-only mount (the file itself bind-mounted read-only among them) no write can
        // reach it, whoever the user; the rename over a mounted file would only say it is busy.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EROFS)
            return std::nullopt;
        if (readOnlyForUser(target.path, st)) {
            errno = EACCES;
            return std::nullopt;
        }
        target.old = st;
        return target;
    }
}

bool renameStagedOver(const std::string& stagedPath, const std::string& hostPath, Replacing how,
                      IfNotAlike ifNot) {
    clearUpEndedSavesOnce();
    const auto target = saveTargetOf(hostPath, how);
    if (!target) return false;
    if (target->sink) {
        removeStagedFile(stagedPath);
        return true;
    }
    const int fd = ::open(stagedPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = putInPlace(fd, stagedPath, true, *target, how, ifNot);
    const int error = errno;
    ::close(fd);
    // Written in place, the staged file is spent; renamed, it holds the name no more.
    if (ok) removeStagedFile(stagedPath);
    errno = error;
    return ok;
}

namespace {

// Creates the file `nameIn` names in the folder, tied to its record and to the files an end
// signal removes. `elsewhere`: where the folder refuses it, the file is made in the suite's own
// folder instead. -1 with errno set.
int createRecordedFile(const std::string& hostFolder,
                       const std::function<std::string(const std::string&)>& nameIn, bool elsewhere,
                       std::string& createdPath) {
    clearUpEndedSavesOnce();
    std::string folder = hostFolder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // An end signal waits until the file and its record both stand, to remove them together.
        const EndHeldBack endWaits;
        const std::string path = nameIn(folder);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        // A folder that may not be written: the file waits in the suite's own folder, from where
        // it goes into an old file in place.
        if (fd < 0 && elsewhere && (errno == EACCES || errno == EPERM || errno == EROFS) &&
            folder == hostFolder) {
            folder = savesFolder();
            continue;
        }
        if (fd < 0) return -1;
        // Where no record can be kept (the records' folder cannot be made), an end of the run by
        // exit or an end signal still removes the file; only a kill leaves it.
        StagedRecord record;
        (void)record.make(path, fd);
        struct stat st {};
        (void)::fstat(fd, &st); // a file just made
        noteStagedName(path, st.st_dev, st.st_ino, record.path());
        StagedNames& names = stagedNames();
        const std::lock_guard lock(names.guard);
        names.records[path] = std::move(record);
        createdPath = path;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

int createStagedFile(const std::string& hostFolder, std::string& stagedPath) {
    return createRecordedFile(hostFolder, stagedName, true, stagedPath);
}

int createWorkingFile(const std::string& hostFolder, const std::string& stem, const std::string& extension,
                      std::string& path) {
    return createRecordedFile(
        hostFolder,
        [&](const std::string& folder) {
            return (folder == "/" ? "" : folder) + "/" + stem + "-" + uniquePart() + extension;
        },
        false, path);
}

void removeStagedFile(const std::string& stagedPath) {
    const EndHeldBack endWaits;
    ::unlink(stagedPath.c_str());
    forgetStagedName(stagedPath);
    releaseStagedName(stagedPath);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), hostPath_(std::move(other.hostPath_)),
      stagedPath_(std::exchange(other.stagedPath_, {})), how_(other.how_), sink_(other.sink_),
      besideTarget_(other.besideTarget_) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        drop();
        fd_ = std::exchange(other.fd_, -1);
        hostPath_ = std::move(other.hostPath_);
        stagedPath_ = std::exchange(other.stagedPath_, {});
        how_ = other.how_;
        sink_ = other.sink_;
        besideTarget_ = other.besideTarget_;
    }
    return *this;
}

bool StagedFile::open(const std::string& finalHostPath, Replacing how) {
    drop();
    clearUpEndedSavesOnce();
    const auto target = saveTargetOf(finalHostPath, how);
    if (!target) return false;
    hostPath_ = finalHostPath;
    how_ = how;
    sink_ = target->sink;
    if (sink_) {
        fd_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        return fd_ >= 0;
    }
    const std::string folder = folderOf(target->path);
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    besideTarget_ = fd_ >= 0;
    // A file system that keeps no unnamed files: a named one, tied to its record.
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        fd_ = createStagedFile(folder, stagedPath_);
        besideTarget_ = fd_ >= 0;
    }
    // A folder that may not be written, where the file itself may: the contents wait in the
    // suite's own folder and go into the file in place.
    if (fd_ < 0 && target->old) {
        const int error = errno;
        // That folder is made on its first need: a start no longer makes it.
        if (makeSavesFolder()) fd_ = ::open(savesFolder().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) errno = error;
    }
    if (fd_ < 0) return false;
    // A new name is readable by others as usual. A file system that keeps no modes (FAT) may
    // refuse, which leaves the file as good as it can be.
    if (!target->old) (void)::fchmod(fd_, 0644);
    reached(SaveStep::Staged);
    return true;
}

bool StagedFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return writeFully(fd_, bytes.data(), bytes.size());
}

namespace {

// Appends up to `length` bytes of `inFd` from `offset` to `out` at its position: in the kernel
// where it can, else by a plain loop from where it stopped. The number copied, -1 with errno set.
std::int64_t appendBytes(int inFd, int out, std::int64_t offset, std::int64_t length) {
    std::int64_t copied = 0;
    while (copied < length) {
        loff_t in = offset + copied;
        const ssize_t n = ::copy_file_range(inFd, &in, out, nullptr,
                                            std::size_t(std::min<std::int64_t>(length - copied, 1 << 30)), 0);
        if (n > 0) {
            copied += n;
            continue;
        }
        if (n == 0) return copied;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
        break;
    }
    if (copied == length) return copied;
    auto buffer = std::make_unique<char[]>(kBlock);
    while (copied < length) {
        const std::size_t wanted = std::size_t(std::min<std::int64_t>(length - copied, std::int64_t(kBlock)));
        const ssize_t n = ::pread(inFd, buffer.get(), wanted, offset + copied);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        if (!writeFully(out, buffer.get(), std::size_t(n))) return -1;
        copied += n;
    }
    return copied;
}

} // namespace

std::int64_t StagedFile::copyFrom(int inFd, std::int64_t offset, std::int64_t length) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    // The input's holes stay holes: only its data is written, the output's position stepped over
    // the rest, so a sparse source is not written back fully allocated.
    struct stat st {};
    if (::fstat(inFd, &st) != 0) return -1;
    const std::int64_t end = std::min<std::int64_t>(offset + length, st.st_size);
    std::int64_t at = offset;
    while (at < end) {
        off_t data = ::lseek(inFd, at, SEEK_DATA);
        if (data < 0 && errno != ENXIO) {
            // A file system that cannot tell holes from data: every byte is copied.
            const std::int64_t n = appendBytes(inFd, fd_, at, end - at);
            if (n < 0) return -1;
            at += n;
            break;
        }
        if (data < 0 || data > end) data = end; // a hole to the end
        if (data > at) {
            if (::lseek(fd_, data - at, SEEK_CUR) < 0) return -1;
            at = data;
            continue;
        }
        off_t hole = ::lseek(inFd, at, SEEK_HOLE);
        if (hole < 0 || hole > end) hole = end;
        const std::int64_t n = appendBytes(inFd, fd_, at, hole - at);
        if (n < 0) return -1;
        at += n;
        if (n < hole - data) break; // the input ended early
    }
    // A hole at the end has no bytes to write: the length says it.
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    struct stat now {};
    if (position < 0 || ::fstat(fd_, &now) != 0) return -1;
    if (now.st_size < position && ::ftruncate(fd_, position) != 0) return -1;
    return at - offset;
}

bool StagedFile::commit(Flush flush) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    reached(SaveStep::Written);
    bool ok = true;
    int error = 0;
    if (!sink_) {
        // Looked at again: the file may have changed since the save began.
        auto target = saveTargetOf(hostPath_, how_);
        if (!target) {
            ok = false;
            error = errno;
        } else if (!target->sink) {
            if ((flush == Flush::Always || target->old) && ::fsync(fd_) != 0) {
                ok = false;
                error = errno;
            }
            if (ok) reached(SaveStep::Flushed);
            if (ok && !putInPlace(fd_, stagedPath_, besideTarget_, *target, how_)) {
                ok = false;
                error = errno;
            }
        }
    }
    drop(); // a named staged file is spent, renamed or written in place
    errno = error;
    return ok;
}

void StagedFile::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!stagedPath_.empty()) removeStagedFile(stagedPath_);
    stagedPath_.clear();
}

bool replaceFileContents(const std::string& hostPath, const std::string& bytes) {
    std::error_code ec;
    fs::path target(hostPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    StagedFile file;
    return file.open(hostPath) && file.write(bytes) && file.commit(Flush::Always);
}

std::optional<std::string> readRegularHostFile(const std::string& hostPath) {
    clearUpEndedSavesOnce(); // a save an ended run cut is undone before anything is read
    // Only a regular file, opened without waiting: a FIFO would hold the open for ever.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.emplace();
        char block[65536];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) bytes.reset();
            if (got <= 0) break;
            bytes->append(block, std::size_t(got));
        }
    }
    ::close(fd);
    return bytes;
}

std::string readHostFile(const std::string& hostPath) { return readRegularHostFile(hostPath).value_or(""); }

} // namespace sys
