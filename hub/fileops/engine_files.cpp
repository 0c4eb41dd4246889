#include "hub/fileops/engine_files.h"

#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/drives.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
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

bool moveFile(const std::string& source, const std::string& destination, bool replacing) {
    if (replacing ? rt::nameReplacing(source, destination) : rt::name(source, destination)) return true;
    const std::string from = sys::toHostPath(source);
    // A link cannot be renamed to another file system: it is made anew there, then let go.
    if (rt::err().number != rt::ErrRenameAcrossDrives || !isLink(from)) return false;
    if (!copyLink(from, sys::toHostPath(destination), replacing)) return false;
    return ::unlink(from.c_str()) == 0 || rt::failFromErrno(errno, rt::ErrPathFileAccess);
}

bool copyFile(const std::string& source, const std::string& destination, bool replacing) {
    const std::string from = sys::toHostPath(source);
    if (isLink(from)) return copyLink(from, sys::toHostPath(destination), replacing);
    // A new file need not reach the disk before the next one is copied; a replaced one must.
    return rt::fileCopy(source, destination, replacing ? rt::Flush::Yes : rt::Flush::No);
}

} // namespace

DestinationState destinationState(const std::string& source, const std::string& destination) {
    const std::string to = sys::toHostPath(destination);
    struct stat target {};
    if (to.empty() || ::lstat(to.c_str(), &target) != 0) return DestinationState::Missing;
    struct stat from {};
    const std::string fromHost = sys::toHostPath(source);
    if (!fromHost.empty() && ::lstat(fromHost.c_str(), &from) == 0 && from.st_dev == target.st_dev &&
        from.st_ino == target.st_ino)
        return DestinationState::SameFile;
    if (S_ISREG(target.st_mode) && target.st_size == 0) return DestinationState::Empty;
    return DestinationState::Filled;
}

bool putFile(FileWork work, const std::string& source, const std::string& destination, bool replacing) {
    std::optional<int> attributes;
    if (replacing) {
        attributes = rt::getAttr(destination);
        if (attributes && (*attributes & rt::AttrReadOnly) && !rt::setAttr(destination, rt::AttrNormal))
            return false;
    }
    const bool done = work == FileWork::Move ? moveFile(source, destination, replacing)
                                             : copyFile(source, destination, replacing);
    if (!done && attributes && (*attributes & rt::AttrReadOnly)) {
        const rt::ErrRecord failure = rt::err();
        (void)rt::setAttr(destination, rt::AttrReadOnly); // the old file stays as it was
        rt::err() = failure;
    }
    return done;
}

bool isLinkPath(const std::string& path) { return isLink(sys::toHostPath(path)); }

FileFacts factsOf(const std::string& path) { return {rt::fileLen(path), rt::fileDateTime(path)}; }

} // namespace hub
