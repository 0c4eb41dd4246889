#pragma once
// A program that ends at once on an end signal (SIGTERM, SIGHUP, SIGINT) leaves nothing of an
// unfinished save behind: every named staged file of the run and its record go first. A staged
// file being named, put in place or given up at that moment is dealt with whole before the end,
// so a save either completes, its record gone, or leaves nothing and the old file as it was.
#include <string>
#include <sys/types.h>

namespace sys {

// Removes every named staged file this run holds and its record, then ends the process with
// `status` (as _exit). Safe in a signal handler. While a thread is between two of those steps the
// end waits for it: this returns, and the thread ends the process as soon as it is through.
void endAtOnce(int status) noexcept;

// For the saves: a span of work on a staged file's name or record that an end must not cut. A
// thread that opens one while the process ends waits for the end.
class StagedNameWork {
public:
    StagedNameWork();
    ~StagedNameWork();
    StagedNameWork(const StagedNameWork&) = delete;
    StagedNameWork& operator=(const StagedNameWork&) = delete;
};

// Inside a StagedNameWork: the named staged file `staged` (device and inode as it was made) and
// its record now stand, or (forget) no longer do.
void noteStagedName(const std::string& staged, dev_t dev, ino_t ino, const std::string& record);
void forgetStagedName(const std::string& staged);

} // namespace sys
