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

std::string entryNameOfRow(const std::string& row) {
    const std::size_t tab = row.rfind('\t');
    return tab == std::string::npos ? row : row.substr(tab + 1);
}

} // namespace decoder
