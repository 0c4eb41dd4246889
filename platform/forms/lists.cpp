#include "platform/forms/lists.h"

#include "platform/forms/internal/catch_up_filter.h"
#include "platform/forms/internal/field_text.h"
#include "platform/forms/internal/list_presses.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/list_columns.h"
#include "platform/system/host_names.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace forms {

using detail::Access;

// ---- shared item operations ----

void ListControl::AddItem(const std::string& item, int index) {
    const int at = model_.add(item, index);
    inserted(at);
}

void ListControl::RemoveItem(int index) {
    if (model_.remove(index)) removed(index);
}

void ListControl::Clear() {
    model_.clear();
    cleared();
}

void ListControl::List(int index, const std::string& text) {
    if (!model_.valid(index)) return;
    model_.setText(index, text);
    retexted(index);
}

void ListControl::BackColor(Colour c) {
    back_ = c;
    showColours();
}

void ListControl::ForeColor(Colour c) {
    fore_ = c;
    showColours();
}

void ListControl::showColours() {
    QWidget* w = Access::peer(*this)->widget;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, detail::qcolour(back_));
    pal.setColor(QPalette::Text, detail::qcolour(fore_));
    w->setPalette(pal);
}

// ---- ListBox ----

namespace {

QListView* listView(Control& c) { return static_cast<QListView*>(Access::peer(c)->widget.data()); }
QComboBox* comboWidget(Control& c) { return static_cast<QComboBox*>(Access::peer(c)->widget.data()); }

} // namespace

// The items of a list box as its view reads them, straight from the box's own store: the
// toolkit keeps no object per item, so a list of 100,000 names costs little more than the names.
// The view learns of changes in one reset on the next turn of the event loop (or before it is
// touched or painted), so filling a list costs one reset, not one update per item.
class ListBox::ItemsModel : public QAbstractListModel {
public:
    ItemsModel(const ListModel& items, QObject* parent) : QAbstractListModel(parent), items_(items) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shown_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !items_.valid(index.row())) return {};
        // A mark that turns the drawing order is shown, never obeyed: a name cannot pose as another.
        return detail::qstr(sys::visibleDirectionMarks(items_.text(index.row())));
    }
    // Something changed: the view catches up later, in one reset.
    void changed() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            if (pending_ && afterCatchUp) afterCatchUp();
        });
    }
    bool pending() const { return pending_; }
    void catchUp() {
        pending_ = false;
        beginResetModel();
        shown_ = items_.count();
        endResetModel();
    }
    void retexted(int at) {
        if (!pending_ && at < shown_) emit dataChanged(index(at), index(at));
    }
    std::function<void()> afterCatchUp;

private:
    const ListModel& items_;
    int shown_ = 0;
    bool pending_ = false;
};

namespace {

// Draws items with '\t' aligned to the list's tab stops, each field a unit of its own (a
// right-to-left name turns no other field round). A field starts at the first stop past the end
// of the one before it, as a tab goes; in fixed columns it starts at its own stop whatever the
// fields before it hold, and is cut to end at the next.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(QObject* parent, QList<qreal> stops, bool fixed)
        : QStyledItemDelegate(parent), stops_(std::move(stops)), fixed_(fixed) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        p->save();
        p->setPen(opt.state & QStyle::State_Selected ? opt.palette.highlightedText().color()
                                                     : opt.palette.text().color());
        const QRectF row(opt.rect.adjusted(2, 0, 0, 0));
        if (!fixed_ && !detail::holdsRightToLeft(text)) {
            // Left-to-right fields alone lay out as one line with tabs, as they always have.
            QTextOption to;
            to.setTabArray(stops_);
            to.setWrapMode(QTextOption::NoWrap);
            p->drawText(row, text, to);
            p->restore();
            return;
        }
        const QFontMetricsF metrics(p->font());
        const QStringList fields = text.split(QLatin1Char('\t'));
        qreal start = 0;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const bool last = i + 1 == fields.size();
            const qreal end =
                fixed_ ? stopPast(start) : stopPast(start + metrics.horizontalAdvance(fields[i]));
            const qreal right = fixed_ && !last ? row.left() + end : row.right() + 1;
            detail::drawFieldText(
                *p, QRectF(row.left() + start, row.top(), right - row.left() - start, row.height()),
                fields[i]);
            start = end;
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!fixed_) return size;
        // A row in fixed columns is as wide as it is drawn: its last field from its own stop.
        // (The toolkit measures tabs at its own stops, and a list narrower than that would
        // scroll sideways to nothing.)
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStringList fields = opt.text.split(QLatin1Char('\t'));
        qreal start = 0;
        for (qsizetype i = 0; i + 1 < fields.size(); ++i) start = stopPast(start);
        const QFontMetricsF metrics(opt.font);
        size.setWidth(int(std::ceil(start + metrics.horizontalAdvance(fields.back()))) + 4);
        return size;
    }

