#pragma once
// The window a video shows in: a child of a program window, its picture stretched over it.
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace media {

class VideoChild : public QWidget {
public:
    explicit VideoChild(QWidget* parent);
    // Hands a new picture to the child from any thread; it is shown on the window's own thread,
    // and dropped when the child is gone.
    static void deliver(QPointer<VideoChild> child, QImage picture);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
};

} // namespace media
