#pragma once
// The window a film shows in: a child of a program window, its picture stretched over it.
#include <QImage>
#include <QWidget>

namespace media {

class VideoChild : public QWidget {
public:
    explicit VideoChild(QWidget* parent);
    // Shows a new picture; on the window's own thread (film_device.cpp hands pictures over).
    void showPicture(QImage picture);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
};

} // namespace media
