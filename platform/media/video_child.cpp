#include "platform/media/video_child.h"

#include <QCoreApplication>
#include <QPainter>

namespace media {

VideoChild::VideoChild(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void VideoChild::deliver(QPointer<VideoChild> child, QImage picture) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [child, picture = std::move(picture)]() mutable {
            if (!child) return;
            child->picture_ = std::move(picture);
            child->update();
        },
        Qt::QueuedConnection);
}

void VideoChild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(rect(), picture_);
}

} // namespace media
