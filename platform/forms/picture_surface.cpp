/*
 * Paints a picture, stretched to a given size, over a filled in-memory image and encodes the
 * result as BMP bytes, or gives an empty string when there is no image, no surface area or the
 * encoding fails.
 */
#include "platform/forms/picture_surface.h"

#include "platform/forms/internal/qt.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace forms {

std::string stretchedBitmapFile(const Picture& picture, int drawWidth, int drawHeight, int surfaceWidth,
                                int surfaceHeight, Colour background) {
    const QImage* source = detail::imageOf(picture);
    if (!source || surfaceWidth <= 0 || surfaceHeight <= 0) return {};
    QImage surface(surfaceWidth, surfaceHeight, QImage::Format_RGB32);
    surface.fill(QColor(redOf(background), greenOf(background), blueOf(background)));
    // A draw size of zero or less leaves the plain background, still returned as a bitmap.
    if (drawWidth > 0 && drawHeight > 0) {
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, drawWidth, drawHeight), *source);
    }
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // An RGB32 image is written as a 24-bit bitmap, whatever the display's depth.
    if (!QImageWriter(&buffer, "bmp").write(surface)) return {};
    // The length is passed because BMP data contains zero bytes.
    return std::string(bmp.constData(), std::size_t(bmp.size()));
}

} // namespace forms
