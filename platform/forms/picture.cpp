#include "platform/forms/picture.h"

#include "platform/forms/internal/qt.h"
#include "platform/system/drives.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QStyle>

#include <fstream>
#include <sstream>

namespace forms {

PictureType Picture::Type() const { return d_ ? d_->type : PictureType::None; }
int Picture::widthPixels() const { return d_ ? d_->image.width() : 0; }
int Picture::heightPixels() const { return d_ ? d_->image.height() : 0; }

namespace detail {

Picture makePicture(QImage image, PictureType type)
{
    auto d = std::make_shared<PictureData>();
    d->image = std::move(image);
    d->type = type;
    return Picture(std::move(d));
}

const QImage* imageOf(const Picture& p)
{
    auto d = p.data();
    return d && !d->image.isNull() ? &d->image : nullptr;
}

} // namespace detail

Picture LoadPictureFromBytes(const std::string& bytes, PictureError* error)
{
    detail::ensureApplication();
    auto fail = [error](PictureError e) {
        if (error)
            *error = e;
        return Picture();
    };
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
        return fail(PictureError::TooLarge);
    const QByteArray format = reader.format();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fail(reader.error() == QImageReader::InvalidDataError && size.isValid()
                            && qint64(size.width()) * size.height() > kMaxPicturePixels
                        ? PictureError::TooLarge
                        : PictureError::InvalidPicture);
    if (error)
        *error = PictureError::None;
    const PictureType type = format == "ico" || format == "cur" ? PictureType::Icon : PictureType::Bitmap;
    return detail::makePicture(image.convertToFormat(type == PictureType::Icon ? QImage::Format_ARGB32
                                                                              : QImage::Format_RGB32),
                               type);
}

Picture LoadPicture(const std::string& windowsPath, PictureError* error)
{
    if (error)
        *error = PictureError::None;
    if (windowsPath.empty())
        return Picture();
    const std::string host = sys::toHostPath(windowsPath);
    std::ifstream in(host, std::ios::binary);
    if (host.empty() || !in) {
        if (error)
            *error = PictureError::FileNotFound;
        return Picture();
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return LoadPictureFromBytes(bytes.str(), error);
}

bool SavePicture(const Picture& picture, const std::string& windowsPath)
{
    const QImage* img = detail::imageOf(picture);
    const std::string host = sys::toHostPath(windowsPath);
    if (!img || host.empty())
        return false;
    // Written beside the target and renamed over it once complete.
    const QString target = detail::qstr(host), temp = target + ".part";
    QImageWriter writer(temp, "bmp");
    if (!writer.write(img->convertToFormat(QImage::Format_RGB32))) {
        QFile::remove(temp);
        return false;
    }
    QFile::remove(target);
    return QFile::rename(temp, target);
}

Picture stockPicture(StockPicture which)
{
    detail::ensureApplication();
    QStyle::StandardPixmap sp = QStyle::SP_FileIcon;
    switch (which) {
    case StockPicture::Folder: sp = QStyle::SP_DirClosedIcon; break;
    case StockPicture::OpenFolder: sp = QStyle::SP_DirOpenIcon; break;
    case StockPicture::File: sp = QStyle::SP_FileIcon; break;
    case StockPicture::HardDisk: sp = QStyle::SP_DriveHDIcon; break;
    case StockPicture::CdDrive: sp = QStyle::SP_DriveCDIcon; break;
    case StockPicture::FloppyDrive: sp = QStyle::SP_DriveFDIcon; break;
    case StockPicture::NetworkDrive: sp = QStyle::SP_DriveNetIcon; break;
    case StockPicture::Computer: sp = QStyle::SP_ComputerIcon; break;
    case StockPicture::Trash: sp = QStyle::SP_TrashIcon; break;
    case StockPicture::Link: sp = QStyle::SP_FileLinkIcon; break;
    case StockPicture::Question: sp = QStyle::SP_MessageBoxQuestion; break;
    case StockPicture::Warning: sp = QStyle::SP_MessageBoxWarning; break;
    case StockPicture::Information: sp = QStyle::SP_MessageBoxInformation; break;
    case StockPicture::Error: sp = QStyle::SP_MessageBoxCritical; break;
    }
    const QImage img = QApplication::style()->standardIcon(sp).pixmap(32, 32).toImage();
    return detail::makePicture(img.convertToFormat(QImage::Format_ARGB32), PictureType::Icon);
}

} // namespace forms
