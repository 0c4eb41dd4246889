#include "platform/forms/testing/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace forms::testing {

std::string jpegFile(int w, int h, const std::function<std::uint32_t(int, int)>& colour, int quality) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            row[x] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes.toStdString();
}

} // namespace forms::testing
