#pragma once
// The archive window shows its full list ten rows at a time: which rows, and whether the scroll
// bar shows and how far it goes.
#include <string>

namespace decoder {

inline constexpr int kVisibleRows = 10;

struct VisibleRows {
    int first = 0;          // the full list's row shown at the top
    int count = 0;          // rows shown, at most ten
    bool scrollBar = false; // shown only for more than ten rows
    int scrollMax = 0;      // rows - 10 when it shows
};

// The rows shown for a full list of `total` rows scrolled to `offset`. The offset counts only
// when there are more than ten rows, and is kept where it leaves ten rows to show.
VisibleRows visibleRows(int total, int offset);

// An entry's name: the whole text after the row's last tab.
std::string entryNameOfRow(const std::string& row);

} // namespace decoder
