/*
 * Implements a list control whose rows live in a ListRows store and are drawn by two Qt views, a
 * report table and an icon list, sharing one model and one selection model. Edits go to the store
 * first; small ones repaint a row at once, while others mark the model pending until a timer, a
 * paint or a call that needs positions resets it and restores the selection. The store decides
 * what is selected: clicks are written into it from the selection signal, and changes made by code
 * are pushed to the views under the syncing flag, so they do not come back as user input.
 */
#include "platform/forms/listview.h"

#include "platform/forms/imagelist.h"
#include "platform/forms/internal/catch_up_filter.h"
#include "platform/forms/internal/collection_errors.h"
#include "platform/forms/internal/field_text.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/units.h"
#include "platform/system/host_names.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

namespace {

// The rows as Qt's views read them. The row count the views know is a snapshot taken at the
// last reset; the rows may have moved on since, so every read checks its bounds.
class RowsModel : public QAbstractTableModel {
public:
    RowsModel(ListView& view, forms::ListItems& items, ListRows& rows, forms::ColumnHeaders& columns)
        : view_(view), items_(items), rows_(rows), columns_(columns) {}

    // Qt also asks for the children of a cell; answering zero there keeps the model a flat table.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shownColumns_; }

    // Column 0 is the row's own text and column n is sub-item n, so sub-items count from 1. A
    // position the store no longer has yields empty values for every role.
    QVariant data(const QModelIndex& index, int role) const override {
        const ListRows::Id row = rows_.shownAt(index.row());
        if (row == ListRows::kNone) return {};
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole: return text(column == 0 ? rows_.text(row) : rows_.subItem(row, column));
        case Qt::DecorationRole:
            if (column == 0) return icon(rows_.smallIconIndex(row));
            return {};
        case Qt::SizeHintRole:
            // Outside the icon views iconCell_ is invalid, and the empty answer lets the delegate
            // measure the cell itself.
            if (column == 0 && iconCell_.isValid()) return iconCell_;
            return {};
        case Qt::TextAlignmentRole:
            // With no headers the model still shows one column, so the column is checked before it
            // is looked up. Item() counts from 1: column 0 reads Item(1).
            if (column < columns_.Count()) {
                const int a = columns_.Item(column + 1).Alignment;
                // Any alignment other than right or centre is drawn to the left.
                return int((a == lvwColumnRight    ? Qt::AlignRight
                            : a == lvwColumnCenter ? Qt::AlignHCenter
                                                   : Qt::AlignLeft) |
                           Qt::AlignVCenter);
            }
            return {};
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // The single column shown when there are no headers gets a blank title here.
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section >= columns_.Count()) return {};
        return detail::qstr(columns_.Item(section + 1).Text);
    }

    // Brings the views up to date with the rows (one reset for any number of changes).
    void catchUp() {
        // Cleared first, so that a change reported during the reset schedules another catch-up
        // instead of being swallowed.
        pending_ = false;
        // The order must be settled before fitIconCell walks it and before the views start asking
        // for rows by position.
        rows_.ensureOrder();
        beginResetModel();
        // Measured inside the reset, so the size hints the views ask for afterwards already carry
        // the new size.
        iconCell_ = fitIconCell ? fitIconCell() : QSize();
        shownRows_ = rows_.count();
        // At least one column, so rows added before any header are still visible.
        shownColumns_ = std::max(1, columns_.Count());
        endResetModel();
    }
    // Merges any number of changes into one reset: a thousand additions in a row start one timer,
    // because all but the first find pending_ set. The model is the timer's context, so destroying
    // it cancels the call.
    void rowsChanged() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            // A paint, a hit test or a column change may have caught up before the timer fired;
            // then there is nothing left to do.
            if (pending_) afterCatchUp();
        });
    }
    bool pending() const { return pending_; }
    // The complete catch-up, set by the ListView: it runs catchUp() and then restores the
    // selection. Code outside the model calls this one, since catchUp() alone would leave the
    // views with nothing selected.
    std::function<void()> afterCatchUp;
    // The size of every item in the icon views (all items share one), invalid in the report view.
    std::function<QSize()> fitIconCell;

    // Repaints one row without a reset. Positions outside the last snapshot, such as -1 for a row
    // that is not in the order, are dropped, and so is everything while a reset is due, since that
    // redraws the row anyway.
    void rowChanged(int position) {
        if (pending_ || position < 0 || position >= shownRows_) return;
        emit dataChanged(index(position, 0), index(position, shownColumns_ - 1));
    }

    // The list is borrowed, so it must live for as long as it is set here. No signal is sent; the
    // caller repaints the views.
    void setImages(const ImageList* images) {
        images_ = images;
        icons_.clear();
        iconsVersion_ = images ? images->version() : 0;
    }

