#include "platform/forms/listview.h"

#include "platform/forms/imagelist.h"
#include "platform/forms/internal/catch_up_filter.h"
#include "platform/forms/internal/collection_errors.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/units.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>

#include <unordered_map>

namespace forms {

namespace {

// The rows as Qt's views read them. The row count the views know is a snapshot taken at the
// last reset; the rows may have moved on since, so every read checks its bounds.
class RowsModel : public QAbstractTableModel {
public:
    RowsModel(ListView& view, forms::ListItems& items, ListRows& rows, forms::ColumnHeaders& columns)
        : view_(view), items_(items), rows_(rows), columns_(columns) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shownColumns_; }

    QVariant data(const QModelIndex& index, int role) const override {
        const ListRow* row = index.row() < rows_.count() ? rows_.rows()[size_t(index.row())].get() : nullptr;
        if (!row) return {};
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole: return detail::qstr(column == 0 ? row->text : row->subItem(column));
        case Qt::DecorationRole:
            if (column == 0 && !row->smallIcon.empty()) return icon(row->smallIcon);
            return {};
        case Qt::SizeHintRole:
            if (column == 0 && iconCell_.isValid()) return iconCell_;
            return {};
        case Qt::TextAlignmentRole:
            if (column < columns_.Count()) {
                const int a = columns_.Item(column + 1).Alignment;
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
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section >= columns_.Count()) return {};
        return detail::qstr(columns_.Item(section + 1).Text);
    }

    // Brings the views up to date with the rows (one reset for any number of changes).
    void catchUp() {
        pending_ = false;
        rows_.ensureOrder();
        beginResetModel();
        iconCell_ = fitIconCell ? fitIconCell() : QSize();
        shownRows_ = rows_.count();
        shownColumns_ = std::max(1, columns_.Count());
        endResetModel();
    }
    void rowsChanged() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            if (pending_) afterCatchUp();
        });
    }
    bool pending() const { return pending_; }
    std::function<void()> afterCatchUp;
    // The size of every item in the icon views (all items share one), invalid in the report view.
    std::function<QSize()> fitIconCell;

    void rowChanged(int position) {
        if (pending_ || position < 0 || position >= shownRows_) return;
        emit dataChanged(index(position, 0), index(position, shownColumns_ - 1));
    }

    void setImages(const ImageList* images) {
        images_ = images;
        icons_.clear();
        iconsVersion_ = images ? images->version() : 0;
    }

private:
    QVariant icon(const std::string& key) const {
        if (!images_) return {};
        if (images_->version() != iconsVersion_) {
            icons_.clear();
            iconsVersion_ = images_->version();
        }
        auto it = icons_.find(key);
        if (it == icons_.end()) {
            QPixmap pm;
            if (const QImage* img = detail::imageOf(images_->Picture(key)))
                pm = QPixmap::fromImage(img->scaled(images_->ImageWidth(), images_->ImageHeight(),
                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            it = icons_.emplace(key, pm).first;
        }
        return it->second.isNull() ? QVariant() : QVariant(it->second);
    }

    ListView& view_;
    forms::ListItems& items_;
    ListRows& rows_;
    forms::ColumnHeaders& columns_;
    const ImageList* images_ = nullptr;
    mutable std::unordered_map<std::string, QPixmap> icons_;
    mutable unsigned iconsVersion_ = 0;
    int shownRows_ = 0;
    int shownColumns_ = 1;
    bool pending_ = false;
    QSize iconCell_;
};

} // namespace

