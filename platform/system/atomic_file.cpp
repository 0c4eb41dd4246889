#include "platform/system/atomic_file.h"

#include "platform/system/ended_runs.h"
#include "platform/system/fd_write.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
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

// What ended runs staged in a folder goes once a run first saves there.
void clearFolderOnce(const std::string& folder) {
    static std::mutex guard;
    static std::set<std::string> cleared;
    {
        const std::lock_guard lock(guard);
        if (!cleared.insert(folder).second) return;
    }
    removeStagedByEndedRuns(folder);
}

// Whether the user may not write the file: for root, whom no permission stops, a file that
// nobody may write.
bool readOnlyForUser(const std::string& path, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

} // namespace

void setSaveStepWatch(void (*watch)(SaveStep)) { g_stepWatch = watch; }

std::optional<SaveTarget> saveTargetOf(const std::string& hostPath, Replacing how) {
    SaveTarget target{hostPath, std::nullopt};
    // A user's file may be a link, or a link to a link: the save goes to the file at their end.
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(target.path.c_str(), &st) != 0) {
            if (errno != ENOENT) return std::nullopt;
            return target; // a new name (or a link's target still to be made)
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
        if (S_ISREG(st.st_mode)) {
            if (readOnlyForUser(target.path, st)) {
                errno = EACCES;
                return std::nullopt;
            }
            target.old = st;
        }
        return target;
    }
}

void keepOwnerAndMode(int fd, const SaveTarget& target, Replacing how) {
    if (!target.old) {
        // mkostemp makes the file private; a new document is readable by others as usual. A file
        // system that keeps no modes (FAT) may refuse, which leaves the file as good as it can be.
        (void)::fchmod(fd, 0644);
        return;
    }
    const struct stat& old = *target.old;
    mode_t mode = old.st_mode & 07777;
    if (how == Replacing::NewDocument) mode &= ~mode_t(S_IXUSR | S_IXGRP | S_IXOTH | S_ISUID | S_ISGID);
    // The owner can be given only by root, the group by a member of it; where either stays
    // another, the bits that would act for the old owner go.
    const bool ownerKept = old.st_uid == ::geteuid() || ::fchown(fd, old.st_uid, uid_t(-1)) == 0;
    struct stat now {};
    const bool groupKept =
        (::fstat(fd, &now) == 0 && now.st_gid == old.st_gid) || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
    if (!ownerKept || !groupKept) mode &= ~mode_t(S_ISUID | S_ISGID);
    (void)::fchmod(fd, mode);
}

bool renameStagedOver(const std::string& stagedPath, const std::string& hostPath, Replacing how) {
    const auto target = saveTargetOf(hostPath, how);
    if (!target) return false;
    if (target->old) {
        const int fd = ::open(stagedPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        keepOwnerAndMode(fd, *target, how);
        ::close(fd);
    }
    return std::rename(stagedPath.c_str(), target->path.c_str()) == 0;
}

std::string stagedNamePattern(const std::string& hostFolder) {
    return (hostFolder == "/" ? "" : hostFolder) + "/.new-" + std::to_string(::getpid()) + "-XXXXXX";
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), stagedPath_(std::move(other.stagedPath_)),
      finalPath_(std::move(other.finalPath_)) {
    other.stagedPath_.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        drop();
        fd_ = std::exchange(other.fd_, -1);
        stagedPath_ = std::exchange(other.stagedPath_, {});
        finalPath_ = std::move(other.finalPath_);
    }
    return *this;
}

bool StagedFile::open(const std::string& finalHostPath, Replacing how) {
    drop();
    const auto target = saveTargetOf(finalHostPath, how);
    if (!target) return false;
    const std::string folder = folderOf(target->path);
    clearFolderOnce(folder);
    std::string pattern = stagedNamePattern(folder);
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return false;
    stagedPath_ = pattern;
    finalPath_ = target->path;
    keepOwnerAndMode(fd_, *target, how);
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
    struct stat existing {};
    const bool sync = flush == Flush::Always || ::stat(finalPath_.c_str(), &existing) == 0;
    bool ok = !sync || ::fsync(fd_) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    fd_ = -1;
    if (ok) reached(SaveStep::Flushed);
    if (ok && std::rename(stagedPath_.c_str(), finalPath_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) ::unlink(stagedPath_.c_str());
    if (ok) reached(SaveStep::Renamed);
    stagedPath_.clear();
    errno = error;
    return ok;
}

void StagedFile::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!stagedPath_.empty()) ::unlink(stagedPath_.c_str());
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
