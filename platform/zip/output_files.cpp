/*
 * Makes folders below a destination and writes files into them, working from open folder
 * descriptors instead of full paths. DestinationTree turns folder names into a descriptor; a
 * PendingFile is created in that folder, filled by write and given its final name by commit. The
 * file keeps using the folder's descriptor without owning it, so the tree must not be asked for
 * another folder until the file is committed or gone. Pending files also stand in one shared set,
 * through which discardAll reaches them.
 */
#include "platform/zip/output_files.h"

#include "platform/system/fd_write.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace zipio {

namespace {

// Extracted files never get an executable bit, whatever the archive says.
constexpr mode_t fileMode = 0666, folderMode = 0777;

// Opens one folder below parentFd and makes it only when nothing has that name. O_NOFOLLOW refuses
// a link.
int enterFolder(int parentFd, const std::string& name) {
    int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd;
    // EEXIST means someone else made the name in the meantime; the second openat then decides
    // whether it is a real folder.
    if (::mkdirat(parentFd, name.c_str(), folderMode) != 0 && errno != EEXIST) return -1;
    return ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The files being written now, so that an end in the middle leaves none of them.
std::set<PendingFile*>& pendingFiles() {
    static std::set<PendingFile*> files;
    return files;
}

} // namespace

DestinationTree::~DestinationTree() {
    if (lastFd_ >= 0) ::close(lastFd_);
}

int DestinationTree::folder(const std::vector<std::string>& components, std::size_t depth) {
    if (depth == 0) return rootFd_;
    // Only the very same folder is reused: after a/b, a request for a/b/c walks from the root
    // again.
    if (lastFd_ >= 0 && lastPath_.size() == depth &&
        std::equal(lastPath_.begin(), lastPath_.end(), components.begin()))
        return lastFd_;
    if (lastFd_ >= 0) ::close(lastFd_);
    // Forgotten before the walk, so that a failure on the way leaves no closed descriptor to be
    // reused.
    lastFd_ = -1;
    lastPath_.clear();

    int fd = rootFd_;
    for (std::size_t i = 0; i < depth; ++i) {
        const int next = enterFolder(fd, components[i]);
        // Each folder on the way is closed once the next is open, but the root belongs to the
        // caller.
        if (fd != rootFd_) ::close(fd);
        if (next < 0) return -1;
        fd = next;
    }
    lastFd_ = fd;
    lastPath_.assign(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(depth));
    return fd;
}

PendingFile::PendingFile(int folderFd, std::uint64_t uniqueSeed) : folderFd_(folderFd) {
    // Only a name already taken leads to another try. The step added per attempt is odd, so the
    // names tried never repeat within the 100.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        char name[64];
        // The ":" keeps it apart from every extracted name, in which ":" becomes "_".
        std::snprintf(name, sizeof name, ".unzip-%d-%llx:part", static_cast<int>(::getpid()),
                      static_cast<unsigned long long>(uniqueSeed + static_cast<std::uint64_t>(attempt) *
                                                                       0x9E3779B97F4A7C15ull));
        fd_ = ::openat(folderFd_, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileMode);
        if (fd_ >= 0)
            tempName_ = name;
        else if (errno != EEXIST)
            break;
    }
    // Entered even when no file could be opened; discard then finds nothing to do.
    pendingFiles().insert(this);
}

PendingFile::~PendingFile() {
    discard();
    pendingFiles().erase(this);
}

void PendingFile::discardAll() {
    // discard leaves the set itself alone, so the loop stays valid; the destructors take the
    // entries out later.
    for (PendingFile* file : pendingFiles()) file->discard();
}

void PendingFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    if (!tempName_.empty()) ::unlinkat(folderFd_, tempName_.c_str(), 0);
    // Resetting both makes a second discard, from the destructor or discardAll, do nothing.
    fd_ = -1;
    tempName_.clear();
}

bool PendingFile::write(const char* data, std::size_t size) { return sys::writeFully(fd_, data, size); }

bool PendingFile::commit(const std::string& finalName, std::time_t modified) {
    if (fd_ < 0) return false;
    // The access time is left as it is. The time is set before the rename, so the file never
    // appears under its final name without it.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {modified, 0}};
    ::futimens(fd_, times);
    struct stat st {};
    bool ok = true;
    // An existing file is replaced only by a new one that is safely on disk; a folder stays.
    if (::fstatat(folderFd_, finalName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) errno = EISDIR;
        ok = !S_ISDIR(st.st_mode) && ::fsync(fd_) == 0;
    }
    // close stands first so that it runs even after a failure; it can itself report a write that
    // failed late.
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && ::renameat(folderFd_, tempName_.c_str(), folderFd_, finalName.c_str()) == 0;
    // With the temporary name cleared, the destructor has nothing left to remove.
    if (ok)
        tempName_.clear();
    else
        discard();
    return ok;
}

} // namespace zipio
