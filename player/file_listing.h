#pragma once
// The playlist editor's file list apart from its window: the kind of a file by its ending, the
// sort keys, the fixed-width line of a file and the order of a folder's files.
#include "platform/runtime/datetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace player {

// The four orders of the header buttons, by their index.
enum class SortMode { Name = 0, Type = 1, DateTime = 2, Size = 3 };

// "Movie", "Sound", "Misc." ... by the last three characters of the name, case ignored.
std::string fileKind(const std::string& name);

// "20080802AM03:54:47": year, month, day, then the half day and the 12-hour time, so files sort
// by date and, within a day, by time.
std::string dateKey(const rt::DateTime& when);

// "++++++++++++++++4096": the length padded to 20 characters, so text order is numeric order.
std::string sizeKey(std::int64_t bytes);

// What the editor knows of one file of the folder; date and size are missing when they could
// not be read.
struct ListedFile {
    std::string name; // as the folder gives it
    std::optional<rt::DateTime> when;
    std::optional<std::int64_t> size;
};

// The file's line: a blank and the name, then kind, date and size, each after a tab; the list
// shows them in fixed columns (kFileColumnStops). A name longer than 30 characters is cut to
// 28 and "..", a 0-byte file shows 1.
std::string fileLine(const ListedFile& file);

// Where the kind, date and size columns start, in the list's dialog units (quarters of a
// character of its fixed-pitch font): after the blank and 30 characters of name, 6 of kind and
// 23 of date.
inline const std::vector<int> kFileColumnStops = {31 * 4, 37 * 4, 60 * 4};

// The files in the order of the mode: by name as given, else by key, then name (case ignored).
std::vector<ListedFile> orderedFiles(const std::vector<ListedFile>& files, SortMode mode);

} // namespace player
