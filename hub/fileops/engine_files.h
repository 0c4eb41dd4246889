#pragma once
// What the copy/move engine does to one file on the disk: look at the destination, copy or move
// the file there, and the facts the overwrite question shows. Copies are written beside their
// place and renamed in, and a move renames over a replaced file, so a failure never leaves a
// partial or empty destination and never loses the old one. A link is copied and moved as
// itself, never what it leads to. Failures come back as false with the runtime's Err record.
#include "platform/runtime/datetime.h"
#include "platform/runtime/host_copy.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace hub {

// What the destination path holds before a file goes there.
enum class DestinationState {
    Missing,  // nothing: the file is written without a question
    Empty,    // a file of 0 bytes: replaced without a question
    Filled,   // anything else (a read-only file too): the overwrite question decides
    SameFile, // the source itself under this name: left alone
    Folder,   // a folder (not a link to one): no file can replace it
};

// The host paths of the files of one source folder and one destination folder, each folder
// resolved once: a job of many files does not look every path up from its drive's root. On a
// drive that does not tell case apart a destination name matches an existing file there without
// regard to case, as a lookup of the whole path would; where case tells names apart, names that
// differ in case are different files.
class FolderPair {
public:
    // Both Windows folders end in a backslash.
    void set(const std::string& sourceFolder, const std::string& destinationFolder);
    std::string source(const std::string& name) const;
    std::string destination(const std::string& name) const;
    // Whether the destination folder held this name (without regard to case) when it was read,
    // or a file was added under it since.
    bool holds(const std::string& name) const;
    // A file now stands under this name in the destination folder.
    void added(const std::string& name);

private:
    std::string key(const std::string& hostName) const;
    std::string sourceWindows_, destinationWindows_, sourceHost_, destinationHost_;
    bool destinationTellsCase_ = true;
    std::unordered_map<std::string, std::string> destinationNames_; // key() of a host name -> host name
};

// Whether names in the host folder that differ only in case are different entries (false on
// file systems that fold case, and in case-folding folders).
bool folderTellsCase(const std::string& hostFolder);

// Host paths.
DestinationState destinationState(const std::string& source, const std::string& destination);

enum class FileWork { Copy, Move };

// Copies or moves source to destination (host paths). `replacing` says the destination may
// exist and is to be replaced (its read-only mark is cleared first and put back when the work
// fails). A copy over an existing file writes its contents as a save does (through a link, the
// file keeping its owner, mode, access list, attributes and other names, its read-only mark put
// back); a move puts the moved file in the old one's place. `pulse` is called between the blocks of a large file's bytes.
[[nodiscard]] bool putFile(FileWork work, const std::string& source, const std::string& destination,
                           bool replacing, const rt::BlockPulse& pulse = {});

// Which file a failed putFile was about, looked at once it failed: the source when it is gone,
// cannot be read or changed while it was copied, else the destination (a full drive, a folder
// that cannot be written, a destination that vanished). The Err record gets the reason: a
// folder that cannot be written to is "Permission denied", not the general access error.
enum class FailedSide { Source, Destination };
inline constexpr const char* kFileUnreadableText = "This file cannot be read";
inline constexpr const char* kFolderUnreadableText = "This folder cannot be read";
inline constexpr const char* kPathTooLongText = "The path is longer than the system allows";
FailedSide failedSide(const std::string& source, const std::string& destination);

// The size and date of a file as the overwrite question shows them, and what stands there when
// it is no file (a pipe, a socket, a device, a link that leads nowhere), which has no size to tell.
struct FileFacts {
    std::int64_t size = 0;
    std::optional<rt::DateTime> modified;
    std::string notAFile = {};
};
FileFacts factsOf(const std::string& path);

// Whether the path names a link (to a file or a folder), not what it leads to.
bool isLinkPath(const std::string& path);

} // namespace hub