private:
    // A mark that turns the drawing order is shown, never obeyed: a name cannot pose as another.
    static QString text(std::string_view utf8) {
        const std::string shown = sys::visibleDirectionMarks(utf8);
        return QString::fromUtf8(shown.data(), qsizetype(shown.size()));
    }

    // The drawn icon of an icon key's index, drawn once per key and image list version.
    QVariant icon(std::uint32_t index) const {
        // Index 0 stands for a row without an icon.
        if (!images_ || index == 0) return {};
        // A drawn icon holds good only for one version of the image list and one generation of the
        // rows, whose key indices it is filed under. A change in either empties the whole cache.
        if (images_->version() != iconsVersion_ || iconsGeneration_ != rows_.generation()) {
            icons_.clear();
            iconsVersion_ = images_->version();
            iconsGeneration_ = rows_.generation();
        }
        // Grows to the full number of keys in one step: with 8 keys, the first row asking for
        // index 5 makes room for all 8. An index still out of range after that gets no icon.
        if (icons_.size() <= index) icons_.resize(rows_.smallIconCount());
        if (index >= icons_.size()) return {};
        std::optional<QPixmap>& drawn = icons_[index];
        if (!drawn) {
            // An empty pixmap is stored before the lookup, so a key without a picture is
            // remembered as such and not looked up again at each paint.
            drawn.emplace();
            if (const QImage* img = detail::imageOf(images_->Picture(rows_.smallIconKey(index))))
                *drawn = QPixmap::fromImage(img->scaled(images_->ImageWidth(), images_->ImageHeight(),
                                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        return drawn->isNull() ? QVariant() : QVariant(*drawn);
    }

    ListView& view_;
    forms::ListItems& items_;
    ListRows& rows_;
    forms::ColumnHeaders& columns_;
    const ImageList* images_ = nullptr;
    // Mutable because it is filled while the const data() is answering a view.
    mutable std::vector<std::optional<QPixmap>> icons_; // by icon key index
    mutable unsigned iconsVersion_ = 0;
    mutable std::uint32_t iconsGeneration_ = 0;
    int shownRows_ = 0;
    // Starts at 1, the same minimum catchUp() keeps.
    int shownColumns_ = 1;
    // True from the first change the views have not seen until the next catchUp(). Meanwhile,
    // positions in the views may not match the rows.
    bool pending_ = false;
    QSize iconCell_;
};

} // namespace

// The Qt side of the control. The stack owns both views and, as its parent, the model; the
// pointers here only refer to them, so deleting this struct destroys no widget.
struct ListView::Window {
    QStackedWidget* stack = nullptr;
    QTreeView* report = nullptr;
    QListView* icons = nullptr;
    RowsModel* model = nullptr;
    // Set while code writes the selection into the views, so the signal handlers neither write it
    // back to the rows nor report a click.
    bool syncing = false;
    bool buttonDown = false; // a mouse button is down on the rows
};

namespace {

// Notes when a mouse button goes down on the rows and up again. A plain press on a selected
// row keeps the selection for a drag of it (the release without a drag narrows it to that row):
// the moves that follow while the button is held never sweep a new selection, and the release
// that ends a drag off the row (over the control it was dropped on) leaves the selection as it
// was.
class ButtonWatch : public QObject {
public:
    // The view owns the watch. The watches of both views write to the same flag, the window's
    // buttonDown.
    ButtonWatch(QAbstractItemView* view, bool& down) : QObject(view), view_(view), down_(down) {}

protected:
    bool eventFilter(QObject* object, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // The filter runs before the view handles the press, so the flag is already up when
            // the press moves the current row. The currentChanged handler relies on this to leave
            // the click to the release.
            down_ = true;
            auto* m = static_cast<QMouseEvent*>(e);
            const QModelIndex at = view_->indexAt(m->position().toPoint());
            // Only a plain left press on a row already selected counts. With Ctrl or Shift, or on
            // an unselected row, the view selects in its usual way.
            onSelection_ = m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier &&
                           at.isValid() && view_->selectionModel()->isSelected(at);
            pressed_ = at;
            return false;
        }
        case QEvent::MouseButtonRelease: {
            down_ = false;
            // A release over the pressed row is no drag and passes through, letting the view
            // narrow the selection to that row.
            const bool draggedOff =
                onSelection_ && !releasing_ &&
                view_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()) != pressed_;
            onSelection_ = false;
            if (!draggedOff) return false;
            // The view ends its press as ever, but selects nothing at the point of the drop.
            const QAbstractItemView::SelectionMode mode = view_->selectionMode();
            view_->setSelectionMode(QAbstractItemView::NoSelection);
            // The copy sent below comes through this same filter; with releasing_ set and
            // onSelection_ cleared it goes straight on to the view.
            releasing_ = true;
            const std::unique_ptr<QEvent> again(e->clone());
            QCoreApplication::sendEvent(object, again.get());
            releasing_ = false;
            view_->setSelectionMode(mode);
            // The view has already handled the copy, so the original stops here; passing it on
            // would deliver the release a second time, now with selecting switched on again.
            return true;
        }
        case QEvent::MouseMove:
            // Moves are swallowed only while the left button is held after such a press, so
            // hovering and ordinary sweeps still reach the view.
            return onSelection_ && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton);
        default: return false;
        }
    }

