#pragma once
// The archive window shows its full list ten rows at a time: which rows, and whether the scroll
// bar shows and how far it goes.
#include <optional>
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

// Where a key moves the selection of a list shown ten rows at a time: the entry it selects and
// the first shown entry, scrolled no further than keeps that entry in sight. Up, Down, Page Up,
// Page Down (nine rows, as a list box pages), Home and End; none for another key or an empty
// list. `selected` is the full list's selected entry, -1 for none.
struct KeyedRow {
    int entry = 0;
    int first = 0;
};
std::optional<KeyedRow> rowForKey(int keyCode, int selected, int first, int total);

// An entry's name: the whole text after the row's last tab.
std::string entryNameOfRow(const std::string& row);

} // namespace decoder
