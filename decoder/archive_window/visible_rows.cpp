/*
 * Works out which slice of a long list is in sight and where a key moves the selection. rowForKey
 * sends both the old and the new top row through visibleRows, so the offset's range is kept in one
 * place.
 */
#include "decoder/archive_window/visible_rows.h"

#include <algorithm>

namespace decoder {

VisibleRows visibleRows(int total, int offset) {
    VisibleRows v;
    if (total <= kVisibleRows) {
        v.count = std::max(total, 0);
        return v;
    }
    v.scrollBar = true;
    v.scrollMax = total - kVisibleRows;
    v.first = std::clamp(offset, 0, v.scrollMax);
    v.count = kVisibleRows;
    return v;
}

std::optional<KeyedRow> rowForKey(int keyCode, int selected, int first, int total) {
    if (total <= 0) return std::nullopt;
    constexpr int kUp = 38, kDown = 40, kPageUp = 33, kPageDown = 34, kHome = 36, kEnd = 35;
    constexpr int kPage = kVisibleRows - 1;
    const int from = selected < 0 ? first - 1 : selected; // with none selected Down takes the top row
    int to = 0;
    switch (keyCode) {
    case kUp: to = selected < 0 ? first : from - 1; break;
    case kDown: to = from + 1; break;
    case kPageUp: to = from - kPage; break;
    case kPageDown: to = from + kPage; break;
    case kHome: to = 0; break;
    case kEnd: to = total - 1; break;
    default: return std::nullopt;
    }
    KeyedRow row;
    row.entry = std::clamp(to, 0, total - 1);
    const int top = visibleRows(total, first).first;
    // The inner clamp scrolls just far enough to show the entry: with 25 rows, top row 0 and row 9
    // selected, Down gives entry 10 and top row 1.
    row.first = visibleRows(total, std::clamp(top, row.entry - kVisibleRows + 1, row.entry)).first;
    return row;
}

std::string entryNameOfRow(const std::string& row) {
    const std::size_t tab = row.rfind('\t');
    return tab == std::string::npos ? row : row.substr(tab + 1);
}

} // namespace decoder