private:
    QAbstractItemView* view_;
    bool& down_;
    bool onSelection_ = false;
    QPersistentModelIndex pressed_;
    bool releasing_ = false;
};

// Calls back when the view's font or style changes: the items' size follows both.
class OnFontChange : public QObject {
public:
    OnFontChange(QObject* parent, std::function<void()> changed)
        : QObject(parent), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

// Draws the report's cells. A text that holds right-to-left letters is laid out as a unit, left
// to right, in its own column and cut to fit it: the toolkit's own layout of such a text in a
// left-to-right row draws an ending such as ".wav" over its letters.
class ReportCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Plain cells go to the base class with the untouched option, which it fills in itself. For
    // the others the style paints the cell with its text removed, and the text is then drawn on
    // top by drawFieldText().
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (!(opt.features & QStyleOptionViewItem::HasDisplay) || !detail::holdsRightToLeft(opt.text)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // Insets the text by the style's focus margin plus one pixel on each side: a margin of 2
        // starts the text 3 pixels in.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // Asked for while opt still holds its text, because the style may lay the cell out from
        // it.
        const QRect textRect =
            style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
        const QString text = opt.text;
        // Without text the style draws just the background, the selection and the icon.
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
        // The painter is shared with the cells drawn next, so the font and pen changes are undone
        // afterwards.
        p->save();
        p->setFont(opt.font);
        p->setPen(opt.state & QStyle::State_Selected ? opt.palette.highlightedText().color()
                                                     : opt.palette.text().color());
        detail::drawFieldText(*p, QRectF(textRect), text, Qt::AlignVCenter);
        p->restore();
    }
};

} // namespace

