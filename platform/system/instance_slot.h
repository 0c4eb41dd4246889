#pragma once
// Which running copy of a program this is on its display: the first free slot of a small set,
// each slot a lock file that the process holds while it runs and the kernel lets go when it ends
// (also when it is killed). A slot is tried and passed over at once, never waited for, so no
// other process holding a lock can hold up a program's start.
#include <string>

namespace sys {

class InstanceSlot {
public:
    // The number of slots tried; the copies after that share slot 0.
    static constexpr int kSlots = 16;

    InstanceSlot() = default;
    ~InstanceSlot();
    InstanceSlot(InstanceSlot&& other) noexcept;
    InstanceSlot& operator=(InstanceSlot&& other) noexcept;
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    // Claims the lowest free slot of `key` (a program and a display) among the lock files of
    // `hostFolder`, a folder of this user's. Slot 0, holding nothing, when the folder cannot take
    // lock files or every slot is taken.
    static InstanceSlot claim(const std::string& hostFolder, const std::string& key);

    // 0 for the first copy, 1 for the second ...
    int number() const { return number_; }

private:
    int number_ = 0;
    int fd_ = -1;
};

// The slot of this process for `program` on the display it shows on (claimed on the first call
// and held until the process ends), in the user's runtime folder (or a private folder of the
// user's under /tmp). Always 0 without a display to share (no DISPLAY or WAYLAND_DISPLAY).
int displaySlot(const std::string& program);

} // namespace sys
