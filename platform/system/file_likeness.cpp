#include "platform/system/file_likeness.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sys {
namespace {

using Attributes = std::map<std::string, std::string>;

// Reads a list of names or a value whose length the first call asks for; it may grow meanwhile.
template <typename Call>
std::optional<std::string> sized(const Call& call) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t wanted = call(nullptr, 0);
        if (wanted < 0) return std::nullopt;
        std::string bytes(std::size_t(wanted), '\0');
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(std::size_t(got));
            return bytes;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Attributes> attributesOf(const std::string& path, int fd) {
    const auto names = sized([&](char* to, std::size_t size) {
        return fd >= 0 ? ::flistxattr(fd, to, size) : ::llistxattr(path.c_str(), to, size);
    });
    if (!names) return errno == ENOTSUP ? std::optional<Attributes>(Attributes{}) : std::nullopt;
    Attributes all;
    for (std::size_t at = 0; at < names->size();) {
        const std::string name = names->c_str() + at;
        at += name.size() + 1;
        const auto value = sized([&](char* to, std::size_t size) {
            return fd >= 0 ? ::fgetxattr(fd, name.c_str(), to, size)
                           : ::lgetxattr(path.c_str(), name.c_str(), to, size);
        });
        if (!value) {
            if (errno == ENODATA) continue; // gone meanwhile
            return std::nullopt;
        }
        all.emplace(name, *value);
    }
    return all;
}

bool copyAttributes(const std::string& oldPath, int newFd) {
    const auto old = attributesOf(oldPath, -1);
    const auto now = attributesOf({}, newFd);
    if (!old || !now) return false;
    // What the new file got from its folder (an inherited access list) but the old one lacks goes.
    for (const auto& [name, value] : *now)
        if (!old->count(name) && ::fremovexattr(newFd, name.c_str()) != 0) return false;
    for (const auto& [name, value] : *old) {
        const auto there = now->find(name);
        if (there != now->end() && there->second == value) continue;
        if (::fsetxattr(newFd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    const auto after = attributesOf({}, newFd);
    return after && *after == *old;
}

// The flags a user may set (no compression or encryption state): both files' must agree.
constexpr int kUserFlags = FS_FL_USER_MODIFIABLE;

bool copyFlags(const std::string& oldPath, int newFd) {
    const int oldFd = ::open(oldPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (oldFd < 0) return false;
    int oldFlags = 0;
    const bool known = ::ioctl(oldFd, FS_IOC_GETFLAGS, &oldFlags) == 0;
    ::close(oldFd);
    if (!known) return true; // a file system without flags
    // Such a file cannot be replaced, and its new copy could not be written: the save writes in place.
    if (oldFlags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) return false;
    int newFlags = 0;
    if (::ioctl(newFd, FS_IOC_GETFLAGS, &newFlags) != 0) return false;
    if ((newFlags & kUserFlags) == (oldFlags & kUserFlags)) return true;
    int wanted = (newFlags & ~kUserFlags) | (oldFlags & kUserFlags);
    return ::ioctl(newFd, FS_IOC_SETFLAGS, &wanted) == 0 && ::ioctl(newFd, FS_IOC_GETFLAGS, &newFlags) == 0 &&
           (newFlags & kUserFlags) == (oldFlags & kUserFlags);
}

} // namespace

bool makeAlike(const std::string& oldPath, const struct stat& old, int newFd, mode_t mode) {
    struct stat now {};
    if (::fstat(newFd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(newFd, old.st_uid, old.st_gid) != 0)
        return false;
    // The mode goes after the owner (a change of owner clears set-id bits) and before the access
    // list, whose mask the mode's group bits then follow as they do on the old file.
    if (::fchmod(newFd, mode) != 0) return false;
    if (!copyAttributes(oldPath, newFd) || !copyFlags(oldPath, newFd)) return false;
    return ::fstat(newFd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == mode;
}

} // namespace sys
