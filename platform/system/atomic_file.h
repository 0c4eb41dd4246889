#pragma once
// Replacing a file safely: the new contents go to a file beside it, are flushed, and only then
// take the old file's place, so a failure never leaves a half-written or empty file behind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace sys {

// What a save does with the file it replaces.
enum class Replacing {
    // The user's own file (settings, lists, playlists, pictures): a link is written through to
    // the file it leads to, as editors do, and the old file's mode and owner stay.
    UsersFile,
    // A new document put in the place of whatever holds the name (decoded or merged output, whose
    // name may come from outside): a link there is replaced, never followed, and the old file's
    // mode stays without its execute bits.
    NewDocument,
};

// The file a save replaces and what it keeps of it.
struct SaveTarget {
    std::string path;               // where the new file goes (a link's target for a user's file)
    std::optional<struct stat> old; // the file there now, when there is one
};

// Where a save of the host path goes. nullopt with errno set when it may not: EACCES for a file
// its user may not write (read-only), ELOOP for links that lead round in a circle. Root may write
// anything, so for root a file without any write permission counts as read-only.
std::optional<SaveTarget> saveTargetOf(const std::string& hostPath, Replacing how);

// Gives the new file on `fd` what the save keeps of the old one: its owner where that can be
// given, and its mode (0644 for a new name).
void keepOwnerAndMode(int fd, const SaveTarget& target, Replacing how);

// Puts a whole file that its writer staged (and closed) beside the host path in that path's
// place as a save does: at the target saveTargetOf gives, with the old file's owner and mode
// (a new name keeps the staged file's). False with errno set; the staged file then stays its
// writer's to remove.
[[nodiscard]] bool renameStagedOver(const std::string& stagedPath, const std::string& hostPath,
                                    Replacing how);

// The hidden name pattern (for mkstemp) of a file staged in the host folder by this process,
// which a later run removes should this one end first.
std::string stagedNamePattern(const std::string& hostFolder);

// The steps of a save, for tests that end a run between them.
enum class SaveStep { Staged, Written, Flushed, Renamed };
void setSaveStepWatch(void (*watch)(SaveStep));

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

    // Creates the file beside the file a save of `finalHostPath` replaces (see Replacing), with
    // its mode, or readable by everyone (0644) for a new name. Named after this process, so a
    // later run removes it should this one end before it is done. False with errno set (EACCES for
    // a read-only file).
    [[nodiscard]] bool open(const std::string& finalHostPath, Replacing how = Replacing::UsersFile);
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

// Writes `bytes` as the new contents of the user's host file (a link written through, its mode
// kept), creating its folder. False with errno set on failure (EACCES for a read-only file), in
// which case the old file is untouched.
[[nodiscard]] bool replaceFileContents(const std::string& hostPath, const std::string& bytes);

// The whole host file; nullopt when it cannot be read or is no regular file (a FIFO, a
// device), which is never opened so that it could hold the program.
std::optional<std::string> readRegularHostFile(const std::string& hostPath);
// The same, "" when it cannot be read.
std::string readHostFile(const std::string& hostPath);

} // namespace sys
