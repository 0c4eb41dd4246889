#include "platform/runtime/host_copy.h"

#include "platform/runtime/err.h"
#include "platform/system/fd_write.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace rt {
namespace {

// Copies up to `length` bytes in the kernel where the file systems allow it. Returns false on a
// failure (errno set); a file system that cannot do it, or a file that ends early, leaves the
// rest to the ordinary reads, which go on from the offsets reached.
bool copyInKernel(int in, int out, off_t length, off_t& copied) {
    while (copied < length) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(length - copied), 0);
        if (n > 0) {
            copied += n;
            continue;
        }
        if (n == 0) return true;
        if (errno == EINTR) continue;
        return copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                               errno == EPERM || errno == EBADF);
    }
    return true;
}

// Copies every byte of `in` to `out`; the number copied in `copied`. False with errno set.
// `length` is what the source's status says it holds; the reads go on past it to the real end.
bool copyBytes(int in, int out, off_t length, off_t& copied) {
    copied = 0;
    if (length > 0 && !copyInKernel(in, out, length, copied)) return false;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!sys::writeFully(out, buffer.data(), static_cast<size_t>(n))) return false;
        copied += n;
    }
}

} // namespace

bool copyBeside(const std::string& source, const std::string& folder, std::string& copyPath, Flush flush) {
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return failFromErrno(errno, ErrFileNotFound);
    struct stat st {};
    // Only regular files: a device or a pipe has no length to check and may never end.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return fail(ErrPathFileAccess);
    }
    std::string path = (folder == "/" ? folder : folder + "/") + ".copy-XXXXXX";
    int out = ::mkostemp(path.data(), O_CLOEXEC);
    if (out < 0) {
        int e = errno;
        ::close(in);
        return failFromErrno(e, ErrPathNotFound);
    }
    off_t copied = 0;
    bool ok = copyBytes(in, out, st.st_size, copied);
    int e = errno;
    struct stat written {};
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ok = ::fchmod(out, st.st_mode & 0777) == 0 && ::futimens(out, times) == 0 &&
             (flush == Flush::No || ::fsync(out) == 0) && ::fstat(out, &written) == 0;
        e = errno;
        if (ok && (written.st_size != copied || copied != st.st_size)) {
            ok = false;
            e = EIO;
        }
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(path.c_str());
        return failFromErrno(e, ErrPathNotFound);
    }
    copyPath = path;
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
