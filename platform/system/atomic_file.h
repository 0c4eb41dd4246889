#pragma once
// Replacing a file safely: the new contents go to a file beside it, are flushed, and only then
// take the old file's place, so a failure never leaves a half-written or empty file behind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// When a staged file is flushed to the disk before it takes its final name: always, or only
// where it replaces an old file (a brand-new name has nothing to lose if the system stops).
enum class Flush { Always, WhenReplacing };

// A new file written under a unique hidden name in the folder of its final name and renamed
// over that name only when it is whole, so a reader of the old file is never cut short and a
// failed or abandoned write leaves the old file (or nothing) in place. Removed again when it is
// dropped, destroyed uncommitted, or its commit fails.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile() { drop(); }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;

    // Creates the file, readable by everyone (0644), beside the host path `finalHostPath`. False
    // with errno set.
    [[nodiscard]] bool open(const std::string& finalHostPath);
    // False with errno set.
    [[nodiscard]] bool write(std::string_view bytes);
    // Appends up to `length` bytes of `inFd` from `offset` on. The number copied (fewer when the
    // input ends first), -1 with errno set.
    [[nodiscard]] std::int64_t copyFrom(int inFd, std::int64_t offset, std::int64_t length);
    // Flushes as asked, closes and renames over the final name. False with errno set; the
    // staged file is removed then.
    [[nodiscard]] bool commit(Flush flush);
    // Closes and removes the staged file unless it was committed.
    void drop();
    // The open file, for writers that take a descriptor (-1 when not open).
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::string stagedPath_, finalPath_;
};

// Writes `bytes` as the new contents of the host file, creating its folder. False on failure,
// in which case the old file is untouched.
[[nodiscard]] bool replaceFileContents(const std::string& hostPath, const std::string& bytes);

// The whole host file; nullopt when it cannot be read or is no regular file (a FIFO, a
// device), which is never opened so that it could hold the program.
std::optional<std::string> readRegularHostFile(const std::string& hostPath);
// The same, "" when it cannot be read.
std::string readHostFile(const std::string& hostPath);

} // namespace sys
