#include "hub/fileops/engine_files.h"

#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/host_copy.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/name_case.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace hub {

namespace {

bool isLink(const std::string& host) {
    struct stat st {};
    return !host.empty() && ::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string folderOf(const std::string& host) {
    const std::size_t cut = host.rfind('/');
    return cut == std::string::npos ? "." : cut == 0 ? "/" : host.substr(0, cut);
}

// Makes a link to what `source` (a link) points to at `destination`; over an existing entry
// only when replacing, through a new link beside it renamed over it.
bool copyLink(const std::string& source, const std::string& destination, bool replacing) {
    std::vector<char> target(4096);
    const ssize_t n = ::readlink(source.c_str(), target.data(), target.size() - 1);
    if (n < 0) return rt::failFromErrno(errno, rt::ErrFileNotFound);
    target[std::size_t(n)] = '\0';
    if (!replacing) {
        if (::symlink(target.data(), destination.c_str()) == 0) return true;
        return errno == EEXIST ? rt::fail(rt::ErrFileExists) : rt::failFromErrno(errno, rt::ErrPathNotFound);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string beside = folderOf(destination) + "/.link-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(std::rand());
        if (::symlink(target.data(), beside.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return rt::failFromErrno(errno, rt::ErrPathNotFound);
        }
        if (::rename(beside.c_str(), destination.c_str()) == 0) return true;
        const int e = errno;
        ::unlink(beside.c_str());
        return rt::failFromErrno(e, rt::ErrPathNotFound);
    }
    return rt::fail(rt::ErrPathFileAccess);
}

bool moveFile(const std::string& from, const std::string& to, bool replacing, const rt::BlockPulse& pulse) {
    if (replacing ? rt::nameReplacingHost(from, to, pulse) : rt::nameHost(from, to, to, pulse)) return true;
    // A link cannot be renamed to another file system: it is made anew there, then let go.
    if (rt::err().number != rt::ErrRenameAcrossDrives || !isLink(from)) return false;
    if (!copyLink(from, to, replacing)) return false;
    return ::unlink(from.c_str()) == 0 || rt::failFromErrno(errno, rt::ErrPathFileAccess);
}

bool copyFile(const std::string& from, const std::string& to, bool replacing, const rt::BlockPulse& pulse) {
    // A file with no destination yet is written under its own name, no hidden copy renamed in;
    // a link, an odd source or a destination that turned up meanwhile take the general path.
    if (!replacing) {
        switch (rt::copyToNewFile(from, to, rt::Flush::No, pulse)) {
        case rt::NewFileCopy::Copied: return true;
        case rt::NewFileCopy::Failed: return false;
        case rt::NewFileCopy::NotTried: break;
        }
    }
    if (isLink(from)) return copyLink(from, to, replacing);
    // A name taken since the destination was looked at is not replaced unasked.
    struct stat st {};
    if (!replacing && ::lstat(to.c_str(), &st) == 0) return rt::fail(rt::ErrFileExists);
    // A new file need not reach the disk before the next one is copied; a replaced one must.
    return rt::fileCopyHost(from, to, replacing ? rt::Flush::Yes : rt::Flush::No, pulse);
}

std::string hostChild(const std::string& folder, const std::string& hostName) {
    return folder == "/" ? folder + hostName : folder + "/" + hostName;
}

bool writable(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

} // namespace

void FolderPair::set(const std::string& sourceFolder, const std::string& destinationFolder) {
    if (sourceFolder != sourceWindows_) {
        sourceWindows_ = sourceFolder;
        sourceHost_ = sys::toHostPath(sourceFolder);
    }
    if (destinationFolder == destinationWindows_) return;
    destinationWindows_ = destinationFolder;
    destinationHost_ = sys::toHostPath(destinationFolder);
    destinationNames_.clear();
    destinationTellsCase_ = destinationHost_.empty() || folderTellsCase(destinationHost_);
    if (DIR* d = destinationHost_.empty() ? nullptr : ::opendir(destinationHost_.c_str())) {
        while (const dirent* e = ::readdir(d)) destinationNames_.emplace(key(e->d_name), e->d_name);
        ::closedir(d);
    }
}

std::string FolderPair::key(const std::string& hostName) const {
    return destinationTellsCase_ ? hostName : sys::foldCase(hostName);
}

std::string FolderPair::source(const std::string& name) const {
    return sourceHost_.empty() ? std::string() : hostChild(sourceHost_, sys::hostNameOfText(name));
}

std::string FolderPair::destination(const std::string& name) const {
    if (destinationHost_.empty()) return {};
    const std::string host = sys::hostNameOfText(name);
    const auto found = destinationNames_.find(key(host));
    return hostChild(destinationHost_, found == destinationNames_.end() ? host : found->second);
}

bool FolderPair::holds(const std::string& name) const {
    return destinationNames_.count(key(sys::hostNameOfText(name))) != 0;
}

void FolderPair::added(const std::string& name) {
    const std::string host = sys::hostNameOfText(name);
    destinationNames_.emplace(key(host), host);
}

bool folderTellsCase(const std::string& hostFolder) {
    struct statfs fs {};
    if (::statfs(hostFolder.c_str(), &fs) == 0) {
        switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x4d44:     // FAT
        case 0x2011BAB0: // exFAT
        case 0x5346544e: // NTFS
        case 0xFF534D42: // SMB
        case 0xFE534D42: // SMB2
        case 0x517B:     // SMB (old)
            return false;
        default: break;
        }
    }
    // A folder of a case-folding file system (ext4, f2fs) carries the folding mark.
    const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    int flags = 0; // the call fills an int, whatever its name says
    const bool folds = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL) != 0;
    ::close(fd);
    return !folds;
}

DestinationState destinationState(const std::string& source, const std::string& destination) {
    struct stat target {};
    if (destination.empty() || ::lstat(destination.c_str(), &target) != 0) return DestinationState::Missing;
    struct stat from {};
    if (!source.empty() && ::lstat(source.c_str(), &from) == 0 && from.st_dev == target.st_dev &&
        from.st_ino == target.st_ino)
        return DestinationState::SameFile;
    if (S_ISDIR(target.st_mode)) return DestinationState::Folder;
    if (S_ISREG(target.st_mode) && target.st_size == 0) return DestinationState::Empty;
    return DestinationState::Filled;
}

FailedSide failedSide(const std::string& source, const std::string& destination) {
    const rt::ErrRecord failure = rt::err();
    struct stat st {};
    if (failure.description == rt::kSourceChangedText) return FailedSide::Source;
    if (source.empty() || ::lstat(source.c_str(), &st) != 0) {
        // Gone, or in a folder that may not be looked into: the file is there but cannot be read.
        if (source.empty() || errno == ENOENT || errno == ENOTDIR)
            rt::err().raise(rt::ErrFileNotFound);
        else if (errno == ENAMETOOLONG)
            rt::err().raise(rt::ErrBadFileNumber, kPathTooLongText);
        else
            rt::err().raise(rt::ErrPermissionDenied, kFileUnreadableText);
        return FailedSide::Source;
    }
    // Whether this process may read it, by its effective rights (not the real user's).
    if (S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, source.c_str(), R_OK, AT_EACCESS) != 0) {
        rt::err().raise(rt::ErrPermissionDenied, kFileUnreadableText);
        return FailedSide::Source;
    }
    const std::string folder = folderOf(destination);
    if (failure.number == rt::ErrDiskFull) return FailedSide::Destination;
    if (destination.size() >= PATH_MAX)
        rt::err().raise(rt::ErrBadFileNumber, kPathTooLongText);
    else if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        rt::err().raise(rt::ErrPathNotFound);
    else if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0)
        rt::err().raise(rt::ErrPermissionDenied);
    return FailedSide::Destination;
}

