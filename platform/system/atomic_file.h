#pragma once
// Saving a file: the new contents change and nothing else about the file does. Where a new file
// can take the old one's place with all the old one had (its owner, group, mode, access list and
// other attributes, and no second name), the new contents are written beside it, flushed, and only
// then renamed over it, so a reader never meets a half-written file. Otherwise they are written
// into the old file itself, after its old contents were kept safe in the suite's own folder, from
// where a later run puts them back should the write be cut. Only regular files are saved; the
// null device takes a save and throws it away.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace sys {

// What a save does with the file it replaces.
enum class Replacing {
    // The user's own file (settings, lists, playlists, pictures): a link is written through to
    // the file it leads to, as editors do, and everything of the old file but its contents stays.
    UsersFile,
    // A new document put in the place of whatever holds the name (decoded or merged output, whose
    // name may come from outside): a link there is replaced, never followed, and the old file's
    // mode stays without its execute bits.
    NewDocument,
};

// The file a save replaces and what it keeps of it.
struct SaveTarget {
    std::string path;               // where the new file goes (a link's target for a user's file)
    std::optional<struct stat> old; // the regular file there now, when there is one
    bool sink = false;              // the null device: the save is thrown away
};

// Where a save of the host path goes. nullopt with errno set when it may not: EACCES for a file
// its user may not write (read-only), EROFS for one on a read-only mount, ELOOP for links that lead round in a circle, ENOENT for a
// link that leads nowhere, EISDIR for a folder, EOPNOTSUPP for anything else that is no regular
// file (a FIFO, a socket, a device but the null device). Root may write anything, so for root a
// file without any write permission counts as read-only.
std::optional<SaveTarget> saveTargetOf(const std::string& hostPath, Replacing how);

// What renameStagedOver does where the staged file cannot take all the old file had: write its
// contents into the old file, or (for a file its writer goes on writing, a recording) rename it
// over the old one all the same, with as much of the old file as it could take.
enum class IfNotAlike { WriteInPlace, ReplaceAnyway };

// Puts a whole file that its writer staged (and closed) beside the host path in that path's
// place as a save does: at the target saveTargetOf gives, keeping what the old file had (a new
// name keeps the staged file's mode). False with errno set; the staged file then stays its
// writer's to remove.
[[nodiscard]] bool renameStagedOver(const std::string& stagedPath, const std::string& hostPath, Replacing how,
                                    IfNotAlike ifNot = IfNotAlike::WriteInPlace);

// Creates a file to be staged in the host folder (for renameStagedOver), under a hidden name that
// the suite's own records tie to this file, so that a later run removes it should this one end
// first, and no other file of that name. Where the folder may not be written, the file is made in
// the suite's own folder (see savesFolder), from where it can only go into an old file in place.
// -1 with errno set.
int createStagedFile(const std::string& hostFolder, std::string& stagedPath);
// A file of this run's own to work with (a copy being made to be renamed into place, a decoder's
// reworked copy of its input), named `stem` + "-" + a part of its own + `extension` in the host
// folder and never anywhere else, and tied to the records as a staged file is: an end signal
// removes it, and a later run removes it should this one be killed (where no record can be
// written, only this run can). -1 with errno set.
int createWorkingFile(const std::string& hostFolder, const std::string& stem, const std::string& extension,
                      std::string& path);
// Removes such a file (either kind) that is not to be put in place, or lets go of one that took
// its final name by a rename.
void removeStagedFile(const std::string& stagedPath);

// The steps of a save, for tests that end a run between them: staged, written, flushed and put in
// place by a rename; or kept (the old contents copied aside), half overwritten and done in place.
enum class SaveStep { Staged, Written, Flushed, Renamed, Kept, Overwriting };
void setSaveStepWatch(void (*watch)(SaveStep));

// When a staged file is flushed to the disk before it takes its final name: always, or only
// where it replaces an old file (a brand-new name has nothing to lose if the system stops).
enum class Flush { Always, WhenReplacing };

// A save's new contents, written first to a file of no name in the folder of the final name (or,
// where that folder may not be written, in the suite's own folder) and put in place as a save
// does only when whole (see the top), so a failed or abandoned write leaves the old file (or
// nothing) in place. Gone again when it is dropped, destroyed uncommitted, or its commit fails.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile() { drop(); }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;

    // Creates the file for a save of `finalHostPath` (see Replacing); a new name will be readable
    // by everyone (0644). False with errno set (see saveTargetOf).
    [[nodiscard]] bool open(const std::string& finalHostPath, Replacing how = Replacing::UsersFile);
    // False with errno set.
    [[nodiscard]] bool write(std::string_view bytes);
    // Appends up to `length` bytes of `inFd` from `offset` on. The number copied (fewer when the
    // input ends first), -1 with errno set.
    [[nodiscard]] std::int64_t copyFrom(int inFd, std::int64_t offset, std::int64_t length);
    // Flushes as asked and puts the contents in place. False with errno set; the old file then
    // holds its old contents and the staged file is gone.
    [[nodiscard]] bool commit(Flush flush);
    // Closes and removes the staged file unless it was committed.
    void drop();
    // The open file, for writers that take a descriptor (-1 when not open).
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::string hostPath_, stagedPath_; // stagedPath_: a named staged file (no unnamed ones here)
    Replacing how_ = Replacing::UsersFile;
    bool sink_ = false, besideTarget_ = false;
};

// Writes `bytes` as the new contents of the user's host file (a link written through, all but its
// contents kept), creating its folder. False with errno set on failure (see saveTargetOf), in
// which case the old file holds its old contents.
[[nodiscard]] bool replaceFileContents(const std::string& hostPath, const std::string& bytes);

// The whole host file; nullopt when it cannot be read or is no regular file (a FIFO, a
// device), which is never opened so that it could hold the program.
std::optional<std::string> readRegularHostFile(const std::string& hostPath);
// The same, "" when it cannot be read.
std::string readHostFile(const std::string& hostPath);

} // namespace sys
