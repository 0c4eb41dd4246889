#include "platform/forms/internal/list_presses.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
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
            // The third press of a triple click on a list its double click refilled lands on rows
            // the user never saw: it is part of the double click, not a click of its own.
            if (sinceDouble_.isValid() && sinceDouble_.elapsed() < QApplication::doubleClickInterval() &&
                fills_ != fillsAtPress_ &&
                (m->position().toPoint() - doubleAt_).manhattanLength() <= QApplication::startDragDistance())
                return true;
            sinceDouble_.invalidate();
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
            sinceDouble_.start();
            doubleAt_ = m->position().toPoint();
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
    QElapsedTimer sinceDouble_; // since the last double click
    QPoint doubleAt_;           // where it was
};

} // namespace

void guardListPresses(QAbstractItemView* view, ListPresses hooks) {
    view->viewport()->installEventFilter(new PressGuard(view, std::move(hooks)));
}

} // namespace forms::detail
