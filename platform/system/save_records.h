#pragma once
// What a save keeps in the suite's own folder while it works, so that a run ended at any moment
// leaves nothing of its own behind and no file cut short:
// - a record of each staged file while it holds a name beside the file it replaces, so that a
//   later run removes exactly that file (the same name, device and inode), never a user's file
//   that merely looks like one;
// - a kept copy of a file's old contents while the new contents are written into it in place,
//   which a later run writes back should the write have been cut.
// A record is named after its run's process number; a kept copy also stays locked while its run
// lives, so that no one writes it back while the write it guards goes on.
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace sys {

// The suite's own folder for these records (made on demand, private to the user).
std::string savesFolder();

// Names a staged file at `path` (open on `fd`) as this run's until it is released.
class StagedRecord {
public:
    StagedRecord() = default;
    ~StagedRecord() { release(); }
    StagedRecord(const StagedRecord&) = delete;
    StagedRecord& operator=(const StagedRecord&) = delete;
    StagedRecord(StagedRecord&& other) noexcept;
    StagedRecord& operator=(StagedRecord&& other) noexcept;

    // False with errno set when the record cannot be written (the file must not be named then).
    [[nodiscard]] bool make(const std::string& path, int fd);
    // The staged file no longer holds the name (renamed into place or removed).
    void release();
    // The record's own path ("" when none stands).
    const std::string& path() const { return recordPath_; }

private:
    int fd_ = -1;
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
    // caller) with what names it, and the length and sum of the contents that will replace it, so
    // that a later run can tell a finished write from a cut one. Flushed. False with errno set.
    [[nodiscard]] bool make(const std::string& targetPath, int targetFd, std::int64_t newLength,
                            std::uint64_t newSum);
    // Writes the kept contents back into the target (a failed write). False with errno set.
    [[nodiscard]] bool putBack(int targetFd) const;
    // The write is complete: the copy goes.
    void release();
    // The copy could not be put back: it stays for the next run (once this one has ended).
    void leave();

private:
    int fd_ = -1;
    std::string copyPath_;
    std::int64_t headerLength_ = 0;
};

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

} // namespace sys
