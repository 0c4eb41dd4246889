#pragma once
// A program that ends at once on an end signal (SIGTERM, SIGHUP, SIGINT) leaves nothing of an
// unfinished save behind: every named staged file of the run and its record go first. A staged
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

// Removes every named staged file and working file this run holds, and their records, now: for
// a program that ends by its own orderly way when asked to end (not from a signal handler).
void removeStagedNamesNow();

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
