/*
 * Paints an image in memory by asking a callback for each pixel, then lets Qt encode it into a
 * byte string without touching the disk.
 */
#include "platform/forms/testing/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace forms::testing {

namespace {

std::string encoded(int w, int h, const std::function<std::uint32_t(int, int)>& colour, const char* format,
                    int quality) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            // Red sits in the low byte of the colour: 0x0000FF becomes qRgb(255, 0, 0).
            row[x] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes.toStdString();
}

} // namespace

std::string jpegFile(int w, int h, const std::function<std::uint32_t(int, int)>& colour, int quality) {
    return encoded(w, h, colour, "JPEG", quality);
}

std::string pngFile(int w, int h, std::uint32_t colour) {
    // The callback ignores the position, and -1 leaves the compression setting to Qt's default.
    return encoded(
        w, h, [colour](int, int) { return colour; }, "PNG", -1);
}

} // namespace forms::testing
