#include "platform/runtime/host_copy.h"

#include "platform/runtime/err.h"
#include "platform/system/atomic_file.h"
#include "platform/system/fd_write.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace rt {
namespace {

// What fillAndClose gives for a source whose length changed during the copy (never an errno).
constexpr int kSourceChanged = -1;

// The most one step of a copy moves before the pulse is called.
constexpr std::size_t kPulseBlock = std::size_t(8) << 20;

void beat(const BlockPulse& pulse) {
    if (pulse) pulse();
}

// Copies up to `length` bytes in the kernel where the file systems allow it. Returns false on a
// failure (errno set); a file system that cannot do it, or a file that ends early, leaves the
// rest to the ordinary reads, which go on from the offsets reached. Each call asks for one byte
// more than is left (or a block, with a pulse to call between them), so a call that comes back
// short right at `length` shows the end of the file and `atEnd` spares the reads that would
// find it.
bool copyInKernel(int in, int out, off_t length, off_t& copied, bool& atEnd, const BlockPulse& pulse) {
    atEnd = false;
    while (copied < length) {
        const std::size_t left = std::size_t(length - copied) + 1;
        const std::size_t wanted = pulse ? std::min(left, kPulseBlock) : left;
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, wanted, 0);
        if (n > 0) {
            copied += n;
            atEnd = copied == length && std::size_t(n) < wanted;
            beat(pulse);
            continue;
        }
        if (n == 0) return true;
        if (errno == EINTR) continue;
        return copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                               errno == EPERM || errno == EBADF);
    }
    return true;
}

bool kernelCannot(int e) { return e == EXDEV || e == ENOSYS || e == EINVAL || e == EOPNOTSUPP || e == EPERM; }

// Copies the bytes of `in` from `from` to `to` onto the same offsets of `out`, in the kernel
// where it can, else by reads and writes. False with errno set; true also when the source ends
// early (it shrank meanwhile).
bool copyRange(int in, int out, off_t from, off_t to, const BlockPulse& pulse) {
    off_t inAt = from, outAt = from;
    bool inKernel = true;
    std::vector<char> buffer;
    while (inAt < to) {
        const std::size_t wanted = std::min(std::size_t(to - inAt), kPulseBlock);
        if (inKernel) {
            const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, wanted, 0);
            if (n > 0) {
                beat(pulse);
                continue;
            }
            if (n == 0) return true;
            if (errno == EINTR) continue;
            if (!kernelCannot(errno)) return false;
            inKernel = false;
        }
        buffer.resize(std::min(wanted, std::size_t(1) << 20));
        const ssize_t n = ::pread(in, buffer.data(), std::min(wanted, buffer.size()), inAt);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        for (ssize_t put = 0; put < n;) {
            const ssize_t w = ::pwrite(out, buffer.data() + put, std::size_t(n - put), outAt + put);
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            put += w;
        }
        inAt += n;
        outAt += n;
        beat(pulse);
    }
    return true;
}

// A file whose blocks hold less than its length has holes.
bool hasHoles(const struct stat& st) { return st.st_size > 0 && off_t(st.st_blocks) * 512 < st.st_size; }

// Copies a file with holes as one: only its data is written, the holes stay holes (so a file of
// gigabytes that holds a few kilobytes takes a few kilobytes, and as little time). `copied` is
// the length reached. Returns -1 where the file system cannot tell data from holes (nothing
// written then), else 1 or 0 (errno set) for success or failure.
int copySparse(int in, int out, off_t length, off_t& copied, const BlockPulse& pulse) {
    off_t at = 0;
    while (at < length) {
        const off_t data = ::lseek(in, at, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO) break; // only a hole up to the end
            if (at == 0 && (errno == EINVAL || errno == EOPNOTSUPP)) return -1;
            return 0;
        }
        if (data >= length) break;
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0 || hole > length) hole = length;
        if (!copyRange(in, out, data, hole, pulse)) return 0;
        at = hole;
    }
    // The holes at the end (and the length) come from the size alone; a source whose length is
    // no longer the one copied changed meanwhile, and its copy is not whole.
    struct stat now {};
    if (::fstat(in, &now) != 0) return 0;
    if (now.st_size != length) {
        copied = now.st_size;
        return 1;
    }
    if (::ftruncate(out, length) != 0) return 0;
    copied = length;
    return 1;
}

// Copies every byte of `in` to `out`; the number copied in `copied`. False with errno set.
// `length` is what the source's status says it holds; the reads go on past it to the real end.
bool copyBytes(int in, int out, const struct stat& st, off_t& copied, const BlockPulse& pulse) {
    copied = 0;
    const off_t length = st.st_size;
    if (hasHoles(st)) {
        const int sparse = copySparse(in, out, length, copied, pulse);
        if (sparse >= 0) return sparse == 1;
    }
    bool atEnd = false;
    if (length > 0 && !copyInKernel(in, out, length, copied, atEnd, pulse)) return false;
    if (atEnd) return true;
    std::vector<char> buffer(1 << 16);
    std::size_t sincePulse = 0;
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!sys::writeFully(out, buffer.data(), static_cast<size_t>(n))) return false;
        copied += n;
        sincePulse += std::size_t(n);
        if (sincePulse >= kPulseBlock) {
            sincePulse = 0;
            beat(pulse);
        }
    }
}