// Builds both views over one model, installs the callbacks and links the selection both ways. The
// property setters run last, since they need the finished widgets, and they carry the given
// properties into Qt through the same code as later changes.
ListView::ListView(Container* parent, Rect at, const Props& props)
    : Control(parent, at, commonOf(props)), p_(props) {
    p_.Font = inheritFont(parent, p_.Font);
    items_.rows_.setSort(p_.Sorted, p_.SortKey, p_.SortOrder);
    window_ = new Window;
    Window& w = *window_;
    w.stack = new QStackedWidget();
    w.model = new RowsModel(*this, items_, items_.rows_, columns_);
    w.model->setParent(w.stack);
    w.report = new QTreeView();
    w.report->setRootIsDecorated(false);
    // Lets Qt measure one row and use its height for all, rather than asking for the size of each.
    w.report->setUniformRowHeights(true);
    w.report->setItemsExpandable(false);
    w.report->setSelectionBehavior(QAbstractItemView::SelectRows);
    w.report->setModel(w.model);
    w.report->setItemDelegate(new ReportCellDelegate(w.report));
    // The header never makes a section narrower than its minimum, so zero is needed for small
    // column widths to be taken as given.
    w.report->header()->setMinimumSectionSize(0);
    w.report->header()->setStretchLastSection(false);
    w.report->header()->setSectionsMovable(false);
    w.report->header()->setSectionsClickable(true);
    w.icons = new QListView();
    w.icons->setViewMode(QListView::ListMode);
    w.icons->setFlow(QListView::LeftToRight);
    w.icons->setWrapping(true);
    w.icons->setResizeMode(QListView::Adjust);
    w.icons->setUniformItemSizes(true);
    w.icons->setModel(w.model);
    // A new font or style makes the measured item size stale. This only schedules a catch-up, so
    // the measuring happens after the view has dealt with the event itself.
    w.icons->installEventFilter(new OnFontChange(w.icons, [this] { rowsChanged(); }));
    // Must follow setModel() on both views, because setModel() gives a view a fresh selection
    // model. Sharing one keeps the selection and the current row when the control switches views,
    // and one set of connections serves both.
    w.icons->setSelectionModel(w.report->selectionModel());
    w.stack->addWidget(w.report);
    w.stack->addWidget(w.icons);
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(w.report), static_cast<QAbstractItemView*>(w.icons)}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Item views receive mouse and paint events on their viewport, so the filters go there and
        // not on the view.
        v->viewport()->installEventFilter(new ButtonWatch(v, window_->buttonDown));
        // A paint that comes before the timer brings the model up to date first, so stale rows are
        // not drawn. The window_ test covers paints arriving after the destructor has let go of
        // it.
        v->viewport()->installEventFilter(new detail::CatchUpBeforePaint(v, [this] {
            if (window_ && window_->model->pending()) window_->model->afterCatchUp();
        }));
    }
    w.model->fitIconCell = [this]() -> QSize {
        // An invalid size leaves the report to its own row heights.
        if (p_.View == lvwReport) return {};
        // Every item is as wide as the widest name as the view's own style lays it out (its
        // margins, its font), so no name is cut in any style.
        QListView* view = window_->icons;
        const QFontMetrics metrics(view->font());
        QString widest;
        int widestPx = 0;
        const ListRows& rows = items_.rows_;
        for (const ListRows::Id row : rows.order()) {
            // Converted just as the model does for display, so the measured text is the drawn
            // text; visible marks take up width too.
            const std::string shown = sys::visibleDirectionMarks(rows.text(row));
            const QString text = QString::fromUtf8(shown.data(), qsizetype(shown.size()));
            const int px = metrics.horizontalAdvance(text);
            if (px > widestPx || widest.isEmpty()) {
                widestPx = px;
                widest = text;
            }
        }
        // Without an image list, room for a 16 by 16 icon is kept.
        const int iconWidth = smallIcons_ ? smallIcons_->ImageWidth() : 16;
        const int iconHeight = smallIcons_ ? smallIcons_->ImageHeight() : 16;
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.fontMetrics = metrics;
        option.decorationSize = QSize(iconWidth, iconHeight);
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        option.text = widest;
        const QSize styled = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view);
        constexpr int kPadding = 12; // the gap between icon and name, and the focus frame
        constexpr int kSlack = 4;    // rounding between the measure and the drawing
        // The larger of the style's measure and a plain sum wins. With an icon of 16, a widest
        // name of 100 and a style width of 120, the sum 16 + 100 + 12 = 128 wins and the item is
        // 132 wide. For the height, a style height of 18, an icon of 16 and a font height of 15
        // give max(18, 20, 19) = 20.
        return QSize(std::max(styled.width(), iconWidth + widestPx + kPadding) + kSlack,
                     std::max({styled.height(), iconHeight + 4, metrics.height() + 4}));
    };
    w.model->afterCatchUp = [this] {
        window_->model->catchUp();
        // A reset forgets the views' selection: give them the rows' own.
        showRowsSelection();
    };

    detail::attachWidget(*this, w.stack);
    detail::installBridge(*this, w.report, false);
    detail::installBridge(*this, w.icons, false);
    detail::installBridge(*this, w.report->viewport(), true, true);
    detail::installBridge(*this, w.icons->viewport(), true, true);

    QItemSelectionModel* sm = w.report->selectionModel();
    // Carries what the user selects into the rows. The stack is the context object, so the
    // connection ends with the widgets.
    QObject::connect(sm, &QItemSelectionModel::selectionChanged, w.stack,
                     [this, sm](const QItemSelection& on, const QItemSelection& off) {
                         // The change came from the rows themselves, which already hold it.
                         if (window_->syncing) return;
                         ListRows& rows = items_.rows_;
                         // A row is selected while its first cell is: the icon view selects that
                         // cell alone, so its click takes the report's other cells of the row out
                         // of the selection and the row stays selected.
                         auto mark = [&](const QItemSelection& s) {
                             for (const QItemSelectionRange& r : s)
                                 for (int i = r.top(); i <= r.bottom(); ++i)
                                     rows.setSelected(rows.shownAt(i),
                                                      sm->isSelected(window_->model->index(i, 0)));
                         };
                         // Both passes read each row's present state instead of assuming it from
                         // the list it came in, so a row that appears in both ends up right
                         // whichever pass runs last.
                         mark(off);
                         mark(on);
                     });
    QObject::connect(sm, &QItemSelectionModel::currentChanged, w.stack,
                     [this](const QModelIndex& now, const QModelIndex&) {
                         if (window_->syncing) return;
                         // Qt updates the selection before it reports the new current row, so the
                         // handler above has already marked the row when it is tested below. An
                         // arrow key with Ctrl moves the current row without selecting it, and
                         // then no click is reported.
                         current_ = now.isValid() ? items_.rows_.at(now.row()) : ListRows::kNone;
                         // A key that moves the current row (arrows, Home, End, the pages, a
                         // typed letter) moves the selection with it: the row is clicked as
                         // by the mouse, whose own click comes with the release.
                         if (current_ != ListRows::kNone && items_.rows_.selected(current_) &&
                             !window_->buttonDown)
                             ItemClick(ListItem(this, current_));
                     });
    auto clicked = [this](const QModelIndex& index) {
        if (const ListRows::Id row = items_.rows_.at(index.row()); row != ListRows::kNone)
            ItemClick(ListItem(this, row));
    };
    QObject::connect(w.report, &QAbstractItemView::clicked, w.stack, clicked);
    QObject::connect(w.icons, &QAbstractItemView::clicked, w.stack, clicked);
    // Qt numbers sections from 0 and ColumnClick counts from 1, as the column headers do.
    QObject::connect(w.report->header(), &QHeaderView::sectionClicked, w.stack,
                     [this](int section) { ColumnClick(section + 1); });

    // Passing the stored value back is no change of view, so this call only picks the visible
    // widget and the focus and schedules no catch-up.
    View(p_.View);
    MultiSelect(p_.MultiSelect);
    FullRowSelect(p_.FullRowSelect);
    HideColumnHeaders(p_.HideColumnHeaders);
    w.report->setAllColumnsShowFocus(true);
    BackColor(p_.BackColor);
    ForeColor(p_.ForeColor);
}

