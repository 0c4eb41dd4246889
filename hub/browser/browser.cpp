#include "hub/browser/browser.h"

namespace hub {

void Browser::drawn(int folders, int entries) {
    place_.rangeAnchor = 0;
    place_.listedDirCount = folders;
    place_.listedEntries = entries;
}

void Browser::rebuilding(bool barMovesBack) {
    place_.firstShown = 0;
    if (barMovesBack) place_.skipScrollRedraw = true;
}

bool Browser::scrolledTo(int first) {
    place_.firstShown = first;
    if (place_.skipScrollRedraw) {
        place_.skipScrollRedraw = false;
        return false;
    }
    return true;
}

LabelMarks Browser::pressLabel(const LabelMarks& before, const LabelPress& press) {
    const LabelMarks after = hub::pressLabel(before, place_.rangeAnchor, press);
    place_.rangeAnchor = press.position;
    return after;
}

ListingSelection Browser::selection() {
    ListingSelection chosen;
    const int count = view_.listingCount();
    const int first = place_.firstShown;
    // The first entry stands for the selection until the current one comes.
    auto take = [&](int n, bool isCurrent) {
        chosen.entries.push_back(view_.listingName(n));
        if (isCurrent || chosen.entries.size() == 1) chosen.current = chosen.entries.back();
    };
    switch (view_.currentView()) {
    case 1:
        for (int i = 1; i <= kLabelsOnScreen && first + i <= count; ++i)
            if (view_.labelMarked(i)) take(first + i, i == place_.rangeAnchor);
        break;
    case 2:
        for (int i = 0; i < kPictureSlots && first + i + 1 <= count; ++i)
            if (view_.captionMarked(i)) take(first + i + 1, false);
        break;
    case 3:
    case 4:
    case 5: {
        const int currentRow = view_.currentRow();
        for (int n = 1; n <= count; ++n)
            if (view_.listingSelected(n)) take(n, n == currentRow);
        break;
    }
    default: break;
    }
    return chosen;
}

void Browser::selectAllFiles() {
    // Marked first and selected in one step: selecting row by row costs the list view more
    // with every row already selected.
    const int count = view_.listingCount();
    std::vector<bool> marks(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        // By the name on disk: a file whose name begins with a backslash shows as a folder would.
        const std::string name = view_.listingName(n);
        marks[static_cast<std::size_t>(n - 1)] = name.empty() || name[0] != '\\';
    }
    view_.listingSelectOnly(marks);
}

} // namespace hub
