#pragma once
// The walk of a folder tree for the copy/move window: every folder below a start folder, each
// after all of its subfolders, recorded with where it goes (destination list), where it comes
// from (source list) and in which order it can be removed. Plain logic over a folder lister,
// so the walk runs the same over the disk and over a table in tests.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace hub {

// One file of a folder as a listing sees it.
struct ListedFile {
    std::string name;
    std::int64_t length = 0;
};

// An entry a copy or move leaves where it is, and why ("a pipe, ...").
struct LeftOutEntry {
    std::string path; // its full path
    std::string reason;
};

// Why an entry of this host type (a stat mode) is never copied or moved: pipes, sockets and
// devices are no files; "" for files, folders and links.
std::string leftOutReasonOfType(unsigned mode);
// Why a folder could not be read, by the host's error number ("it cannot be read (...)").
std::string unreadFolderReason(int error);

// What one reading of a folder gives: its subfolders in the list's name order, the links to
// folders that stand in it (never entered), its files that a file list shows, and the entries
// that are neither (pipes, sockets, devices), by name with the reason they stay out.
struct FolderListing {
    std::vector<std::string> subfolders;
    std::vector<std::string> folderLinks;
    std::vector<ListedFile> files;
    std::vector<LeftOutEntry> leftOut; // the path is the bare name here
};

class FolderLister {
public:
    virtual ~FolderLister() = default;
    // The folder's listing (a Windows path, "C:\" for a root); nothing when it cannot be read,
    // with the host's error number in `listError`.
    virtual std::optional<FolderListing> list(const std::string& folder) = 0;
    // Why the file item at the path (not a folder) is never copied: a pipe, socket or device.
    virtual std::string leftOutReason(const std::string&) { return {}; }
    // Whether the path names a link to a folder (the item itself, not what it leads to).
    virtual bool isFolderLink(const std::string& path) = 0;
    // A file's length; nothing when it cannot be read.
    virtual std::optional<std::int64_t> fileLength(const std::string& path) = 0;

    // Whether listings carry the files' lengths; a walk that only needs the names (the copy
    // itself) turns it off and spares a lookup a file. Without them every length is 0.
    bool withLengths = true;
    int listError = 0; // why the last list() gave nothing
};

// The lister over the virtual drives: hidden names (a leading ".") are left out, names sorted
// without regard to case, as the directory and file boxes show them.
class DiskFolderLister : public FolderLister {
public:
    std::optional<FolderListing> list(const std::string& folder) override;
    bool isFolderLink(const std::string& path) override;
    std::optional<std::int64_t> fileLength(const std::string& path) override;
    std::string leftOutReason(const std::string& path) override;
};

// A list kept in ascending order without regard to case, equal texts in the order they came
// (the order of a sorted list box). Entries are sorted once when next read, so a walk of a
// wide tree records in constant time.
class SortedPathList {
public:
    void add(std::string path);
    void clear();
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::string& operator[](std::size_t i) const;
    const std::vector<std::string>& items() const;

private:
    void sortNow() const;
    mutable std::vector<std::string> items_;
    mutable std::size_t sortedUpTo_ = 0;
};

// Whether a sorted list puts a before b: byte by byte, letters without regard to case.
bool pathLess(const std::string& a, const std::string& b);

// What a visited folder holds besides its subfolders, as the walk read it.
struct FolderContents {
    std::vector<ListedFile> files;
    std::vector<std::string> folderLinks; // names of links to folders, recorded as entries of their own
};

// Entries a working list can take: far more than real trees need.
inline constexpr std::size_t kListCapacity = 1'000'000;

// The window's working lists of the walk.
struct TreeLists {
    SortedPathList destinations;          // List10: one destination folder a visited folder
    SortedPathList sources;               // List6: the visited folder's full path
    std::vector<std::string> removal;     // List7: full paths, each folder after its subfolders
    std::vector<std::string> listRemoval; // List9: the same, list mode only
    std::unordered_map<std::string, FolderContents> contentsOf; // by the visited folder's full path
    // What the walks met and leave out (pipes, sockets, devices, folders that cannot be read),
    // in the order met; never cleared by a walk.
    std::vector<LeftOutEntry> leftOut;
    std::size_t capacity = kListCapacity;
};

// Where the walk's paths come from and go.
struct WalkPlace {
    std::string sourceFolder = {}; // direct mode: the folder the item lies in ("C:\" for a root)
    std::string destination = {};  // the destination folder ("D:\" for a root)
    bool listMode = false;
    std::string base = {}; // list mode: the item's base folder, a root with or without its "\"
};

// What the walk asks of its window.
struct WalkHooks {
    // Lets waiting messages through once; false when the window has closed meanwhile.
    std::function<bool()> letMessagesThrough = [] { return true; };
    // A list is full: tell the user (once for the whole walk).
    std::function<void()> listFull = [] {};
};

enum class WalkEnd { Finished, Stopped };

// Walks the tree of `start` (which the caller has found to be a folder) and records every
// folder in `lists`. Stopped when a list filled up or the window closed; what was recorded
// stays. A folder that cannot be read is left out with everything below it.
[[nodiscard]] WalkEnd collecttree(FolderLister& lister, const std::string& start, const WalkPlace& place,
                                  TreeLists& lists, const WalkHooks& hooks);

// Path helpers of the walk, by the rule that a path of three characters is a drive root.
bool isDriveRoot(const std::string& folder);
// folder + "\" + name, without a doubled backslash at a root.
std::string joinPath(const std::string& folder, const std::string& name);

} // namespace hub
