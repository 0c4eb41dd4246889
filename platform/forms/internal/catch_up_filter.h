#pragma once
// Views that learn of their rows late (in one reset on the next turn of the event loop) are
// caught up before they paint or show, so a view never draws rows it does not know yet.
#include <QEvent>
#include <QObject>

#include <functional>

namespace forms::detail {

class CatchUpBeforePaint : public QObject {
public:
    CatchUpBeforePaint(QObject* parent, std::function<void()> catchUp)
        : QObject(parent), catchUp_(std::move(catchUp)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint || e->type() == QEvent::Show) catchUp_();
        return false;
    }

private:
    std::function<void()> catchUp_;
};

} // namespace forms::detail
