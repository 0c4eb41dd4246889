#include "platform/zip/archive_file_source.h"

#include "platform/system/fd_write.h"
#include "platform/zip/data_spans.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <zip.h>

namespace zipio {

namespace {

// The end record of an archive without entries.
constexpr char emptyArchive[22] = {'P', 'K', 5, 6};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

class ArchiveFile;
// The archives open for writing, so that an end in the middle of a write leaves no new one.
std::set<ArchiveFile*>& openArchives() {
    static std::set<ArchiveFile*> open;
    return open;
}

class ArchiveFile {
public:
    ArchiveFile(std::string hostPath, WriteFault fault, ArchiveCommit commit)
        : path_(std::move(hostPath)), fault_(std::move(fault)), commit_(commit) {
        zip_error_init(&error_);
        openArchives().insert(this);
    }
    ~ArchiveFile() {
        openArchives().erase(this);
        closeRead();
        discardNew();
        zip_error_fini(&error_);
    }
    // The new archive being written goes; the old one stays as it was.
    void discardNew() {
        pending_.clear();
        if (writeFd_ >= 0) ::close(writeFd_);
        writeFd_ = -1;
        if (!newPath_.empty()) ::unlink(newPath_.c_str());
        newPath_.clear();
    }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
        return static_cast<ArchiveFile*>(self)->run(data, len, cmd);
    }

private:
    zip_int64_t fail(int zipError, int systemError) {
        zip_error_set(&error_, zipError, systemError);
        return -1;
    }

