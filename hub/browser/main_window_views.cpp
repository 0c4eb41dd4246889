// The view switch, the label list's two layouts, paging with the scroll bar and sorting by a
// column of the list view.
#include "hub/browser/sort_columns.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

namespace hub {

namespace {

// Small and large steps always change together, so a view never keeps the other view's page size.
void setSteps(forms::HScrollBar& bar, ScrollSteps steps) {
    bar.SmallChange(steps.small);
    bar.LargeChange(steps.large);
}

} // namespace

// The number is stored first because currentView() and selectall() read it from the settings, and
// the refresh runs last, once the right boxes are shown. A number outside 1 to 5 is still stored
// and refreshed but leaves the layout as it was.
void MainWindow::vuefmt(int view) {
    state().settings.viewMode = view;
    switch (view) {
    case 1:
        setSteps(HScroll1, kLabelListSteps);
        Picture2.Visible(false);
        break;
    case 2:
        setSteps(HScroll1, kPictureGridSteps);
        Picture2.Visible(true);
        break;
    case 3:
        Picture2.Visible(false);
        // Going through small icons makes the switch to report a real change even when the list
        // was already in report view.
        ListView1.View(forms::lvwSmallIcon);
        ListView1.View(forms::lvwReport);
        ListView1.Visible(true);
        break;
    case 4:
        Picture2.Visible(false);
        ListView1.View(forms::lvwSmallIcon);
        ListView1.Visible(true);
        break;
    case 5:
        setSteps(HScroll1, kPictureGridSteps);
        Picture2.Visible(true);
        ListView1.Visible(false);
        break;
    default: break;
    }
    refreshlist();
}

namespace {

void placeLabels(MainWindow& f, bool paged) {
    // Label elements count from 1, and all 60 are moved in both layouts: the paged one has places
    // for 54 and parks the rest out of sight.
    for (int i = 1; i <= kLabelsOnScreen; ++i) {
        const TwipsPoint at = labelPlace(i, paged);
        f.Label20[i].Move(at.left, at.top);
    }
}

} // namespace

void MainWindow::lset1() { placeLabels(*this, false); }

void MainWindow::lset2() { placeLabels(*this, true); }

void MainWindow::HScroll1_Change() {
    drvopensave.SetFocus();
    // The answer is kept until the caption backgrounds are cleared, so the marks go even when
    // nothing is redrawn; captionMarked() reads an opaque background as a mark.
    const bool redraw = browser.scrolledTo(HScroll1.Value());
    for (int k = 0; k < kPictureSlots; ++k) Lab[k].BackStyle(forms::vbTransparent);
    if (redraw) drawlist();
}

void MainWindow::ListView1_ColumnClick(int column) {
    ColumnSort sort;
    // A column without a sort of its own keeps the stored method and key, yet the direction below
    // still flips.
    if (columnSort(column, sort)) {
        state().settings.sortMethod = sort.sortMethod;
        ListView1.SortKey(sort.sortKey);
    }
    ListView1.SortOrder(ListView1.SortOrder() == forms::lvwAscending ? forms::lvwDescending
                                                                     : forms::lvwAscending);
    ListView1.Sorted(true);
}

} // namespace hub
