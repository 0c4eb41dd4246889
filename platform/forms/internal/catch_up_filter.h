#pragma once
// Views that learn of their rows late (in one reset on the next turn of the event loop) are
// caught up before they paint or show, so a view never draws rows it does not know yet. With
// `beforePress` also before they take a press: a click that comes in the same turn as a refill
// lands on the rows the user sees once the list is drawn, not on old ones the reset forgets.
#include <QEvent>
#include <QObject>

#include <functional>

namespace forms::detail {

class CatchUpBeforePaint : public QObject {
public:
    CatchUpBeforePaint(QObject* parent, std::function<void()> catchUp, bool beforePress = false)
        : QObject(parent), catchUp_(std::move(catchUp)), beforePress_(beforePress) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Paint:
        case QEvent::Show: catchUp_(); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (beforePress_) catchUp_();
            break;
        default: break;
        }
        return false;
    }

private:
    std::function<void()> catchUp_;
    bool beforePress_;
};

} // namespace forms::detail
