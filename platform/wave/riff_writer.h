#pragma once
// Writing RIFF files: chunks are created at the write position with the size their record
// carries, and ascending out of a chunk writes its real size. Sizes can also be brought up to
// date in place while the file is still being written, so a file cut short by a crash still
// says how much it holds.
#include "platform/system/save_records.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace wave {

constexpr std::uint32_t fourCC(const char (&s)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

// A chunk record: identifier, size, form type (RIFF chunks only), where its data starts.
struct ChunkInfo {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    std::uint32_t formType = 0;
    std::int64_t dataOffset = 0;
    std::uint32_t flags = 0;
};

enum class ChunkKind { Plain, Riff };

class RiffWriter {
public:
    // How bytes reach the file descriptor; ::write unless a test puts a failing one in.
    using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;

    explicit RiffWriter(WriteFunction write = {});
    ~RiffWriter(); // closes
    RiffWriter(const RiffWriter&) = delete;
    RiffWriter& operator=(const RiffWriter&) = delete;

    // Creates a new file with a hidden name of its own in `hostFolder` and holds it as this
    // writer's own until closed; putInPlace() gives it its real name. Nothing else in the folder
    // is touched. False with errno set.
    // Files that ended runs left there unfinished go first.
    [[nodiscard]] bool createBeside(const std::string& hostFolder);
    // Removes the hidden files of recordings that ended runs never gave a name (in `hostFolder`
    // and wherever else they recorded): only those their records name, never a file that merely
    // has such a name.
    static void clearEndedRuns(const std::string& hostFolder);
    // Gives the file the name `hostPath` in the same folder, replacing a regular file of that
    // name; anything else of the name (a folder, a link, a device) is left alone and refused
    // with EACCES. The caller makes sure no other writer holds the file it replaces.
    [[nodiscard]] bool putInPlace(const std::string& hostPath);
    // Whether `hostPath` still names this writer's file (it was not deleted, nor its folder, nor
    // replaced by another file).
    [[nodiscard]] bool isAt(const std::string& hostPath) const;
    // Whether another writer holds the file now.
    [[nodiscard]] static bool beingWritten(const std::string& hostPath);
    bool isOpen() const { return fd_ >= 0; }

    // Writes the chunk's header at the write position: "RIFF", size, form type for a RIFF
    // chunk; identifier and size otherwise. Sets the chunk's data offset.
    [[nodiscard]] bool createChunk(ChunkInfo& chunk, ChunkKind kind);
    // Writes all bytes; the count written (less than `size` only when a write failed, with
    // errno set).
    [[nodiscard]] std::int64_t write(const void* data, std::int64_t size);
    // Writes the chunk's size (bytes from its data offset to the write position) into its
    // header and into the record, adds a fill byte when that size is odd.
    [[nodiscard]] bool ascend(ChunkInfo& chunk);
    // Rewrites the RIFF size (file length - 8) and the data chunk's size for what has been
    // written so far, leaving the write position and the records as they are.
    [[nodiscard]] bool rewriteSizes(const ChunkInfo& riff, const ChunkInfo& data);
    // Cuts the file at `length` and writes on from there.
    [[nodiscard]] bool truncate(std::int64_t length);
    // Puts written bytes on the disk.
    bool sync();
    std::int64_t position() const { return position_; }
    // Closes the file; false when the close reported an error. A file never put in place is
    // deleted.
    bool close();

private:
    bool putSizeAt(std::int64_t offset, std::uint32_t size);

    WriteFunction write_;
    int fd_ = -1;
    std::string hiddenPath_; // the file's name until it is put in place
    std::int64_t position_ = 0;
    sys::StagedRecord record_; // names the hidden file as this run's until it has its name
};

// Keeps other recorders from replacing a file in `hostFolder` meanwhile, so that the look
// whether a name is held and the replacing are one step; released when it goes. It is taken
// without waiting: when another process holds a lock on the folder, taken() says so at once.
class FolderClaim {
public:
    explicit FolderClaim(const std::string& hostFolder);
    ~FolderClaim();
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;
    // Another process holds a lock on the folder.
    bool taken() const { return taken_; }

private:
    int fd_ = -1;
    bool taken_ = false;
};

} // namespace wave
