#pragma once
// SVG pictures read as documents that hold everything they draw. The toolkit's renderer would
// open any file an <image> or a style-sheet instruction names (a device or a FIFO too, and any
// folder of the disk), so no reader is ever handed an SVG as it stands: every reference that
// leaves the document is answered by the caller (its bytes embedded) or dropped first.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

#include <functional>
#include <optional>

namespace forms::detail {

// The largest SVG document (after unpacking a compressed one) that is read.
inline constexpr qint64 kMaxSvgBytes = 32ll * 1024 * 1024;

// The bytes of a picture an SVG names (the reference as written), or nothing when it may not be
// read. An SVG named this way is refused in its turn: a picture embeds no further documents.
using PictureFetch = std::function<std::optional<QByteArray>(const QString& reference)>;

// Whether these bytes would be read as an SVG picture (plain or gzip-compressed).
bool isSvgPicture(const QByteArray& bytes);

struct SelfContainedSvg {
    QByteArray svg;  // plain SVG naming nothing outside itself; empty when it cannot be read
    int refused = 0; // pictures it named that were left out
};

// The document with each picture it names outside itself fetched and embedded, or dropped when
// there is no fetch or the fetch refuses it; style-sheet instructions, document types and
// links to other documents are dropped.
SelfContainedSvg selfContainedSvg(const QByteArray& bytes, const PictureFetch& fetch = {});

// What a reader reads a picture file from: the file itself, or, for an SVG, the self-contained
// copy in memory. The reader is never given a file name, so nothing it does opens another file.
class PictureSource {
public:
    QFile file; // opened by the caller

    // Sets the reader on the picture: false when it is an SVG that cannot be read.
    [[nodiscard]] bool attach(QImageReader& reader, const PictureFetch& fetch = {});
    int refused() const { return refused_; }

private:
    QByteArray svg_;
    QBuffer buffer_;
    int refused_ = 0;
};

// Bytes to give a reader: an SVG made self-contained (with `format` set to "svg"), any other
// picture as it is.
QByteArray readableBytes(const QByteArray& bytes, QByteArray& format, int* refused = nullptr);

} // namespace forms::detail
