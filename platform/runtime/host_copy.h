#pragma once
// Safe copies and renames on host paths, shared by FileCopy and by Name across file systems.
#include <functional>
#include <string>

namespace rt {

// Whether a copy is flushed to the disk before it is renamed into place: where an old file is
// replaced or a source is about to be deleted; a brand-new file may leave it to the system.
enum class Flush { Yes, No };

// Called between the blocks of a long copy (every few megabytes), so that a window copying one
// large file can still let its messages through. Empty: nothing is called.
using BlockPulse = std::function<void()>;

// Why a copy failed whose source grew or shrank while it was read (Err number: Device I/O error).
inline constexpr const char* kSourceChangedText = "The file changed its length while it was copied";

// Copies the host file `source` into a new file with a unique hidden name in `folder`: bytes,
// permission bits and modification time, flushed to disk (unless told not to) and its length
// checked against the source. On success `copyPath` names the copy, which stays this run's own
// (an end signal removes it, so does a later run after a kill) until its caller lets go of it by
// sys::removeStagedFile, after renaming it into place or to remove it; on failure nothing is left
// behind and the Err record says why.
bool copyBeside(const std::string& source, const std::string& folder, std::string& copyPath,
                Flush flush = Flush::Yes, const BlockPulse& pulse = {});

// What copyToNewFile did.
enum class NewFileCopy {
    Copied,   // the destination holds the whole copy
    Failed,   // the copy failed and was removed again (the Err record says why)
    NotTried, // nothing done: the source is a link or not a regular file or cannot be opened, or
              // the destination exists; the caller's general path looks at the two again
};

// Copies the regular host file `source` (never through a link) to `destination`, a name no
// entry holds: the file is created under that name, never over another, and removed again when
// the copy fails. Bytes, permission bits and times; flushed unless told not to; its length
// checked against the source. Spares the hidden file and the rename of copyBeside where no old
// file needs to stay whole meanwhile.
[[nodiscard]] NewFileCopy copyToNewFile(const std::string& source, const std::string& destination,
                                        Flush flush, const BlockPulse& pulse = {});

// Copies the regular host file `source` over the existing file `destination` as a save writes a
// user's file: a link there is written through, and the file keeps everything but its contents
// (owner, group, mode, access list, attributes, other names); its modification time becomes the
// source's. A destination that is no regular file, or read-only, is refused. False with the Err
// record set; the destination then holds its old contents.
[[nodiscard]] bool copyOver(const std::string& source, const std::string& destination,
                            const BlockPulse& pulse = {});

// Renames `from` to `to` unless `to` exists (no window in which an existing file is replaced).
// Returns 0 or the host errno (EEXIST when `to` exists).
int renameNoReplace(const std::string& from, const std::string& to);

} // namespace rt