struct ListView::Window {
    QStackedWidget* stack = nullptr;
    QTreeView* report = nullptr;
    QListView* icons = nullptr;
    RowsModel* model = nullptr;
    bool syncing = false;
};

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
    w.report->setUniformRowHeights(true);
    w.report->setItemsExpandable(false);
    w.report->setSelectionBehavior(QAbstractItemView::SelectRows);
    w.report->setModel(w.model);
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
    w.icons->setSelectionModel(w.report->selectionModel());
    w.stack->addWidget(w.report);
    w.stack->addWidget(w.icons);
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(w.report), static_cast<QAbstractItemView*>(w.icons)}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->viewport()->installEventFilter(new detail::CatchUpBeforePaint(v, [this] {
            if (window_ && window_->model->pending()) window_->model->afterCatchUp();
        }));
    }
    w.model->fitIconCell = [this]() -> QSize {
        if (p_.View == lvwReport) return {};
        // Every item is as wide as the widest name, so no name is cut.
        const QFontMetrics metrics(window_->icons->font());
        int widest = 0;
        for (const auto& row : items_.rows_.rows())
            widest = std::max(widest, metrics.horizontalAdvance(detail::qstr(row->text)));
        const int iconWidth = smallIcons_ ? smallIcons_->ImageWidth() : 16;
        const int iconHeight = smallIcons_ ? smallIcons_->ImageHeight() : 16;
        constexpr int kPadding = 12; // the gap between icon and name, and the focus frame
        return QSize(iconWidth + widest + kPadding, std::max(iconHeight, metrics.height()) + 4);
    };
    w.model->afterCatchUp = [this] {
        Window& win = *window_;
        win.model->catchUp();
        // A reset forgets the views' selection: give them the rows' own.
        win.syncing = true;
        QItemSelection sel;
        const auto& rows = items_.rows_.rows();
        const int last = win.model->columnCount({}) - 1;
        for (size_t i = 0; i < rows.size();) {
            if (!rows[i]->selected) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < rows.size() && rows[j + 1]->selected) ++j;
            sel.select(win.model->index(int(i), 0), win.model->index(int(j), last));
            i = j + 1;
        }
        QItemSelectionModel* sm = win.report->selectionModel();
        sm->select(sel, QItemSelectionModel::ClearAndSelect);
        const int cur = current_ ? items_.rows_.positionOf(current_) : -1;
        sm->setCurrentIndex(cur >= 0 ? win.model->index(cur, 0) : QModelIndex(),
                            QItemSelectionModel::NoUpdate);
        win.syncing = false;
    };

    detail::attachWidget(*this, w.stack);
    detail::installBridge(*this, w.report, false);
    detail::installBridge(*this, w.icons, false);
    detail::installBridge(*this, w.report->viewport(), true, true);
    detail::installBridge(*this, w.icons->viewport(), true, true);

    QItemSelectionModel* sm = w.report->selectionModel();
    QObject::connect(sm, &QItemSelectionModel::selectionChanged, w.stack,
                     [this](const QItemSelection& on, const QItemSelection& off) {
                         if (window_->syncing) return;
                         const auto& rows = items_.rows_.rows();
                         auto mark = [&](const QItemSelection& s, bool value) {
                             for (const QItemSelectionRange& r : s)
                                 for (int i = r.top(); i <= r.bottom(); ++i)
                                     if (i < int(rows.size())) rows[size_t(i)]->selected = value;
                         };
                         mark(off, false);
                         mark(on, true);
                     });
    QObject::connect(sm, &QItemSelectionModel::currentChanged, w.stack,
                     [this](const QModelIndex& now, const QModelIndex&) {
                         if (!window_->syncing)
                             current_ = now.isValid() ? items_.rows_.at(now.row()) : nullptr;
                     });
    auto clicked = [this](const QModelIndex& index) {
        if (ListRow* row = items_.rows_.at(index.row())) ItemClick(ListItem(this, row));
    };
    QObject::connect(w.report, &QAbstractItemView::clicked, w.stack, clicked);
    QObject::connect(w.icons, &QAbstractItemView::clicked, w.stack, clicked);
    QObject::connect(w.report->header(), &QHeaderView::sectionClicked, w.stack,
                     [this](int section) { ColumnClick(section + 1); });

    View(p_.View);
    MultiSelect(p_.MultiSelect);
    FullRowSelect(p_.FullRowSelect);
    HideColumnHeaders(p_.HideColumnHeaders);
    w.report->setAllColumnsShowFocus(true);
    BackColor(p_.BackColor);
    ForeColor(p_.ForeColor);
}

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

ListView::Props ListView::snapshot() const {
    Props p = p_;
    writeCommon(p);
    return p;
}

void ListView::rowsChanged() { window_->model->rowsChanged(); }

void ListView::rowChanged(const ListRow* row) {
    if (!window_->model->pending()) window_->model->rowChanged(items_.rows_.positionOf(row));
}

void ListView::columnsChanged() {
    Window& w = *window_;
    w.model->rowsChanged();
    w.model->afterCatchUp();
    QHeaderView* h = w.report->header();
    for (int i = 0; i < columns_.Count(); ++i) {
        const int width = columns_.Item(i + 1).Width;
        h->setSectionHidden(i, width <= 0);
        if (width > 0) h->resizeSection(i, twipsToPixels(width));
    }
}

