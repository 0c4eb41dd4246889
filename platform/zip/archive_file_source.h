#pragma once
// The archive file as libzip reads and rewrites it: the old archive is read in place; the new one
// is written beside it under a unique hidden name, flushed, and renamed over the old one only when
// complete, so a failed write (a full disk) leaves the old archive as it was and nothing beside it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct zip_source;
struct zip_error;

namespace zipio {

// A hook that may refuse a write of the new archive, as a full disk would: given the bytes
// written so far and the size of the next write, 0 lets it through, an errno refuses it.
using WriteFault = std::function<int(std::uint64_t written, std::size_t size)>;

// How the new archive takes the old one's place: it replaces it, or (a new archive) it never
// replaces a file that appeared at its path meanwhile.
enum class ArchiveCommit { Replace, CreateOnly };

// A libzip source for the archive at `hostPath` (which may not exist yet). Deleting every entry
// leaves an empty archive rather than no file. nullptr with `error` set when it cannot be made.
struct zip_source* archiveFileSource(const std::string& hostPath, WriteFault fault, struct zip_error* error,
                                     ArchiveCommit commit = ArchiveCommit::Replace);

// Removes the new archives being written now, leaving the old ones as they were (the program
// ending before the writes are done).
void discardUnfinishedArchives();

// Removes, from the host folder, the unfinished new archives (".zip-<pid>-<hex>:new") that a run of
// this module left when it was killed during a write: only plain files of this user whose run is
// no longer alive. Returns how many went.
int removeStaleNewArchives(const std::string& folderHost);

} // namespace zipio
