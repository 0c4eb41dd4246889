#include "platform/forms/internal/list_presses.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPointer>

namespace forms::detail {

namespace {

class PressGuard : public QObject {
public:
    PressGuard(QAbstractItemView* view, ListPresses hooks)
        : QObject(view), view_(view), hooks_(std::move(hooks)) {
        QAbstractItemModel* model = view->model();
        const auto refilled = [this] { ++fills_; };
        connect(model, &QAbstractItemModel::rowsInserted, this, refilled);
        connect(model, &QAbstractItemModel::rowsRemoved, this, refilled);
        connect(model, &QAbstractItemModel::modelReset, this, refilled);
        connect(model, &QAbstractItemModel::layoutChanged, this, refilled);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            fillsAtPress_ = fills_;
            if (!hooks_.pressed) return false;
            if (m->button() == Qt::LeftButton) {
                view_->setFocus(Qt::MouseFocusReason);
                const auto pressed = hooks_.pressed; // the handler may unload the list
                pressed(rowAt(m));
            }
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton) return bool(hooks_.pressed);
            const bool same = fills_ == fillsAtPress_;
            if (same && !hooks_.pressed) return false; // the view's own double click
            const auto doubleClicked = hooks_.doubleClicked;
            doubleClicked(rowAt(m), same);
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!(m->buttons() & Qt::LeftButton)) return false;
            return bool(hooks_.pressed) || fills_ != fillsAtPress_;
        }
        default: return false;
        }
    }

private:
    int rowAt(QMouseEvent* m) const { return view_->indexAt(m->position().toPoint()).row(); }

    QAbstractItemView* view_;
    ListPresses hooks_;
    int fills_ = 0; // the rows' changes so far
    int fillsAtPress_ = -1;
};

} // namespace

void guardListPresses(QAbstractItemView* view, ListPresses hooks) {
    view->viewport()->installEventFilter(new PressGuard(view, std::move(hooks)));
}

} // namespace forms::detail