private:
    // The first stop past x; past the last stop, the stops go on at the last step.
    qreal stopPast(qreal x) const {
        for (const qreal stop : stops_)
            if (stop > x) return stop;
        const qreal last = stops_.isEmpty() ? 0 : stops_.back();
        const qreal step = stops_.size() > 1  ? last - stops_[stops_.size() - 2]
                           : stops_.isEmpty() ? 32
                                              : last;
        return last + (std::floor((x - last) / step) + 1) * step;
    }

    QList<qreal> stops_;
    bool fixed_;
};

// A list box's view. Space chooses the row with the focus and nothing more: the view would also
// search for the next row whose text starts with a space (a numbered row does) and choose that
// one too, two clicks for one press.
class ListBoxView : public QListView {
protected:
    void keyboardSearch(const QString& search) override {
        if (search == QLatin1String(" ")) return;
        QListView::keyboardSearch(search);
    }
};

// Items flow down a column and on into the next; each column takes an equal share of the box.
void layOutColumns(QListView* w, int columns) {
    w->setFlow(QListView::TopToBottom);
    w->setWrapping(true);
    w->setResizeMode(QListView::Adjust);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int inner = std::max(1, w->width() - 2 * w->frameWidth());
    w->setGridSize(QSize(std::max(1, inner / columns), QFontMetrics(w->font()).height() + 2));
}

} // namespace

ListBox::ListBox(Container* parent, Rect at, const Props& props)
    : ListControl(parent, at, commonOf(props), props.Sorted, props.BackColor, props.ForeColor), p_(props) {
    p_.Font = inheritFont(parent, p_.Font);
    auto* w = new ListBoxView();
    items_ = new ItemsModel(model_, w);
    w->setModel(items_);
    items_->afterCatchUp = [this] { catchUp(); };
    // A click whose handler refilled the list makes the next press a double click only. It hears
    // the mouse after the catch-up below, so it sees the rows as the view will.
    detail::guardListPresses(w, {.pressed = nullptr, .doubleClicked = [this](int, bool) { DblClick(); }});
    w->viewport()->installEventFilter(new detail::CatchUpBeforePaint(
        w,
        [this] {
            if (items_->pending()) catchUp();
        },
        true));
    w->setSelectionMode(props.MultiSelect == vbMultiSelectSimple     ? QAbstractItemView::MultiSelection
                        : props.MultiSelect == vbMultiSelectExtended ? QAbstractItemView::ExtendedSelection
                                                                     : QAbstractItemView::SingleSelection);
    w->setUniformItemSizes(true);
    detail::attachWidget(*this, w);
    if (props.Columns > 0) layOutColumns(w, props.Columns);
    showColours();
    detail::installBridge(*this, w->viewport());
    detail::installBridge(*this, w, false);
    for (const std::string& item : props.List) AddItem(item);
    QObject::connect(w->selectionModel(), &QItemSelectionModel::selectionChanged, [this] { userSelected(); });
    QObject::connect(w, &QAbstractItemView::clicked, [this](const QModelIndex& item) {
        // Clicking the item that is already the selection still clicks.
        if (!syncing_ && p_.MultiSelect == vbMultiSelectNone && item.row() == model_.listIndex()) Click();
    });
    QObject::connect(w, &QAbstractItemView::doubleClicked, [this] { DblClick(); });
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, [this, w] {
        if (syncing_) return;
        model_.setTopIndex(w->indexAt(QPoint(1, 1)).row());
        Scroll();
    });
}

