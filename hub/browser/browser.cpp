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

std::vector<std::string> Browser::selectedEntries() {
    std::vector<std::string> entries;
    const int count = view_.listingCount();
    const int first = place_.firstShown;
    switch (view_.currentView()) {
    case 1:
        for (int i = 1; i <= kLabelsOnScreen && first + i <= count; ++i)
            if (view_.labelMarked(i)) entries.push_back(view_.listingName(first + i));
        break;
    case 2:
        for (int i = 0; i < kPictureSlots; ++i)
            if (view_.captionMarked(i)) {
                if (first + i + 1 <= count) entries.push_back(view_.listingName(first + i + 1));
                view_.unmarkCaption(i);
            }
        break;
    case 3:
    case 4:
    case 5:
        for (int n = 1; n <= count; ++n)
            if (view_.listingSelected(n)) entries.push_back(view_.listingName(n));
        break;
    default: break;
    }
    return entries;
}

void Browser::selectAllFiles() {
    // Marked first and selected in one step: selecting row by row costs the list view more
    // with every row already selected.
    const int count = view_.listingCount();
    std::vector<bool> marks(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const std::string text = view_.listingText(n);
        marks[static_cast<std::size_t>(n - 1)] = text.empty() || text[0] != '\\';
    }
    view_.listingSelectOnly(marks);
}

} // namespace hub
