#pragma once
// The file search: the pattern made of the chosen type groups, and the walk that lists every
// matching file of a folder tree in the search window's order. Plain logic over a folder
// reader, so the walk runs the same over the disk and over a table in tests.
#include "hub/fileops/tree_walk.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hub {

// One type group of the search window: its check box's caption and the patterns it adds.
struct SearchGroup {
    const char* caption;
    const char* patterns;
};
inline constexpr int kSearchGroupCount = 6; // boxes 1 to 6; box 7 is the typed pattern
const std::array<SearchGroup, kSearchGroupCount>& searchGroups();

// The boxes as the user left them: checked[i] is box i + 1, box 7 last.
struct SearchChoice {
    std::array<bool, kSearchGroupCount + 1> checked{};
    std::string typed;
};
// The typed text when box 7 is checked; otherwise the checked groups' patterns in box order,
// joined, the last ";" dropped. "" when nothing is chosen.
std::string searchPattern(const SearchChoice& choice);

// What one reading of a folder gives the search: its subfolders in the directory box's order
// (links to folders left out) and the files that match the pattern in the file box's order.
struct SearchFolder {
    std::vector<std::string> subfolders;
    std::vector<std::string> files;
};

class SearchReader {
public:
    virtual ~SearchReader() = default;
    // The folder (a Windows path, "C:\" for a root) read once; nothing when it cannot be read.
    virtual std::optional<SearchFolder> read(const std::string& folder) = 0;
};

// What the walk asks of its window.
struct SearchHooks {
    // Lets waiting messages through once; false when the user cancelled meanwhile.
    std::function<bool()> letMessagesThrough = [] { return true; };
    // A row was found; `count` rows are in the list now.
    std::function<void(const std::string& row, std::size_t count)> found = [](const std::string&,
                                                                              std::size_t) {};
    // The list cannot take another row: tell the user (once).
    std::function<void()> listFull = [] {};
    std::size_t capacity = kListCapacity;
};

enum class SearchEnd { Finished, Cancelled, ListFull };

// Lists the matching files below `start` and in it: the last subfolder first, each whole
// before the next, a folder's own files after those of its subfolders, the start folder's
// last. Messages are let through once per folder entered; a cancel there abandons that folder,
// its parent returns at once, and every folder above adds the files of the folder the walk
// stands in by then. A folder that cannot be read is passed over.
// A found row is the folder, a backslash unless the folder is a drive root, and the name.
SearchEnd searchtree(SearchReader& reader, const std::string& start, const SearchHooks& hooks);

} // namespace hub
