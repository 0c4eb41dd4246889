#include "platform/forms/list_rows_room.h"

#include "platform/forms/internal/qt.h"
#include "platform/forms/lists.h"
#include "platform/forms/units.h"

#include <QCoreApplication>
#include <QListView>
#include <QScrollBar>

namespace forms {

namespace {

// The box's view with the rows the box holds now: the view hears of added rows one turn of the
// event loop later, in one call posted to its model, which is delivered here at once.
QListView* laidOut(ListBox& box) {
    auto* view = static_cast<QListView*>(detail::Access::peer(box)->widget.data());
    QCoreApplication::sendPostedEvents(view->model(), QEvent::MetaCall);
    view->doItemsLayout();
    return view;
}

} // namespace

int sidewaysBarHeight(ListBox& box) {
    QListView* view = laidOut(box);
    const QScrollBar* bar = view->horizontalScrollBar();
    if (view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || bar->maximum() <= bar->minimum())
        return 0;
    return pixelsToTwips(bar->sizeHint().height());
}

int rowsShownWhole(ListBox& box) {
    QListView* view = laidOut(box);
    if (view->model()->rowCount() == 0) return 0;
    const int row = view->sizeHintForRow(0);
    return row > 0 ? view->viewport()->height() / row : 0;
}

} // namespace forms
