#pragma once
// What a save keeps in the suite's own folder while it works, so that a run ended at any moment
// leaves nothing of its own behind and no file cut short:
// - a record of each staged file while it holds a name beside the file it replaces, so that a
//   later run removes exactly that file (the same name, device and inode), never a user's file
//   that merely looks like one;
// - a kept copy of a file's old contents while the new contents are written into it in place,
//   which a later run writes back should the write have been cut.
// Each run holds a lock file there for as long as it lives ("run-<id>.lock"); its records are
// named after it ("staged-<id>-<n>", "kept-<id>-<n>") and are settled by a later run only once that
// lock is free (see run_records.h). A kept copy goes back only over what the cut write can have
// left, told by content; a file found otherwise (changed since, replaced or removed) is left as it
// is, its old contents kept in a plain file beside the records, and the user is told.
#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace sys {

// The suite's own folder for these records (made on demand, private to the user).
std::string savesFolder();
// Makes that folder where it is missing. False with errno set when it cannot be made.
bool makeSavesFolder();

// Names a staged file at `path` (open on `fd`) as this run's until it is released.
class StagedRecord {
public:
    StagedRecord() = default;
    ~StagedRecord() { release(); }
    StagedRecord(const StagedRecord&) = delete;
    StagedRecord& operator=(const StagedRecord&) = delete;
    StagedRecord(StagedRecord&& other) noexcept;
    StagedRecord& operator=(StagedRecord&& other) noexcept;

    // False with errno set when the record cannot be written.
    [[nodiscard]] bool make(const std::string& path, int fd);
    // The staged file no longer holds the name (renamed into place or removed).
    void release();
    // The record's own path ("" when none stands).
    const std::string& path() const { return recordPath_; }

private:
    std::string recordPath_;
};

// The old contents of a file being written in place, kept until the write is complete.
class KeptCopy {
public:
    KeptCopy() = default;
    ~KeptCopy() { release(); }
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    // Copies the whole of `target` (open for reading and writing on `targetFd`, locked by the
    // caller) with what names it, and what is known of the contents on `contentsFd` that will
    // replace it (their length and the sums of their pieces), so that a later run can tell every
    // state the write can leave from any other. Flushed. False with errno set; the failure's
    // text is then saveFailureText's.
    [[nodiscard]] bool make(const std::string& targetPath, int targetFd, int contentsFd);
    // Writes the kept contents back into the target (a failed write). False with errno set.
    [[nodiscard]] bool putBack(int targetFd) const;
    // The write is complete: the copy goes.
    void release();
    // The copy could not be put back: it stays for the next run (once this one has ended), unless
    // a later save of this run writes the file whole first.
    void leave();

private:
    int fd_ = -1;
    std::string copyPath_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

// The length of the first part a write in place overwrites before the rest (it is written in two,
// the part past the old end first): a kept copy knows the states that leaves.
inline std::int64_t halfWayOf(std::int64_t oldLength, std::int64_t newLength) {
    return std::min(oldLength, newLength) / 2;
}

// The file of that device and inode was written whole by this run: what this run kept of it and
// could not put back after an earlier failed write goes.
void forgetLeftCopies(dev_t dev, ino_t ino);

// A sum of bytes that tells one content from another (FNV-1a, 64 bits).
std::uint64_t contentSum(std::uint64_t sum, const void* data, std::size_t size);
inline constexpr std::uint64_t kContentSumStart = 1469598103934665603ull;
// The sum and length of what `fd` holds; false with errno set when it cannot be read.
bool sumOfFile(int fd, std::uint64_t& sum, std::int64_t& length);

// Removes the staged files that ended runs recorded, and writes back the kept copies of writes
// that ended runs cut. `lockedFd`, when set, is a target this run has open and locked already
// (its own lock would otherwise stop it). Done by every start before a save or a read, and by
// each write in place before it begins.
void clearUpEndedSaves(int lockedFd = -1);
// The same, once per process and records folder.
void clearUpEndedSavesOnce();

// Calls `show` (on any thread) with a text for the user about each file whose kept copy was not
// put back because the file had changed since: for those found already, and for each found later.
void showFilesLeftAlone(std::function<void(const std::string& text)> show);

// Why the last save on this thread failed, for a message: the text of `error`, or, where the save
// needed a kept copy whose folder could not be made, that and where to point XDG_DATA_HOME.
std::string saveFailureText(int error);
// A new save begins: the last one's failure is no longer told.
void forgetSaveFailureText();

// For the end of the process (safe in a signal handler): the run's lock file goes when no record
// of the run stays but the `goingNow` that the caller is removing.
void dropRunLockIfIdle(int goingNow) noexcept;

} // namespace sys