bool putFile(FileWork work, const std::string& source, const std::string& destination, bool replacing,
             const rt::BlockPulse& pulse) {
    if (source.empty() || destination.empty()) return rt::fail(rt::ErrPathNotFound);
    // A read-only file to be replaced loses its mark first (never through a link).
    struct stat old {};
    const bool readOnly =
        replacing && ::lstat(destination.c_str(), &old) == 0 && S_ISREG(old.st_mode) && !writable(old);
    if (readOnly && ::chmod(destination.c_str(), (old.st_mode & 07777) | S_IWUSR) != 0)
        return rt::failFromErrno(errno, rt::ErrPathFileAccess);
    const bool done = work == FileWork::Move ? moveFile(source, destination, replacing, pulse)
                                             : copyFile(source, destination, replacing, pulse);
    // A copy changes only the file's contents, so the mark comes back; so it does on a failure.
    if (readOnly && (!done || work == FileWork::Copy)) {
        const rt::ErrRecord failure = rt::err();
        (void)::chmod(destination.c_str(), old.st_mode & 07777);
        rt::err() = failure;
    }
    return done;
}

bool isLinkPath(const std::string& path) { return isLink(sys::toHostPath(path)); }

FileFacts factsOf(const std::string& path) {
    FileFacts facts{rt::fileLen(path), rt::fileDateTime(path)};
    const std::string host = sys::toHostPath(path);
    struct stat st {};
    if (host.empty()) return facts;
    if (::stat(host.c_str(), &st) != 0) {
        if (::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            facts.notAFile = "link that leads nowhere";
        return facts;
    }
    switch (st.st_mode & S_IFMT) {
    case S_IFIFO: facts.notAFile = "pipe"; break;
    case S_IFSOCK: facts.notAFile = "socket"; break;
    case S_IFCHR:
    case S_IFBLK: facts.notAFile = "device"; break;
    default: break;
    }
    return facts;
}

} // namespace hub