// The views are cut off from the model before the members that hold the rows and columns are
// destroyed. Once the application is gone the widgets are not touched at all.
ListView::~ListView() {
    if (window_) {
        // The widgets go with the control's window after this; they must not read the rows.
        if (window_->stack && detail::applicationAlive()) {
            window_->report->setModel(nullptr);
            window_->icons->setModel(nullptr);
        }
        delete window_;
        window_ = nullptr;
    }
}

// Starts from the properties kept here and lets the base control write its common ones over them.
ListView::Props ListView::snapshot() const {
    Props p = p_;
    writeCommon(p);
    return p;
}

void ListView::rowsChanged() { window_->model->rowsChanged(); }

// With a catch-up due the reset will show the change, so the row's position is not worked out.
void ListView::rowChanged(ListRows::Id row) {
    if (!window_->model->pending()) window_->model->rowChanged(items_.rows_.positionOf(row));
}

// Unlike row changes, this catches up at once: the header has a section for a new column only
// after the reset, and the widths below are set on those sections. The timer that rowsChanged()
// may start finds nothing pending later.
void ListView::columnsChanged() {
    Window& w = *window_;
    w.model->rowsChanged();
    w.model->afterCatchUp();
    QHeaderView* h = w.report->header();
    for (int i = 0; i < columns_.Count(); ++i) {
        const int width = columns_.Item(i + 1).Width;
        // A column of zero width is hidden rather than resized, and setting the flag on each pass
        // brings it back once it has a width again.
        h->setSectionHidden(i, width <= 0);
        if (width > 0) h->resizeSection(i, twipsToPixels(width));
    }
}