    zip_int64_t run(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, len);
        case ZIP_SOURCE_FREE: delete this; return 0;
        case ZIP_SOURCE_STAT: return stat(data, len);
        case ZIP_SOURCE_OPEN:
            closeRead();
            readFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            if (readFd_ < 0) return fail(ZIP_ER_OPEN, errno);
            readAt_ = 0;
            ahead_.clear();
            return 0;
        case ZIP_SOURCE_READ: return read(static_cast<char*>(data), len);
        case ZIP_SOURCE_CLOSE: closeRead(); return 0;
        case ZIP_SOURCE_SEEK: {
            struct stat st {};
            if (::fstat(readFd_, &st) != 0) return fail(ZIP_ER_SEEK, errno);
            const zip_int64_t at = zip_source_seek_compute_offset(
                readAt_, static_cast<zip_uint64_t>(st.st_size), data, len, &error_);
            if (at < 0) return -1;
            readAt_ = static_cast<zip_uint64_t>(at);
            return 0;
        }
        case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(readAt_);
        case ZIP_SOURCE_BEGIN_WRITE: return beginWrite();
        case ZIP_SOURCE_WRITE: {
            if (fault_) {
                if (const int refused = fault_(written_, len)) return fail(ZIP_ER_WRITE, refused);
            }
            pending_.append(static_cast<const char*>(data), len);
            written_ += len;
            if (pending_.size() >= kWriteChunk && !flush()) return fail(ZIP_ER_WRITE, errno);
            return static_cast<zip_int64_t>(len);
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &error_);
            if (!args) return -1;
            if (!flush()) return fail(ZIP_ER_WRITE, errno);
            const off_t at = ::lseek(writeFd_, static_cast<off_t>(args->offset), args->whence);
            if (at < 0) return fail(ZIP_ER_SEEK, errno);
            flushedAt_ = static_cast<std::uint64_t>(at);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE: return static_cast<zip_int64_t>(flushedAt_ + pending_.size());
        case ZIP_SOURCE_COMMIT_WRITE: return commit();
        case ZIP_SOURCE_ROLLBACK_WRITE: discardNew(); return 0;
        case ZIP_SOURCE_REMOVE: {
            // Every entry went: the file stays, as an archive without entries.
            if (beginWrite() < 0) return -1;
            {
                // The end record counts the bytes kept before it as its directory's place.
                std::string end(emptyArchive, sizeof emptyArchive);
                for (int i = 0; i < 4; ++i) end[std::size_t(16 + i)] = char((flushedAt_ >> (8 * i)) & 0xFF);
                pending_ += end;
            }
            if (!flush()) {
                const int e = errno;
                discardNew();
                return fail(ZIP_ER_WRITE, e);
            }
            return commit();
        }
        default: return fail(ZIP_ER_OPNOTSUPP, 0);
        }
    }

    // Libzip copies each unchanged entry eight kilobytes at a time; the old archive is read a
    // megabyte at a time while the reads go on in order and handed out from there. A read
    // elsewhere (an entry's header) starts smaller, so headers out of order cost little.
    zip_int64_t read(char* data, zip_uint64_t len) {
        zip_uint64_t given = 0;
        while (given < len) {
            if (readAt_ < aheadAt_ || readAt_ - aheadAt_ >= ahead_.size()) {
                const bool inOrder = !ahead_.empty() && readAt_ == aheadAt_ + ahead_.size();
                ahead_.resize(inOrder ? kReadAhead : kFirstRead);
                ssize_t n;
                do n = ::pread(readFd_, ahead_.data(), ahead_.size(), static_cast<off_t>(readAt_));
                while (n < 0 && errno == EINTR);
                if (n < 0) {
                    const int e = errno;
                    ahead_.clear();
                    return fail(ZIP_ER_READ, e);
                }
                ahead_.resize(static_cast<std::size_t>(n));
                aheadAt_ = readAt_;
                if (n == 0) break;
            }
            const std::size_t from = static_cast<std::size_t>(readAt_ - aheadAt_);
            const std::size_t take =
                static_cast<std::size_t>(std::min<zip_uint64_t>(len - given, ahead_.size() - from));
            std::memcpy(data + given, ahead_.data() + from, take);
            given += take;
            readAt_ += take;
        }
        return static_cast<zip_int64_t>(given);
    }

    zip_int64_t stat(void* data, zip_uint64_t len) {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &error_);
        if (!st) return -1;
        struct stat info {};
        // A missing archive is told apart this way: libzip then makes a new one.
        if (::stat(path_.c_str(), &info) != 0) return fail(ZIP_ER_READ, errno);
        if (!S_ISREG(info.st_mode)) return fail(ZIP_ER_OPEN, EISDIR);
        zip_stat_init(st);
        st->size = static_cast<zip_uint64_t>(info.st_size);
        st->mtime = info.st_mtime;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }

    zip_int64_t beginWrite() {
        discardNew();
        const std::string folder = folderOf(path_);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && writeFd_ < 0; ++attempt) {
            char name[64];
            std::snprintf(name, sizeof name, "/.zip-%d-%08x%08x:new", static_cast<int>(::getpid()), random(),
                          random());
            newPath_ = folder + name;
            writeFd_ = ::open(newPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (writeFd_ < 0 && errno != EEXIST) break;
        }
        if (writeFd_ < 0) {
            newPath_.clear();
            return fail(ZIP_ER_TMPOPEN, errno);
        }
        written_ = 0;
        flushedAt_ = 0;
        pending_.clear();
        // The bytes before the archive (a self-extractor's program) come first again; the offsets
        // the new archive records count them, as the old one's did.
        if (!copyBytesBeforeArchive()) {
            const int e = errno;
            discardNew();
            return fail(ZIP_ER_WRITE, e);
        }
        return 0;
    }

    bool copyBytesBeforeArchive() {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return true; // a new archive
        struct stat st {};
        const std::optional<DataSpans> spans =
            ::fstat(fd, &st) == 0 ? DataSpans::read(fd, static_cast<std::uint64_t>(st.st_size))
                                  : std::nullopt;
        const std::uint64_t keep = spans ? spans->firstRecord() : 0;
        bool ok = true;
        for (std::uint64_t at = 0; ok && at < keep;) {
            pending_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(keep - at, kWriteChunk)));
            const ssize_t n = ::pread(fd, pending_.data(), pending_.size(), static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (!ok) {
                if (n == 0) errno = EIO;
                break;
            }
            pending_.resize(static_cast<std::size_t>(n));
            at += static_cast<std::uint64_t>(n);
            written_ += static_cast<std::uint64_t>(n);
            ok = flush();
        }
        const int e = errno;
        ::close(fd);
        errno = e;
        if (!ok) pending_.clear();
        return ok;
    }

    // Libzip writes in small pieces; they go to the file a chunk at a time. Each chunk is sent on
    // to the disk at once, so that the flush before the rename finds little left to write.
    bool flush() {
        if (pending_.empty()) return true;
        if (!sys::writeFully(writeFd_, pending_.data(), pending_.size())) return false;
        (void)::sync_file_range(writeFd_, static_cast<off_t>(flushedAt_), static_cast<off_t>(pending_.size()),
                                SYNC_FILE_RANGE_WRITE);
        flushedAt_ += pending_.size();
        pending_.clear();
        return true;
    }

    zip_int64_t commit() {
        if (!flush()) {
            const int e = errno;
            discardNew();
            return fail(ZIP_ER_WRITE, e);
        }
        struct stat old {};
        if (::stat(path_.c_str(), &old) == 0) (void)::fchmod(writeFd_, old.st_mode & 07777);
        // All of the new archive is on the disk before its name is: after a crash the name would
        // otherwise lead to blocks never written. The chunks sent on while writing leave this
        // little to wait for; fsync rather than fdatasync keeps the old archive's mode with it.
        if (::fsync(writeFd_) != 0 || ::close(writeFd_) != 0) {
            const int e = errno;
            writeFd_ = -1;
            discardNew();
            return fail(ZIP_ER_WRITE, e);
        }
        writeFd_ = -1;
        const int oldFd =
            commit_ == ArchiveCommit::Replace ? ::open(path_.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        if (!moveIntoPlace()) {
            const int e = errno;
            if (oldFd >= 0) ::close(oldFd);
            discardNew();
            return fail(ZIP_ER_RENAME, e);
        }
        newPath_.clear();
        const int folderFd = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd >= 0) {
            (void)::fsync(folderFd);
            ::close(folderFd);
        }
        if (oldFd >= 0) releaseInBackground(oldFd);
        return 0;
    }

    // The replaced archive is freed when its last descriptor closes. For a large archive on a file
    // system that discards freed blocks that waits on the disk for a good part of a second, so it
    // is held open across the rename and closed on another thread, off the save's path.
    static void releaseInBackground(int fd) {
        try {
            std::thread([fd] { ::close(fd); }).detach();
        } catch (const std::system_error&) {
            ::close(fd);
        }
    }

    // The finished file takes the archive's name; a new archive never replaces a file that
    // appeared there meanwhile (where the file system cannot rename without replacing, a hard
    // link does the same).
    bool moveIntoPlace() {
        if (commit_ == ArchiveCommit::Replace) return ::rename(newPath_.c_str(), path_.c_str()) == 0;
        if (::renameat2(AT_FDCWD, newPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS) return false;
        if (::link(newPath_.c_str(), path_.c_str()) != 0) return false;
        (void)::unlink(newPath_.c_str());
        return true;
    }

    void closeRead() {
        if (readFd_ >= 0) ::close(readFd_);
        readFd_ = -1;
    }

    std::string path_;
    WriteFault fault_;
    ArchiveCommit commit_;
    zip_error_t error_;
    int readFd_ = -1;
    zip_uint64_t readAt_ = 0;
    int writeFd_ = -1;
    std::string newPath_;
    std::uint64_t written_ = 0;
    static constexpr std::size_t kWriteChunk = 1 << 20;
    std::string pending_;
    std::uint64_t flushedAt_ = 0; // the file offset where pending_ goes
    static constexpr std::size_t kFirstRead = 64 << 10, kReadAhead = 1 << 20;
    std::string ahead_; // the old archive's bytes from aheadAt_ on
    zip_uint64_t aheadAt_ = 0;
};

} // namespace

