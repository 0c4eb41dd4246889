/*
 * Builds the new contents in a temporary file next to the target, so readers of the target see
 * either the old file or the finished one. The order is open, then writes or appends, then commit;
 * an object left without a commit drops its staging file in the destructor. Failures leave their
 * cause in errno.
 */
#include "decoder/books/staged_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace decoder::books {

namespace {

constexpr std::size_t kBlock = 1 << 20;

// A write may take only part of the block, so the loop moves on by what was accepted and retries
// after a signal.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

StagedFile::~StagedFile() { drop(); }

bool StagedFile::open(const std::string& target) {
    drop();
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    // The staging file must share the target's folder: rename cannot cross file systems.
    std::string pattern = folder + ".partial-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return false;
    // Readable by others like any new document (the staging name starts private).
    (void)::fchmod(fd_, 0644);
    target_ = target;
    staging_ = pattern;
    return true;
}

bool StagedFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return writeAll(fd_, bytes.data(), bytes.size());
}

bool StagedFile::appendFileRaw(const std::string& source, void (*step)(void*, std::int64_t, std::int64_t),
                               void* context) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        // Kept aside because close may overwrite errno.
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(in);
        errno = e;
        return false;
    }
    const std::int64_t total = st.st_size;
    std::vector<char> buffer(kBlock);
    std::int64_t done = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (n > 0 && !writeAll(fd_, buffer.data(), std::size_t(n)))) {
            const int e = errno;
            ::close(in);
            errno = e;
            return false;
        }
        if (n == 0) break;
        done += n;
        step(context, done, total);
    }
    ::close(in);
    // An empty source has no blocks to report, so its one progress call comes from here.
    if (total == 0) step(context, 0, 0);
    return true;
}

bool StagedFile::commit() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    // Flushed before the rename, so that after a crash the target's name does not point at data
    // that was still unwritten.
    bool ok = ::fsync(fd_) == 0;
    int e = ok ? 0 : errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        e = errno;
    }
    fd_ = -1;
    if (ok && ::rename(staging_.c_str(), target_.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) ::unlink(staging_.c_str());
    // Forgetting the name keeps the destructor from unlinking it.
    staging_.clear();
    errno = e;
    return ok;
}

void StagedFile::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!staging_.empty()) ::unlink(staging_.c_str());
    staging_.clear();
}

} // namespace decoder::books
