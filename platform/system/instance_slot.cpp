#include "platform/system/instance_slot.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// The key as a file name: anything but letters, digits, '.' and '-' becomes '_' (":0" -> "_0").
std::string fileNameOf(const std::string& key) {
    std::string name;
    for (const char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-';
        name += plain ? c : '_';
    }
    return name;
}

// A folder of this user's alone, as the runtime folder is; anything else takes no lock files.
bool ownFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The user's runtime folder; without one, a folder of the user's own under /tmp (made private,
// and passed over when someone else made it first).
std::string slotFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    const std::string folder = "/tmp/window-slots-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

} // namespace

InstanceSlot::~InstanceSlot() {
    if (fd_ >= 0) ::close(fd_);
}

InstanceSlot::InstanceSlot(InstanceSlot&& other) noexcept : number_(other.number_), fd_(other.fd_) {
    other.fd_ = -1;
    other.number_ = 0;
}

InstanceSlot& InstanceSlot::operator=(InstanceSlot&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        number_ = other.number_;
        fd_ = other.fd_;
        other.fd_ = -1;
        other.number_ = 0;
    }
    return *this;
}

InstanceSlot InstanceSlot::claim(const std::string& hostFolder, const std::string& key) {
    InstanceSlot slot;
    if (!ownFolder(hostFolder)) return slot;
    const std::string stem = hostFolder + "/" + fileNameOf(key) + ".slot";
    for (int n = 0; n < kSlots; ++n) {
        const std::string path = stem + std::to_string(n) + ".lock";
        // Not inherited by the programs this one starts: they would hold the slot after it ends.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            slot.number_ = n;
            slot.fd_ = fd;
            return slot;
        }
        ::close(fd);
    }
    return slot;
}

int displaySlot(const std::string& program) {
    static const InstanceSlot slot = [&program] {
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const std::string display = x && *x               ? std::string(x)
                                    : wayland && *wayland ? std::string(wayland)
                                                          : "";
        if (display.empty()) return InstanceSlot();
        return InstanceSlot::claim(slotFolder(), program + "-" + display);
    }();
    return slot.number();
}

} // namespace sys
