#include "platform/forms/picture_loading.h"

#include "platform/forms/internal/qt.h"
#include "platform/forms/internal/svg_pictures.h"
#include "platform/system/drives.h"

#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace forms {

namespace {

// A reader on the host file (an SVG made self-contained first), within the toolkit's
// allocation limit.
bool openReader(QImageReader& reader, detail::PictureSource& source, const std::string& windowsPath,
                PictureError& error) {
    const std::string host = windowsPath.empty() ? std::string() : sys::toHostPath(windowsPath);
    source.file.setFileName(detail::qstr(host));
    if (host.empty() || !QFileInfo(source.file).isFile() || !source.file.open(QIODevice::ReadOnly)) {
        error = PictureError::FileNotFound;
        return false;
    }
    if (!source.attach(reader)) {
        error = PictureError::InvalidPicture;
        return false;
    }
    detail::limitAllocation(reader);
    reader.setAutoTransform(false);
    error = PictureError::None;
    return true;
}

PictureError sizeError(const QSize& size) {
    if (!size.isValid() || size.isEmpty()) return PictureError::InvalidPicture;
    if (detail::pastPixelLimit(size)) return PictureError::TooLarge;
    return PictureError::None;
}

} // namespace

std::optional<PictureSize> pictureFileSize(const std::string& windowsPath, PictureError* error) {
    detail::ensureApplication();
    PictureError e = PictureError::None;
    detail::PictureSource source; // outlives the reader that reads it
    QImageReader reader;
    QSize size;
    if (openReader(reader, source, windowsPath, e)) e = sizeError(size = reader.size());
    if (error) *error = e;
    if (e != PictureError::None) return std::nullopt;
    return PictureSize{size.width(), size.height()};
}

std::optional<PictureSize> declaredPictureSize(const std::string& windowsPath) {
    detail::ensureApplication();
    PictureError e = PictureError::None;
    detail::PictureSource source; // outlives the reader that reads it
    QImageReader reader;
    if (!openReader(reader, source, windowsPath, e)) return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return PictureSize{size.width(), size.height()};
}

bool pictureDecodesPartAlone(const std::string& windowsPath) {
    detail::ensureApplication();
    PictureError e = PictureError::None;
    detail::PictureSource source; // outlives the reader that reads it
    QImageReader reader;
    return openReader(reader, source, windowsPath, e) && reader.supportsOption(QImageIOHandler::ClipRect);
}

Picture LoadPicturePart(const std::string& windowsPath, int x, int y, int w, int h, PictureError* error) {
    detail::ensureApplication();
    PictureError e = PictureError::None;
    auto fail = [error](PictureError why) {
        if (error) *error = why;
        return Picture();
    };
    detail::PictureSource source; // outlives the reader that reads it
    QImageReader reader;
    if (!openReader(reader, source, windowsPath, e)) return fail(e);
    const QSize whole = reader.size();
    if ((e = sizeError(whole)) != PictureError::None) return fail(e);
    const QRect part = QRect(x, y, w, h).intersected(QRect(QPoint(0, 0), whole));
    if (part.isEmpty()) return fail(PictureError::InvalidPicture);
    if (part.size() != whole) reader.setClipRect(part);
    QImage image;
    if (!reader.read(&image) || image.isNull()) return fail(PictureError::InvalidPicture);
    auto d = std::make_shared<detail::PictureData>();
    d->image = image.convertToFormat(QImage::Format_RGB32);
    if (part.size() != whole) {
        d->whole = whole;
        d->origin = part.topLeft();
    }
    if (error) *error = PictureError::None;
    return Picture(std::move(d));
}

Picture mirroredPicture(const Picture& picture, bool horizontal, bool vertical) {
    const QImage* img = detail::imageOf(picture);
    if (!img || (!horizontal && !vertical)) return picture;
    const auto from = picture.data();
    auto d = std::make_shared<detail::PictureData>(*from);
    d->image = img->mirrored(horizontal, vertical);
    if (from->whole.isValid()) {
        if (horizontal) d->origin.setX(from->whole.width() - from->origin.x() - img->width());
        if (vertical) d->origin.setY(from->whole.height() - from->origin.y() - img->height());
    }
    return Picture(std::move(d));
}

struct PictureDecode::Shared {
    Done done; // touched on the user-interface thread only; empty once dropped
};

namespace {

// Whole pictures decode on a pool of their own: the raster engine spreads the scaling of every
// paint over the toolkit's shared pool and waits for it, so decodes queued there would hold up
// the very paint that shows the part already decoded. The pool belongs to the application and
// waits for its decodes when the application goes.
QThreadPool& wholePictureDecoders(QApplication* app) {
    static QThreadPool* pool = [app] {
        auto* p = new QThreadPool(app);
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount() / 2));
        return p;
    }();
    return *pool;
}

} // namespace

std::unique_ptr<PictureDecode> PictureDecode::start(const std::string& windowsPath, Done done) {
    QApplication* app = detail::ensureApplication();
    auto shared = std::make_shared<Shared>();
    shared->done = std::move(done);
    std::weak_ptr<Shared> weak = shared;
    wholePictureDecoders(app).start([windowsPath, weak] {
        // A decode the window dropped while it waited in the queue is not worth doing.
        if (weak.expired()) return;
        PictureError error = PictureError::None;
        Picture picture = LoadPicture(windowsPath, &error);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return; // the program is ending
        QMetaObject::invokeMethod(
            app,
            [weak, picture = std::move(picture), error] {
                if (auto s = weak.lock(); s && s->done) {
                    Done done = std::move(s->done);
                    s->done = nullptr;
                    done(picture, error);
                }
            },
            Qt::QueuedConnection);
    });
    return std::unique_ptr<PictureDecode>(new PictureDecode(std::move(shared)));
}

PictureDecode::~PictureDecode() {
    if (shared_) shared_->done = nullptr;
}

} // namespace forms
