#pragma once
// The job of the copy/move window as its first paint prepares it: the items, the files of every
// folder tree among them, the walk's lists and the totals. Plain logic over a folder lister;
// the window shows what it holds and the engine works from it.
#include "hub/fileops/tree_walk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hub {

enum class JobMode { Direct, List };

// List mode exactly when the caption's first 15 characters are "Copying, moving".
JobMode modeOfCaption(const std::string& caption);
// The caption of the kill mode, whose folder links are listed as themselves.
inline constexpr const char* kKillCaption = "Kill all these files";

// What the caller set before the window was shown.
struct JobSetup {
    std::vector<std::string> items = {}; // List1 in the order the caller added them
    std::string caption = {};
    std::string sourceFolder = {}; // Label1 (direct mode)
    std::string destination = {};  // Dir2's path
    std::size_t listCapacity = kListCapacity;
};

struct CopyJob {
    JobMode mode = JobMode::Direct;
    // List1 as the preparation leaves it: a full-path folder becomes "\" + its last component,
    // a full-path file its bare name.
    std::vector<std::string> items;
    // Direct mode: the folder each item lies in, at the item's index (Label1, or a full-path
    // item's own parent), so the engine finds the item where it is.
    std::vector<std::string> itemFolders;
    // List mode: each usable line's base (List4) and name (List8) at one index, and the index of
    // its line in `items`.
    std::vector<std::string> bases;
    std::vector<std::string> names;
    std::vector<int> lineOfName;
    int leftOutLines = 0; // list lines that are not a base, "?" and one plain name

    std::vector<std::string> files; // List2: full paths of the files in the trees (and list files)
    std::vector<std::string> shown; // List3: List2, then (direct mode) the items that are files
    TreeLists tree;                 // List10, List6, List7, List9

    int copyTotal = 0;
    std::int64_t byteTotal = 0;
    bool listFull = false; // a walk filled a list and stopped
};

// Prepares the job as the first paint does. Returns false when the window closed meanwhile
// (the preparation stops at the next folder; what was gathered stays).
[[nodiscard]] bool prepareJob(const JobSetup& setup, FolderLister& lister, const WalkHooks& hooks,
                              CopyJob& job);

// "12  files total" and "1,234  bytes total" (a total of 0 bytes gives no number).
std::string filesTotalText(int copyTotal);
std::string bytesTotalText(std::int64_t byteTotal);

// A list line split at its first "?" when it is a full base folder with a drive, and a plain
// name or "\" and a plain name; false for anything else.
struct ListLine {
    std::string base, name;
};
bool splitListLine(const std::string& line, ListLine& out);

} // namespace hub