// Pushes one row's state to the views. The state is read from the store, so callers change the
// store first and call this afterwards.
void ListView::selectionChanged(ListRows::Id row) {
    Window& w = *window_;
    if (w.model->pending()) return; // the catch-up selects what the rows say
    const int at = items_.rows_.positionOf(row);
    if (at < 0) return;
    w.syncing = true;
    QItemSelectionModel* sm = w.report->selectionModel();
    const QModelIndex index = w.model->index(at, 0);
    // The Rows flag widens the single index to the whole row, as a click in the report does.
    sm->select(index,
               (items_.rows_.selected(row) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
    w.syncing = false;
}

// Needs a model that has caught up, because places in the row order are used directly as model
// rows. With rows 1, 2 and 4 selected it builds the ranges 1 to 2 and 4 to 4.
void ListView::showRowsSelection() {
    Window& win = *window_;
    win.syncing = true;
    // One range for each run of selected rows: a selection of every row is one range, however
    // many rows there are.
    QItemSelection sel;
    const ListRows& rows = items_.rows_;
    const std::vector<ListRows::Id>& order = rows.order();
    const int last = win.model->columnCount({}) - 1;
    for (size_t i = 0; i < order.size();) {
        if (!rows.selected(order[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < order.size() && rows.selected(order[j + 1])) ++j;
        sel.select(win.model->index(int(i), 0), win.model->index(int(j), last));
        i = j + 1;
    }
    QItemSelectionModel* sm = win.report->selectionModel();
    sm->select(sel, QItemSelectionModel::ClearAndSelect);
    // If there is no current row, or it is no longer in the order, the views' current index is
    // cleared. NoUpdate keeps the move from disturbing the selection just made.
    const int cur = current_ ? items_.rows_.positionOf(current_) : -1;
    sm->setCurrentIndex(cur >= 0 ? win.model->index(cur, 0) : QModelIndex(), QItemSelectionModel::NoUpdate);
    win.syncing = false;
}

// The marks go by position in the shown order, so the order is settled first. Rows past the end of
// a short vector are deselected. The current row stays as it is and no click is reported.
void ListView::selectRows(const std::vector<bool>& selected) {
    ListRows& rows = items_.rows_;
    rows.ensureOrder();
    const std::vector<ListRows::Id>& order = rows.order();
    bool taken = false; // a single-selection view takes the first marked row only
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool on = i < selected.size() && selected[i] && (p_.MultiSelect || !taken);
        taken = taken || on;
        rows.setSelected(order[i], on);
    }
    if (!window_->model->pending()) showRowsSelection(); // else the catch-up shows it
}

// Takes twips from the top left of the row area, which excludes the column headers. Pending
// changes are shown first, so that the position found on screen names the same row in the store; a
// point on no row gives an empty item.
ListItem ListView::HitTest(float x, float y) {
    Window& w = *window_;
    if (w.model->pending()) w.model->afterCatchUp();
    QAbstractItemView* view = p_.View == lvwReport ? static_cast<QAbstractItemView*>(w.report)
                                                   : static_cast<QAbstractItemView*>(w.icons);
    const QModelIndex index = view->indexAt(QPoint(twipsToPixels(int(x)), twipsToPixels(int(y))));
    const ListRows::Id row = index.isValid() ? items_.rows_.at(index.row()) : ListRows::kNone;
    return row != ListRows::kNone ? ListItem(this, row) : ListItem();
}

// The settings are stored even while sorting is off, so they are ready when it is turned on; the
// views are refreshed only if the rows are to be sorted.
void ListView::applySort() {
    items_.rows_.setSort(p_.Sorted, p_.SortKey, p_.SortOrder);
    if (p_.Sorted) rowsChanged();
}

// Every style other than the report is shown by the icon list.
void ListView::View(int style) {
    const bool changed = p_.View != style;
    p_.View = style;
    QWidget* shown = style == lvwReport ? static_cast<QWidget*>(window_->report) : window_->icons;
    window_->stack->setCurrentWidget(shown);
    // The keyboard given to the control goes to the rows it shows.
    window_->stack->setFocusProxy(shown);
    // The items' size follows the view: lay them out again.
    if (changed) rowsChanged();
}

void ListView::Sorted(bool on) {
    p_.Sorted = on;
    applySort();
}

void ListView::SortKey(int key) {
    // A negative key falls back to 0.
    p_.SortKey = std::max(0, key);
    applySort();
}

void ListView::SortOrder(int order) {
    // Any value other than descending counts as ascending.
    p_.SortOrder = order == lvwDescending ? lvwDescending : lvwAscending;
    applySort();
}

void ListView::FullRowSelect(bool on) { p_.FullRowSelect = on; }

// The modes bind only the user's input. Selection made by code is held to a single row in
// ListItem::Selected() and selectRows(), which read the property.
void ListView::MultiSelect(bool on) {
    p_.MultiSelect = on;
    const auto mode = on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    window_->report->setSelectionMode(mode);
    window_->icons->setSelectionMode(mode);
}

void ListView::HideColumnHeaders(bool on) {
    p_.HideColumnHeaders = on;
    window_->report->setHeaderHidden(on);
}

// Starts from each view's present palette, so setting one role keeps the others.
void ListView::setViewColour(int role, Colour c) {
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(window_->report),
                                 static_cast<QAbstractItemView*>(window_->icons)}) {
        QPalette pal = v->palette();
        pal.setColor(QPalette::ColorRole(role), detail::qcolour(c));
        v->setPalette(pal);
    }
}

void ListView::BackColor(Colour c) {
    p_.BackColor = c;
    setViewColour(QPalette::Base, c);
}

void ListView::ForeColor(Colour c) {
    p_.ForeColor = c;
    setViewColour(QPalette::Text, c);
}

// Setting a list empties the model's drawn icons before the repaints are asked for, so both views
// fetch the new pictures.
void ListView::SmallIcons(const ImageList* images) {
    smallIcons_ = images;
    // Icons are drawn at the list's own size, the size the items are measured with.
    if (images) window_->icons->setIconSize(QSize(images->ImageWidth(), images->ImageHeight()));
    window_->model->setImages(images);
    window_->report->viewport()->update();
    window_->icons->viewport()->update();
}

ListItem ListView::SelectedItem() {
    return items_.rows_.live(current_) ? ListItem(this, current_) : ListItem();
}

// An empty item, or one whose row is gone, only forgets the current row; the selection marks stay.
// Otherwise the work is done by Selected(true), which returns early for a row already selected and
// would then leave current_ unchanged.
void ListView::SelectedItem(const ListItem& item) {
    if (!item.rows()) {
        current_ = ListRows::kNone;
        return;
    }
    items_.rows_.setSelected(item.id_, false); // so Selected(true) below is a change
    ListItem(item).Selected(true);
}

// Gives the items in the order shown, which has to be settled before it is walked.
std::vector<ListItem> ListView::selectedItems() {
    std::vector<ListItem> out;
    items_.rows_.ensureOrder();
    for (const ListRows::Id row : items_.rows_.order())
        if (items_.rows_.selected(row)) out.push_back(ListItem(this, row));
    return out;
}

// ---- ListItem ----

ListItem::ListItem(ListView* view, ListRows::Id id)
    : view_(view), id_(id), generation_(view->items_.rows_.generation()) {}

// The gate for every access through an item. It answers null for an empty item, for a row that is
// no longer live and for an id from another generation of the rows, so an old handle reads as
// empty and its setters do nothing.
ListRows* ListItem::rows() const {
    if (!view_) return nullptr;
    ListRows& rows = view_->items_.rows_;
    return rows.generation() == generation_ && rows.live(id_) ? &rows : nullptr;
}

// Counts from 1, so 0 tells the caller that the row is gone.
int ListItem::Index() const {
    ListRows* r = rows();
    return r ? r->positionOf(id_) + 1 : 0;
}

// The getters copy the text out of the store, so the result stays good after later edits to the
// rows.
std::string ListItem::Text() const { return rows() ? std::string(rows()->text(id_)) : std::string(); }
std::string ListItem::Key() const { return rows() ? std::string(rows()->key(id_)) : std::string(); }
std::string ListItem::SmallIcon() const {
    return rows() ? std::string(rows()->smallIcon(id_)) : std::string();
}
std::string ListItem::Tag() const { return rows() ? std::string(rows()->tag(id_)) : std::string(); }
std::string ListItem::SubItems(int n) const {
    return rows() ? std::string(rows()->subItem(id_, n)) : std::string();
}
bool ListItem::Selected() const { return rows() && rows()->selected(id_); }

// The row is repainted only when the store reports a change; the icon and sub-item setters work
// the same way.
void ListItem::Text(const std::string& v) {
    if (ListRows* r = rows(); r && r->setText(id_, v)) view_->rowChanged(id_);
}

void ListItem::SmallIcon(const std::string& imageKey) {
    if (ListRows* r = rows(); r && r->setSmallIcon(id_, imageKey)) view_->rowChanged(id_);
}

void ListItem::Tag(const std::string& v) {
    // A tag is never drawn, so nothing is repainted.
    if (ListRows* r = rows()) (void)r->setTag(id_, v);
}

void ListItem::SubItems(int n, const std::string& v) {
    if (ListRows* r = rows(); r && r->setSubItem(id_, n, v)) view_->rowChanged(id_);
}

// Each change goes to the store first and then to the views through selectionChanged(), whose
// syncing flag keeps it from being reported as a click. In a single-selection view the other
// selected rows are cleared before this one is set.
void ListItem::Selected(bool on) {
    ListRows* r = rows();
    if (!r || r->selected(id_) == on) return;
    if (on && !view_->p_.MultiSelect) {
        for (const ListRows::Id other : r->order())
            if (r->selected(other)) {
                r->setSelected(other, false);
                view_->selectionChanged(other);
            }
    }
    r->setSelected(id_, on);
    // Selecting makes the row current; deselecting leaves the current row alone.
    if (on) view_->current_ = id_;
    view_->selectionChanged(id_);
    // Moves the views' current index along, so that the arrow keys go on from this row. If a
    // catch-up is due, showRowsSelection() does this from current_.
    if (on && !view_->window_->model->pending()) {
        auto* w = view_->window_;
        w->syncing = true;
        w->report->selectionModel()->setCurrentIndex(w->model->index(Index() - 1, 0),
                                                     QItemSelectionModel::NoUpdate);
        w->syncing = false;
    }
}

// A row just added has no model index until the catch-up, so that comes first. Both views are
// scrolled, not just the visible one.
void ListItem::EnsureVisible() {
    if (!rows()) return;
    auto* w = view_->window_;
    if (w->model->pending()) w->model->afterCatchUp();
    const QModelIndex index = w->model->index(Index() - 1, 0);
    w->report->scrollTo(index);
    w->icons->scrollTo(index);
}

// ---- ColumnHeaders ----

int ColumnHeaders::Add(const std::string& text, int widthTwips, int alignment, int index) {
    ColumnHeader c{text, std::max(0, widthTwips), alignment};
    int at = index >= 1 && index <= Count() ? index - 1 : Count();
    columns_.insert(columns_.begin() + at, c);
    view_.columnsChanged();
    return at + 1;
}

void ColumnHeaders::Clear() {
    columns_.clear();
    view_.columnsChanged();
}

// An index out of range gives a shared blank header instead of failing. A reference to a real
// column lasts only until columns are next added or cleared.
const ColumnHeader& ColumnHeaders::Item(int index) const {
    static const ColumnHeader none{};
    return index >= 1 && index <= Count() ? columns_[size_t(index - 1)] : none;
}

void ColumnHeaders::Text(int index, const std::string& text) {
    if (index < 1 || index > Count()) return;
    columns_[size_t(index - 1)].Text = text;
    view_.columnsChanged();
}

// An unknown index is ignored. A width of 0 or less hides the column, and a later positive one
// shows it again.
void ColumnHeaders::Width(int index, int widthTwips) {
    if (index < 1 || index > Count()) return;
    columns_[size_t(index - 1)].Width = std::max(0, widthTwips);
    view_.columnsChanged();
}

// ---- ListItems ----

ListItem ListItems::Add(int index, const std::string& key, const std::string& text,
                        const std::string& smallIcon) {
    // Turns the index counted from 1 into a place counted from 0; an index below 1 is passed on as
    // -1, meaning that no place was given.
    const ListRows::Id row = rows_.add(index >= 1 ? index - 1 : -1, key, text, smallIcon);
    // A refused row is reported as a key already in use, and the views are not told of any change.
    if (row == ListRows::kNone) {
        detail::raiseKeyNotUnique();
        return {};
    }
    view_.rowsChanged();
    return ListItem(&view_, row);
}

// The current row is forgotten along with the rows, so SelectedItem() has no old id to look up. An
// empty list is left alone and causes no reset.
void ListItems::Clear() {
    if (rows_.count() == 0) return;
    view_.current_ = ListRows::kNone;
    rows_.clear();
    view_.rowsChanged();
}

bool ListItems::Remove(int index) {
    const ListRows::Id row = rows_.at(index - 1);
    if (row == ListRows::kNone) {
        detail::raiseIndexOutOfBounds();
        return false;
    }
    // Forgotten before the row goes, so current_ does not keep the id of a removed row.
    if (view_.current_ == row) view_.current_ = ListRows::kNone;
    (void)rows_.remove(row);
    view_.rowsChanged();
    return true;
}

bool ListItems::Remove(const std::string& key) {
    const ListRows::Id row = rows_.find(key);
    if (row == ListRows::kNone) {
        detail::raiseElementNotFound();
        return false;
    }
    // Goes through the removal by index, which also looks after the current row; positions count
    // from 0 and the index from 1.
    return Remove(rows_.positionOf(row) + 1);
}

// Unlike Remove(), a lookup that finds nothing raises no error and gives an empty item, which the
// caller can test by its Index() of 0.
ListItem ListItems::Item(int index) {
    const ListRows::Id row = rows_.at(index - 1);
    return row != ListRows::kNone ? ListItem(&view_, row) : ListItem();
}

ListItem ListItems::Item(const std::string& key) {
    const ListRows::Id row = rows_.find(key);
    return row != ListRows::kNone ? ListItem(&view_, row) : ListItem();
}

} // namespace forms