void ListView::selectionChanged(ListRow* row) {
    Window& w = *window_;
    if (w.model->pending()) return; // the catch-up selects what the rows say
    const int at = items_.rows_.positionOf(row);
    if (at < 0) return;
    w.syncing = true;
    QItemSelectionModel* sm = w.report->selectionModel();
    const QModelIndex index = w.model->index(at, 0);
    sm->select(index, (row->selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                          QItemSelectionModel::Rows);
    w.syncing = false;
}

void ListView::applySort() {
    items_.rows_.setSort(p_.Sorted, p_.SortKey, p_.SortOrder);
    if (p_.Sorted) rowsChanged();
}

void ListView::View(int style) {
    const bool changed = p_.View != style;
    p_.View = style;
    window_->stack->setCurrentWidget(style == lvwReport ? static_cast<QWidget*>(window_->report)
                                                        : window_->icons);
    // The items' size follows the view: lay them out again.
    if (changed) rowsChanged();
}

void ListView::Sorted(bool on) {
    p_.Sorted = on;
    applySort();
}

void ListView::SortKey(int key) {
    p_.SortKey = std::max(0, key);
    applySort();
}

void ListView::SortOrder(int order) {
    p_.SortOrder = order == lvwDescending ? lvwDescending : lvwAscending;
    applySort();
}

void ListView::FullRowSelect(bool on) { p_.FullRowSelect = on; }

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

void ListView::SmallIcons(const ImageList* images) {
    smallIcons_ = images;
    window_->model->setImages(images);
    window_->report->viewport()->update();
    window_->icons->viewport()->update();
}

ListItem ListView::SelectedItem() { return current_ ? ListItem(this, current_) : ListItem(); }

void ListView::SelectedItem(const ListItem& item) {
    if (!item.row_) {
        current_ = nullptr;
        return;
    }
    item.row_->selected = false; // so Selected(true) below is a change
    ListItem(item).Selected(true);
}

std::vector<ListItem> ListView::selectedItems() {
    std::vector<ListItem> out;
    items_.rows_.ensureOrder();
    for (const auto& row : items_.rows_.rows())
        if (row->selected) out.push_back(ListItem(this, row.get()));
    return out;
}

// ---- ListItem ----

namespace {
const std::string& none() {
    static const std::string empty;
    return empty;
}
} // namespace

int ListItem::Index() const { return row_ ? view_->items_.rows_.positionOf(row_) + 1 : 0; }
const std::string& ListItem::Text() const { return row_ ? row_->text : none(); }
const std::string& ListItem::Key() const { return row_ ? row_->key : none(); }
const std::string& ListItem::SmallIcon() const { return row_ ? row_->smallIcon : none(); }
const std::string& ListItem::Tag() const { return row_ ? row_->tag : none(); }
const std::string& ListItem::SubItems(int n) const { return row_ ? row_->subItem(n) : none(); }
bool ListItem::Selected() const { return row_ && row_->selected; }

void ListItem::Text(const std::string& v) {
    if (!row_ || row_->text == v) return;
    row_->text = v;
    view_->rowChanged(row_);
}

void ListItem::SmallIcon(const std::string& imageKey) {
    if (!row_ || row_->smallIcon == imageKey) return;
    row_->smallIcon = imageKey;
    view_->rowChanged(row_);
}

void ListItem::Tag(const std::string& v) {
    if (row_) row_->tag = v;
}

void ListItem::SubItems(int n, const std::string& v) {
    if (!row_ || n < 1 || row_->subItem(n) == v) return;
    row_->setSubItem(n, v);
    view_->rowChanged(row_);
}

void ListItem::Selected(bool on) {
    if (!row_ || row_->selected == on) return;
    if (on && !view_->p_.MultiSelect) {
        for (const auto& other : view_->items_.rows_.rows())
            if (other->selected) {
                other->selected = false;
                view_->selectionChanged(other.get());
            }
    }
    row_->selected = on;
    if (on) view_->current_ = row_;
    view_->selectionChanged(row_);
    if (on && !view_->window_->model->pending()) {
        auto* w = view_->window_;
        w->syncing = true;
        w->report->selectionModel()->setCurrentIndex(w->model->index(Index() - 1, 0),
                                                     QItemSelectionModel::NoUpdate);
        w->syncing = false;
    }
}

void ListItem::EnsureVisible() {
    if (!row_) return;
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

const ColumnHeader& ColumnHeaders::Item(int index) const {
    static const ColumnHeader none{};
    return index >= 1 && index <= Count() ? columns_[size_t(index - 1)] : none;
}

void ColumnHeaders::Text(int index, const std::string& text) {
    if (index < 1 || index > Count()) return;
    columns_[size_t(index - 1)].Text = text;
    view_.columnsChanged();
}

void ColumnHeaders::Width(int index, int widthTwips) {
    if (index < 1 || index > Count()) return;
    columns_[size_t(index - 1)].Width = std::max(0, widthTwips);
    view_.columnsChanged();
}

// ---- ListItems ----

ListItem ListItems::Add(int index, const std::string& key, const std::string& text,
                        const std::string& smallIcon) {
    ListRow* row = rows_.add(index >= 1 ? index - 1 : -1, key, text, smallIcon);
    if (!row) {
        detail::raiseKeyNotUnique();
        return {};
    }
    view_.rowsChanged();
    return ListItem(&view_, row);
}

void ListItems::Clear() {
    if (rows_.count() == 0) return;
    view_.current_ = nullptr;
    rows_.clear();
    view_.rowsChanged();
}

bool ListItems::Remove(int index) {
    ListRow* row = rows_.at(index - 1);
    if (!row) {
        detail::raiseIndexOutOfBounds();
        return false;
    }
    if (view_.current_ == row) view_.current_ = nullptr;
    rows_.remove(row);
    view_.rowsChanged();
    return true;
}

bool ListItems::Remove(const std::string& key) {
    ListRow* row = rows_.find(key);
    if (!row) {
        detail::raiseElementNotFound();
        return false;
    }
    return Remove(rows_.positionOf(row) + 1);
}

ListItem ListItems::Item(int index) {
    ListRow* row = rows_.at(index - 1);
    return row ? ListItem(&view_, row) : ListItem();
}

ListItem ListItems::Item(const std::string& key) {
    ListRow* row = rows_.find(key);
    return row ? ListItem(&view_, row) : ListItem();
}

} // namespace forms
