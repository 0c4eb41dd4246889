/*
 * Decodes pictures from files or bytes, writes them as BMP and draws stock icons from the
 * application's style. LoadPicture reads the file and passes its bytes to LoadPictureFromBytes,
 * which checks the claimed size, picks a reader and wraps the image through makePicture. Pictures
 * share their data read-only, so copying one copies no pixels. Failures come back as an empty
 * Picture, with the reason in the optional error.
 */
#include "platform/forms/picture.h"

#include "platform/forms/internal/qt.h"
#include "platform/forms/internal/svg_pictures.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QStyle>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace forms {

PictureType Picture::Type() const { return d_ ? d_->type : PictureType::None; }
int Picture::widthPixels() const {
    // whole is valid only when part of the picture was decoded; the image alone would then give
    // the part's width.
    return d_ ? (d_->whole.isValid() ? d_->whole : d_->image.size()).width() : 0;
}
int Picture::heightPixels() const {
    return d_ ? (d_->whole.isValid() ? d_->whole : d_->image.size()).height() : 0;
}
bool Picture::isPart() const { return d_ && d_->whole.isValid(); }

namespace detail {

Picture makePicture(QImage image, PictureType type) {
    auto d = std::make_shared<PictureData>();
    d->image = std::move(image);
    d->type = type;
    return Picture(std::move(d));
}

// The limit is in megabytes, at four bytes a pixel: 160,000,000 / 1,048,576 is cut to 152, and the
// added 1 makes 153, so a picture of exactly the largest size still fits.
void limitAllocation(QImageReader& reader) {
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
}

// Widened before multiplying, since the product of two ints can overflow. An unknown size passes
// here and is left to the allocation limit.
bool pastPixelLimit(const QSize& size) {
    return size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels;
}

// The pointer reaches into the shared data, so it holds only while some Picture keeps that data
// alive.
const QImage* imageOf(const Picture& p) {
    auto d = p.data();
    return d && !d->image.isNull() ? &d->image : nullptr;
}

} // namespace detail

namespace {

// Little-endian number of n bytes, at most 4, built from the highest byte down: 40 01 (hex) gives
// 0x0140 = 320. The bounds are the caller's to check, as for be32.
std::uint32_t le(const std::string& b, size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + size_t(i)]);
    return v;
}

std::uint32_t be32(const std::string& b, size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint8_t(b[at + 3]);
}

// Pixels a picture's header claims (0 when the header does not say), read before decoding so
// that a huge claim is refused without allocating anything.
std::int64_t claimedPixels(const std::string& b) {
    // Each length test covers the last byte read, here 22 + 4 = 26. A BMP height is negative when
    // its rows run top-down, so the absolute values are multiplied.
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        const std::int64_t w = std::int32_t(le(b, 18, 4)), h = std::int32_t(le(b, 22, 4));
        return std::abs(w) * std::abs(h);
    }
    if (b.size() >= 24 && b.compare(1, 3, "PNG") == 0) return std::int64_t(be32(b, 16)) * be32(b, 20);
    if (b.size() >= 10 && b.compare(0, 3, "GIF") == 0) return std::int64_t(le(b, 6, 2)) * le(b, 8, 2);
    return 0;
}

// The format of bytes that Qt reads without a plugin; null for the others. Named to the reader,
// it spares loading every image plugin (and their libraries) to find out.
const char* builtInFormat(const std::string& b) {
    if (b.compare(0, 2, "BM") == 0) return "bmp";
    if (b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return "png";
    return nullptr;
}

// Type 1 is an icon and 2 a cursor; both are treated as icons.
bool isIcon(const std::string& b) {
    return b.size() >= 4 && b[0] == 0 && b[1] == 0 && (b[2] == 1 || b[2] == 2) && b[3] == 0;
}

} // namespace

Picture LoadPictureFromBytes(const std::string& bytes, PictureError* error) {
    detail::ensureApplication();
    auto fail = [error](PictureError e) {
        if (error) *error = e;
        return Picture();
    };
    if (claimedPixels(bytes) > kMaxPicturePixels) return fail(PictureError::TooLarge);
    QByteArray svg;
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    // A bitmap or PNG is no SVG: asking the plugins would load every one of them.
    const char* builtIn = builtInFormat(bytes);
    // When svg comes back filled, it names the format to read data with, and no other reader is
    // tried.
    if (!builtIn) data = detail::readableBytes(data, svg);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImage image;
    const char* first = svg.isEmpty() ? builtIn : svg.constData();
    // Two tries: the named format, then null for detection by content. A damaged PNG fails as
    // "png", is tried once more by detection and then refused. Without a name the first try is
    // already detection, and its failure is final.
    for (const char* format : {first, static_cast<const char*>(nullptr)}) {
        // An SVG is read as the document made self-contained, by its own reader only.
        if (!format && !svg.isEmpty()) return fail(PictureError::InvalidPicture);
        // The failed first try may have moved the read position.
        buffer.seek(0);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(!format);
        detail::limitAllocation(reader);
        // Catches formats whose size claimedPixels doesn't know, such as JPEG, before their pixels
        // are decoded.
        if (detail::pastPixelLimit(reader.size())) return fail(PictureError::TooLarge);
        if (reader.read(&image) && !image.isNull()) break;
        if (!format) return fail(PictureError::InvalidPicture);
    }
    if (error) *error = PictureError::None;
    // Judged from the caller's bytes, not from data, which may have been rewritten. Icons keep
    // their alpha channel; bitmaps are made opaque.
    const PictureType type = isIcon(bytes) ? PictureType::Icon : PictureType::Bitmap;
    return detail::makePicture(
        image.convertToFormat(type == PictureType::Icon ? QImage::Format_ARGB32 : QImage::Format_RGB32),
        type);
}

Picture LoadPicture(const std::string& windowsPath, PictureError* error) {
    if (error) *error = PictureError::None;
    // An empty path is no failure: the error stays None.
    if (windowsPath.empty()) return Picture();
    const std::string host = sys::toHostPath(windowsPath);
    // Only a regular file: a FIFO or a device would hold the program for good.
    std::error_code ec;
    std::ifstream in;
    // With ec given, a path that can't be examined counts as no regular file instead of throwing.
    if (!host.empty() && std::filesystem::is_regular_file(host, ec)) in.open(host, std::ios::binary);
    if (host.empty() || !in.is_open()) {
        if (error) *error = PictureError::FileNotFound;
        return Picture();
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return LoadPictureFromBytes(bytes.str(), error);
}

// Transparency is lost in the RGB32 conversion, and of a partly decoded picture only that part is
// written. The BMP is encoded in memory first, so a failed encoding never touches the target.
bool SavePicture(const Picture& picture, const std::string& windowsPath) {
    const QImage* img = detail::imageOf(picture);
    const std::string host = sys::toHostPath(windowsPath);
    if (!img || host.empty()) return false;
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "bmp").write(img->convertToFormat(QImage::Format_RGB32))) return false;
    // Written beside the target and renamed over it once complete: the old picture stays
    // until the new one is whole.
    return sys::replaceFileContents(host, std::string(bmp.constData(), std::size_t(bmp.size())));
}

Picture stockPicture(StockPicture which) {
    // The style asked below needs a running application.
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
