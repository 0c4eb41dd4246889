#include "platform/forms/picture_thumbnail.h"

#include "platform/forms/internal/qt.h"
#include "platform/system/drives.h"

#include <QFile>
#include <QImageReader>

namespace forms {

namespace {

bool isIconFile(QFile& file)
{
    const QByteArray head = file.peek(4);
    return head.size() == 4 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0;
}

} // namespace

Picture LoadPictureThumbnail(const std::string& windowsPath, int maxWidth, int maxHeight, PictureError* error)
{
    detail::ensureApplication();
    auto fail = [error](PictureError e) {
        if (error)
            *error = e;
        return Picture();
    };
    if (windowsPath.empty() || maxWidth <= 0 || maxHeight <= 0)
        return fail(PictureError::None);
    const std::string host = sys::toHostPath(windowsPath);
    QFile file(detail::qstr(host));
    if (host.empty() || !file.open(QIODevice::ReadOnly))
        return fail(PictureError::FileNotFound);
    const bool icon = isIconFile(file);
    QImageReader reader(&file);
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (size.isValid()) {
        if (qint64(size.width()) * size.height() > kMaxPicturePixels
            return fail(PictureError::TooLarge);
        if (size.width() > maxWidth || size.height() > maxHeight)
            reader.setScaledSize(size.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fail(PictureError::InvalidPicture);
    if (error)
        *error = PictureError::None;
    const PictureType type = icon ? PictureType::Icon : PictureType::Bitmap;
    return detail::makePicture(
        image.convertToFormat(type == PictureType::Icon ? QImage::Format_ARGB32 : QImage::Format_RGB32), type);
}

} // namespace forms
