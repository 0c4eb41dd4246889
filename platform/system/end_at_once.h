#pragma once
// A program that ends at once on an end signal (SIGTERM, SIGHUP, SIGINT), or through exit(), leaves
// nothing of an unfinished save behind: every named staged file of the run and its record go first. A staged
// file being named, put in place or given up at that moment, or a file being written in place,
// is dealt with whole before the end, so a save either completes, its record gone, or leaves
// nothing and the old file as it was.
#include <string>
#include <sys/types.h>

namespace sys {

// Removes every named staged file this run holds and its record, then ends the process with
// `status` (as _exit). Safe in a signal handler. While a thread is inside an EndHeldBack the end
// waits for it: this returns, and the thread ends the process as soon as it is through.
void endAtOnce(int status) noexcept;

// Removes every named staged file this process holds and its record (never one without the
// other), and the run's lock in the records folder where nothing else of the run stays. Safe in a
// signal handler; for a process about to end only (done by itself at exit() and by endAtOnce).
void removeStagedNamesNow() noexcept;

// For the saves: a span of work that an end must not cut (naming a staged file and writing its
// record, renaming it into place, giving it up, writing a file in place). A thread that opens one
// while the process ends waits for the end; one opened inside another goes on.
class EndHeldBack {
public:
    EndHeldBack();
    ~EndHeldBack();
    EndHeldBack(const EndHeldBack&) = delete;
    EndHeldBack& operator=(const EndHeldBack&) = delete;
};

// Inside an EndHeldBack: the named staged file `staged` (device and inode as it was made) and
// its record now stand, or (forget) no longer do.
void noteStagedName(const std::string& staged, dev_t dev, ino_t ino, const std::string& record);
void forgetStagedName(const std::string& staged);

} // namespace sys