ListBox::Props ListBox::snapshot() const {
    Props p = p_;
    p.List.clear();
    p.BackColor = back_;
    p.ForeColor = fore_;
    writeCommon(p);
    return p;
}

void ListBox::inserted(int) { items_->changed(); }

void ListBox::removed(int) { items_->changed(); }

void ListBox::cleared() { items_->changed(); }

void ListBox::retexted(int at) { items_->retexted(at); }

void ListBox::catchUp() {
    syncing_ = true;
    items_->catchUp();
    syncing_ = false;
    // A reset forgets the view's selection and place: give it the items' own.
    showSelection();
    if (model_.topIndex() > 0) TopIndex(model_.topIndex());
}

void ListBox::showSelection() {
    if (items_->pending()) return; // the catch-up shows the selection
    QListView* w = listView(*this);
    QItemSelectionModel* sm = w->selectionModel();
    syncing_ = true;
    if (p_.MultiSelect == vbMultiSelectNone) {
        const int i = model_.listIndex();
        if (i < 0) {
            sm->clear();
        } else {
            sm->setCurrentIndex(items_->index(i), QItemSelectionModel::ClearAndSelect);
        }
    } else {
        QItemSelection selection;
        for (int i = 0; i < model_.count();) {
            if (!model_.selected(i)) {
                ++i;
                continue;
            }
            int j = i;
            while (j + 1 < model_.count() && model_.selected(j + 1)) ++j;
            selection.select(items_->index(i), items_->index(j));
            i = j + 1;
        }
        sm->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    syncing_ = false;
}

void ListBox::ListIndex(int index) {
    if (index < -1 || index >= model_.count()) index = -1;
    if (index == model_.listIndex()) return;
    model_.setListIndex(index);
    if (p_.MultiSelect == vbMultiSelectNone) {
        for (int i = 0; i < model_.count(); ++i) model_.setSelected(i, i == index);
    } else if (index >= 0) {
        model_.setSelected(index, true);
    }
    showSelection();
    Click();
}

void ListBox::Selected(int index, bool on) {
    if (!model_.valid(index) || model_.selected(index) == on) return;
    if (p_.MultiSelect == vbMultiSelectNone) {
        if (on) {
            ListIndex(index);
            return;
        }
        model_.setSelected(index, false);
        model_.setListIndex(-1);
    } else {
        model_.setSelected(index, on);
        model_.setListIndex(index);
    }
    showSelection();
    Click();
}

void ListBox::TopIndex(int index) {
    model_.setTopIndex(index);
    if (items_->pending()) return; // the catch-up scrolls there
    const QModelIndex item = items_->index(model_.topIndex());
    if (item.isValid()) {
        syncing_ = true;
        listView(*this)->scrollTo(item, QAbstractItemView::PositionAtTop);
        syncing_ = false;
    }
}

void ListBox::userSelected() {
    if (syncing_ || items_->pending()) return;
    QListView* w = listView(*this);
    QItemSelectionModel* sm = w->selectionModel();
    bool changed = false;
    for (int i = 0; i < model_.count(); ++i) {
        const bool on = sm->isRowSelected(i, {});
        if (on != model_.selected(i)) {
            model_.setSelected(i, on);
            changed = true;
        }
    }
    const QModelIndexList rows = sm->selectedRows();
    const int current = p_.MultiSelect == vbMultiSelectNone ? (rows.isEmpty() ? -1 : rows.front().row())
                                                            : sm->currentIndex().row();
    if (current != model_.listIndex()) {
        model_.setListIndex(current);
        changed = true;
    }
    if (changed) Click();
}

namespace {

void setStops(ListBox& list, const std::vector<int>& dialogUnits, bool fixed) {
    QListView* w = listView(list);
    const QFontMetrics fm(w->font());
    const double unit = fm.averageCharWidth() / 4.0;
    QList<qreal> stops;
    for (int du : dialogUnits) stops << du * unit;
    w->setItemDelegate(new TabStopDelegate(w, stops, fixed));
}

} // namespace

void ListBox::SetTabStops(const std::vector<int>& dialogUnits) { setStops(*this, dialogUnits, false); }

void SetFixedColumns(ListBox& list, const std::vector<int>& dialogUnits) {
    setStops(list, dialogUnits, true);
}

std::vector<int> defaultTabStops() {
    std::vector<int> stops;
    for (int du = 32; du <= 32 * 24; du += 32) stops.push_back(du);
    return stops;
}

// ---- ComboBox ----

ComboBox::ComboBox(Container* parent, Rect at, const Props& props)
    : ListControl(parent, at, commonOf(props), props.Sorted, props.BackColor, props.ForeColor), p_(props),
      text_(props.Text) {
    p_.Font = inheritFont(parent, p_.Font);
    auto* w = new QComboBox();
    w->setEditable(props.Style != vbComboDropdownList);
    w->setInsertPolicy(QComboBox::NoInsert);
    detail::attachWidget(*this, w);
    detail::installBridge(*this, w);
    showColours();
    for (const std::string& item : props.List) AddItem(item);
    showText();
    QObject::connect(w, &QComboBox::activated, [this](int i) { ListIndex(i); });
    if (QLineEdit* edit = w->lineEdit()) {
        detail::installBridge(*this, edit);
        QObject::connect(edit, &QLineEdit::textEdited, [this](const QString& t) {
            const std::string typed = detail::str(t);
            if (typed == text_) return;
            text_ = typed;
            Change();
        });
    }
}

ComboBox::Props ComboBox::snapshot() const {
    Props p = p_;
    p.List.clear();
    p.Text = text_;
    p.BackColor = back_;
    p.ForeColor = fore_;
    writeCommon(p);
    return p;
}

void ComboBox::showText() {
    QComboBox* w = comboWidget(*this);
    const QSignalBlocker block(w);
    w->setCurrentIndex(model_.listIndex());
    if (w->isEditable()) w->setEditText(detail::qstr(text_));
}

void ComboBox::inserted(int at) {
    QComboBox* w = comboWidget(*this);
    const QSignalBlocker block(w);
    w->insertItem(at, detail::qstr(model_.text(at)));
    w->setCurrentIndex(model_.listIndex());
    if (w->isEditable()) w->setEditText(detail::qstr(text_));
}

void ComboBox::removed(int at) {
    QComboBox* w = comboWidget(*this);
    const QSignalBlocker block(w);
    w->removeItem(at);
    showText();
}

void ComboBox::cleared() {
    QComboBox* w = comboWidget(*this);
    {
        const QSignalBlocker block(w);
        w->clear();
    }
    if (p_.Style == vbComboDropdownList) text_.clear();
    showText();
}

void ComboBox::retexted(int at) {
    QComboBox* w = comboWidget(*this);
    const QSignalBlocker block(w);
    w->setItemText(at, detail::qstr(model_.text(at)));
}

void ComboBox::ListIndex(int index) {
    if (index < -1 || index >= model_.count()) index = -1;
    if (index == model_.listIndex()) return;
    model_.setListIndex(index);
    text_ = index >= 0 ? model_.text(index) : (p_.Style == vbComboDropdownList ? std::string() : text_);
    showText();
    Click();
}

void ComboBox::Text(const std::string& v) {
    if (p_.Style == vbComboDropdownList) {
        for (int i = 0; i < model_.count(); ++i)
            if (model_.text(i) == v) {
                ListIndex(i);
                return;
            }
        return;
    }
    if (v == text_) return;
    text_ = v;
    showText();
    Change();
}

} // namespace forms