// Opens `source` for a copy; only regular files: a device or a pipe has no length to check and
// may never end. -1 with nothing open otherwise.
int openSource(const std::string& source, int extraFlags, struct stat& st) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
    if (in < 0) return -1;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        errno = 0;
        return -1;
    }
    return in;
}

// Fills the new, empty file `out` from `in` (whose status is `st`): bytes, permission bits and
// times, flushed when asked, its length checked against the source. Closes both. 0 or an errno.
int fillAndClose(int in, int out, const struct stat& st, Flush flush, const BlockPulse& pulse) {
    off_t copied = 0;
    bool ok = copyBytes(in, out, st, copied, pulse);
    int e = errno;
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ok = ::fchmod(out, st.st_mode & 0777) == 0 && ::futimens(out, times) == 0 &&
             (flush == Flush::No || ::fsync(out) == 0);
        e = errno;
        // `out` began empty and every write counted in `copied` went in whole: a source that
        // grew or shrank meanwhile gives a copy of neither length.
        if (ok && copied != st.st_size) {
            ok = false;
            e = kSourceChanged;
        }
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        e = errno;
    }
    return ok ? 0 : (e != 0 ? e : EIO);
}

// Fills the Err record for a failed copy: the host errno, or the source's change of length.
bool failCopy(int e, int missing) {
    if (e == kSourceChanged) {
        err().raise(ErrDeviceIO, kSourceChangedText);
        return false;
    }
    return failFromErrno(e, missing);
}

} // namespace

bool copyBeside(const std::string& source, const std::string& folder, std::string& copyPath, Flush flush,
                const BlockPulse& pulse) {
    struct stat st {};
    const int in = openSource(source, 0, st);
    if (in < 0) return errno != 0 ? failFromErrno(errno, ErrFileNotFound) : fail(ErrPathFileAccess);
    // Tied to this run, so that neither an end signal nor a kill leaves a part of a copy behind.
    std::string path;
    const int out = sys::createWorkingFile(folder, ".copy", "", path);
    if (out < 0) {
        int e = errno;
        ::close(in);
        return failFromErrno(e, ErrPathNotFound);
    }
    if (const int e = fillAndClose(in, out, st, flush, pulse)) {
        sys::removeStagedFile(path);
        return failCopy(e, ErrPathNotFound);
    }
    copyPath = path;
    return true;
}

NewFileCopy copyToNewFile(const std::string& source, const std::string& destination, Flush flush,
                          const BlockPulse& pulse) {
    struct stat st {};
    const int in = openSource(source, O_NOFOLLOW, st);
    if (in < 0) return NewFileCopy::NotTried;
    const int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return NewFileCopy::NotTried;
    }
    if (const int e = fillAndClose(in, out, st, flush, pulse)) {
        ::unlink(destination.c_str()); // the name was free before: no part of a copy stays
        (void)failCopy(e, ErrPathNotFound);
        return NewFileCopy::Failed;
    }
    return NewFileCopy::Copied;
}

bool copyOver(const std::string& source, const std::string& destination, const BlockPulse& pulse) {
    struct stat st {};
    const int in = openSource(source, 0, st);
    if (in < 0) return errno != 0 ? failFromErrno(errno, ErrFileNotFound) : fail(ErrPathFileAccess);
    sys::StagedFile file;
    if (!file.open(destination, sys::Replacing::UsersFile)) {
        const int e = errno;
        ::close(in);
        return failFromErrno(e, ErrPathNotFound);
    }
    std::int64_t copied = 0;
    for (;;) {
        const std::int64_t n = file.copyFrom(in, copied, std::int64_t(kPulseBlock));
        if (n < 0) {
            const int e = errno;
            ::close(in);
            return failFromErrno(e, ErrPathNotFound);
        }
        copied += n;
        if (n < std::int64_t(kPulseBlock)) break;
        beat(pulse);
    }
    // A source that reads on past its length ("/proc" files report 0 bytes) or changed meanwhile
    // gives no whole copy.
    struct stat now {};
    char past = 0;
    const bool whole = ::fstat(in, &now) == 0 && now.st_size == st.st_size && copied == st.st_size &&
                       ::pread(in, &past, 1, copied) == 0;
    ::close(in);
    if (!whole) return failCopy(kSourceChanged, ErrPathNotFound);
    if (!file.commit(sys::Flush::Always)) return failFromErrno(errno, ErrPathNotFound);
    // A copy carries its source's date, as a new copy does (not a device that took it).
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    struct stat there {};
    if (::stat(destination.c_str(), &there) == 0 && S_ISREG(there.st_mode))
        (void)::utimensat(AT_FDCWD, destination.c_str(), times, 0);
    return true;
}

int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename without replacing: a hard link claims the name atomically
    // for files; folders fall back to a check just before the rename.
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            if (::unlink(from.c_str()) == 0) return 0;
            int e = errno;
            ::unlink(to.c_str());
            return e;
        }
        if (errno != EPERM && errno != ENOTSUP) return errno;
    }
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace rt
