#pragma once
// Writing extracted files below a destination folder: folders are made and entered one component
// at a time without following links, and each file is written beside its final name under a
// unique temporary name, then renamed into place only when it is complete.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace zipio {

// The destination folder and the folder below it that was entered last.
class DestinationTree {
public:
    explicit DestinationTree(int rootFd) : rootFd_(rootFd) {}
    ~DestinationTree();
    DestinationTree(const DestinationTree&) = delete;
    DestinationTree& operator=(const DestinationTree&) = delete;

    // The folder named by the first `depth` components below the root, made when missing;
    // -1 when a component is a link, a file, or cannot be made. Valid until the next call.
    int folder(const std::vector<std::string>& components, std::size_t depth);

private:
    int rootFd_;
    int lastFd_ = -1;
    std::vector<std::string> lastPath_;
};

// A file being written under a temporary name that no extracted file can have; removed again
// unless committed.
class PendingFile {
public:
    PendingFile(int folderFd, std::uint64_t uniqueSeed);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    [[nodiscard]] bool write(const char* data, std::size_t size);
    // Sets the modification time and renames the file over `finalName`. A file already there is
    // replaced only after the new one is flushed to disk; a folder there is never replaced.
    [[nodiscard]] bool commit(const std::string& finalName, std::time_t modified);

    // Removes every file still being written (the program ending before they are done).
    static void discardAll();

private:
    void discard();
    int folderFd_;
    int fd_ = -1;
    std::string tempName_;
};

} // namespace zipio
