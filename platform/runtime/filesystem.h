#pragma once
// The file-system statements: FileLen, FileDateTime, GetAttr, SetAttr, Dir$, Kill, Name,
// MkDir, RmDir and FileCopy. Paths are Windows paths on the virtual drives. Each reports
// failure by its result and fills the Err record (err.h); none throws.
#include "platform/runtime/datetime.h"
#include "platform/runtime/host_copy.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// File attributes as GetAttr reports them and Dir$ selects by. On the host a file is read-only
// when nobody may write it and hidden when its name starts with ".".
enum FileAttribute : int {
    AttrNormal = 0,
    AttrReadOnly = 1,
    AttrHidden = 2,
    AttrSystem = 4,
    AttrVolume = 8,
    AttrDirectory = 16,
    AttrArchive = 32,
};

// FileLen: the file's length in bytes (64-bit); 0 with 53 when it does not exist.
std::int64_t fileLen(const std::string& path);

// FileDateTime: the last-modification date and time in local time; nothing with 53 when the
// file does not exist. generalDate() of it is the text the programs show.
std::optional<DateTime> fileDateTime(const std::string& path);

// GetAttr: the attribute bits; nothing with 53 when the file or folder does not exist.
std::optional<int> getAttr(const std::string& path);

// SetAttr: sets the read-only bit as asked (0 clears it); the other bits have no host meaning
// and are ignored. 53 when the file does not exist.
[[nodiscard]] bool setAttr(const std::string& path, int attributes);

// Dir$(pattern, attributes): the first name in the pattern's folder that matches the DOS
// pattern of its last component ("C:\x\*.txt"; a path ending in "\" lists everything), or ""
// when none does. Normal and read-only files always qualify; hidden files, folders (with "."
// and ".." outside a drive's root) only when their bits are asked for. Names come in order of
// their case-folded text. A pattern without wildcards finds that one name.
std::string dir(const std::string& pattern, int attributes = AttrNormal);

// Dir$ with no arguments: the next name of the last listing, "" when there are no more.
std::string dir();

// Kill: deletes the files the path names (each through removeHostFile); the last component may hold DOS wildcards (which
// pass over hidden files). 53 when nothing matches; 75 when a matching file is read-only or
// cannot be deleted (the others are deleted all the same). Folders are never deleted.
[[nodiscard]] bool kill(const std::string& path);

// Name oldPath As newPath: renames or moves a file or folder. Fails with 58 when newPath exists
// (a change of case alone is allowed), 53 when oldPath does not. Across file systems a file is
// copied beside its new place, its length checked, then moved in and the old one deleted; a
// failure leaves the old file where it was and nothing at the new place. Folders (and links)
// cannot move across file systems (74).
[[nodiscard]] bool name(const std::string& oldPath, const std::string& newPath);

// Name over an existing file: the file at oldPath takes newPath's place in one step, so newPath
// holds the old file until the new one is wholly there. Across file systems the file is copied
// beside newPath, flushed and its length checked, renamed over it, and only then is oldPath
// deleted. A read-only newPath is replaced too; a folder there is refused (75). Works like
// name() when newPath does not exist.
[[nodiscard]] bool nameReplacing(const std::string& oldPath, const std::string& newPath);

// MkDir: creates one folder; 75 when it exists, 76 when its parent does not.
[[nodiscard]] bool mkDir(const std::string& path);

// RmDir: removes an empty folder; 75 when it is not empty, 76 when it does not exist.
[[nodiscard]] bool rmDir(const std::string& path);

// FileCopy: copies a file's bytes, read-only bit and modification time; replaces an existing
// destination unless it is read-only (75) or the source itself (70). Only regular files are
// copied (75 for folders and devices). The copy is written beside the destination, flushed,
// its length checked and then renamed into place, so a failure leaves the old destination (or
// no destination) as it was, never an empty or partial file. `flush` says whether the copy
// reaches the disk before the rename (always when an existing destination is replaced).
[[nodiscard]] bool fileCopy(const std::string& source, const std::string& destination,
                            Flush flush = Flush::Yes);

// The last three on host paths, for callers that resolved their paths once: the same checks
// and the same safety. `existing` is the host file a Windows lookup of the new name finds
// (another case of it, or the new name itself).
// `pulse` is called between the blocks of a copy (a move to another file system copies).
[[nodiscard]] bool nameHost(const std::string& from, const std::string& to, const std::string& existing,
                            const BlockPulse& pulse = {});
[[nodiscard]] bool nameReplacingHost(const std::string& from, const std::string& to,
                                     const BlockPulse& pulse = {});
[[nodiscard]] bool fileCopyHost(const std::string& from, const std::string& to, Flush flush = Flush::Yes,
                                const BlockPulse& pulse = {});

} // namespace rt
