/*
 * Keeps the last picture it was given and paints it over the whole widget, black while there is
 * none.
 */
#include "platform/media/video_child.h"

#include <QPainter>

namespace media {

VideoChild::VideoChild(QWidget* parent) : QWidget(parent) {
    // Each paint covers the full area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void VideoChild::showPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void VideoChild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(rect(), picture_);
}

} // namespace media
