// The archive window's shown rows: the refill with its icons, scrolling, and the full list's row
// of the selected one.
#include "decoder/archive_window/archive_window.h"

#include "decoder/archive_window/entry_copies.h"
#include "decoder/archive_window/visible_rows.h"

#include "platform/forms/list_rows_room.h"

#include <algorithm>

namespace decoder {

void ArchiveWindow::fillrows() {
    for (int k = 1; k <= kVisibleRows; ++k) Image10[k].Picture({});
    const int n = List1.ListCount();
    VisibleRows shown = visibleRows(n, session.listScrollOffset);
    VScroll2.Visible(shown.scrollBar);
    if (shown.scrollBar) VScroll2.Max(shown.scrollMax); // may scroll back, which refills first
    shown = visibleRows(n, session.listScrollOffset);
    Label23.Caption(std::to_string(n));
    List7.Clear();
    for (int i = 0; i < shown.count; ++i) {
        const std::string row = List1.List(shown.first + i);
        List7.AddItem(row);
        const std::optional<std::string> copy = extractedCopyPath(session.workDir, entryNameOfRow(row));
        Image10[i + 1].Picture(copy ? getticon(*copy, 1) : forms::Picture());
    }
    keepTenRowsWhole();
}

void ArchiveWindow::keepTenRowsWhole() {
    const int bar = forms::sidewaysBarHeight(List7);
    List7.Height(kShownRowsHeight + bar);
    forms::Control* const totals[] = {&Label1[0], &Label18, &Label19, &Label20};
    for (forms::Control* label : totals) label->Top(kTotalsTop + bar);
}

forms::Picture ArchiveWindow::getticon(const std::string& path, int) { return icons_.icon(path); }

void ArchiveWindow::VScroll2_Change() {
    Picture9.Visible(false);
    session.listScrollOffset = VScroll2.Value();
    Command1.SetFocus();
    fillrows();
}

// The shown rows hold ten entries of the list: the wheel over them scrolls the list as its
// scroll bar does, three entries a notch.
void ArchiveWindow::List7_MouseWheel(int notches) {
    if (!VScroll2.Visible()) return;
    const int to = std::clamp(VScroll2.Value() - 3 * notches, VScroll2.Min(), VScroll2.Max());
    if (to != VScroll2.Value()) VScroll2.Value(to); // refills the shown rows
}

void ArchiveWindow::selectPressedRow() {
    const int shown = List7.ListIndex();
    if (shown < 0) return;
    List1.ListIndex(shown + (VScroll2.Visible() ? VScroll2.Value() : 0));
}

// The keys move through the whole list: past the shown rows they scroll it, and the full list
// always holds the entry selected.
void ArchiveWindow::List7_KeyDown(int& KeyCode, int) {
    const int first = VScroll2.Visible() ? VScroll2.Value() : 0;
    const int shown = List7.ListIndex();
    const std::optional<KeyedRow> to =
        rowForKey(KeyCode, shown < 0 ? -1 : first + shown, first, List1.ListCount());
    if (!to) return;
    KeyCode = 0;
    if (to->first != first) VScroll2.Value(to->first); // refills the shown rows
    List7.SetFocus();
    List7.ListIndex(to->entry - to->first);
    selectPressedRow();
    showProgramIcon();
}

} // namespace decoder