namespace {

// The run a leftover name belongs to: ".zip-<pid>-<16 hex digits>:new"; 0 for any other name.
pid_t runOfNewArchive(const char* name) {
    int pid = 0, length = 0;
    char hex[17] = {};
    if (std::sscanf(name, ".zip-%d-%16[0-9a-f]:new%n", &pid, hex, &length) != 2 || name[length] != '\0' ||
        std::strlen(hex) != 16 || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

} // namespace

void discardUnfinishedArchives() {
    for (ArchiveFile* archive : openArchives()) archive->discardNew();
}

int removeStaleNewArchives(const std::string& folderHost) {
    DIR* dir = ::opendir(folderHost.empty() ? "." : folderHost.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const pid_t run = runOfNewArchive(e->d_name);
        if (run == 0 || run == ::getpid()) continue;
        // A run still alive may be writing it (or its number was given to another process).
        if (::kill(run, 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        if (::unlinkat(::dirfd(dir), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

zip_source_t* archiveFileSource(const std::string& hostPath, WriteFault fault, zip_error_t* error,
                                ArchiveCommit commit) {
    auto* file = new ArchiveFile(hostPath, std::move(fault), commit);
    zip_source_t* source = zip_source_function_create(&ArchiveFile::callback, file, error);
    if (!source) delete file;
    return source;
}

} // namespace zipio
