#include "platform/forms/picture_thumbnail.h"

#include "platform/forms/internal/qt.h"
#include "platform/forms/internal/svg_pictures.h"
#include "platform/system/drives.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace forms {

namespace {

// Image readers shrink while decoding only below a quality of 50.
constexpr int kQuickDecodeQuality = 49;

bool isIconFile(const QByteArray& head) {
    return head.size() >= 4 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0;
}

} // namespace

namespace detail {

QImage readShrunk(QImageReader& reader, const QSize& whole, const QSize& target) {
    if (whole.isValid() && target.isValid() && !target.isEmpty() &&
        (target.width() < whole.width() || target.height() < whole.height())) {
        // The decoder's own shrinking (JPEG's reduced-size decoding) is quick but coarse, and
        // readers use it only below their high-quality setting: decode at twice the wanted size
        // that way, then shrink smoothly.
        reader.setQuality(kQuickDecodeQuality);
        reader.setScaledSize((target * 2).boundedTo(whole));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) return {};
    if (target.isValid() && !target.isEmpty() && image.size() != target.boundedTo(image.size()))
        image = image.scaled(target.boundedTo(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace detail

Picture LoadPictureThumbnail(const std::string& windowsPath, int maxWidth, int maxHeight,
                             PictureError* error) {
    detail::ensureApplication();
    auto fail = [error](PictureError e) {
        if (error) *error = e;
        return Picture();
    };
    if (windowsPath.empty() || maxWidth <= 0 || maxHeight <= 0) return fail(PictureError::None);
    const std::string host = sys::toHostPath(windowsPath);
    QFile file(detail::qstr(host));
    // Only a regular file: a FIFO or a device would hold the decode for good.
    if (host.empty() || !QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return fail(PictureError::FileNotFound);
    // Decoders read a memory buffer in one piece (JPEG's quick entropy decoding needs several
    // kilobytes ahead), so the file is read whole first.
    QByteArray format;
    QByteArray bytes = detail::readableBytes(file.readAll(), format);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const bool icon = isIconFile(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    detail::limitAllocation(reader);
    const QSize size = reader.size();
    if (detail::pastPixelLimit(size)) return fail(PictureError::TooLarge);
    const QSize target = size.isValid() && (size.width() > maxWidth || size.height() > maxHeight)
                             ? size.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                             : QSize();
    QImage image = detail::readShrunk(reader, size, target);
    if (image.isNull()) return fail(PictureError::InvalidPicture);
    if (image.width() > maxWidth || image.height() > maxHeight)
        image = image.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (error) *error = PictureError::None;
    const PictureType type = icon ? PictureType::Icon : PictureType::Bitmap;
    return detail::makePicture(
        image.convertToFormat(type == PictureType::Icon ? QImage::Format_ARGB32 : QImage::Format_RGB32),
        type);
}

} // namespace forms
