#include "platform/forms/internal/svg_pictures.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace forms::detail {

namespace {

QByteArray formatOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

bool isSvgFormat(const QByteArray& format) { return format == "svg" || format == "svgz"; }

bool isGzip(const QByteArray& bytes) { return bytes.startsWith("\x1f\x8b"); }

// A compressed document unpacked up to kMaxSvgBytes; empty when damaged or larger.
QByteArray gunzip(const QByteArray& packed) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    QByteArray out;
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        if (out.size() > kMaxSvgBytes || (status == Z_BUF_ERROR && z.avail_in == 0)) break;
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? out : QByteArray();
}

// The picture a data address holds, as the renderer would decode it.
QByteArray dataBytes(const QString& address) {
    const qsizetype at = address.lastIndexOf(QLatin1String("base64,"));
    if (at < 0) return {};
    return QByteArray::fromBase64(address.mid(at + 7).toLatin1());
}

QString asDataAddress(const QByteArray& picture) {
    return QLatin1String("data:;base64,") + QString::fromLatin1(picture.toBase64());
}

// A name without its prefix ("xlink:href" is "href").
QStringView localOf(QStringView qualifiedName) {
    return qualifiedName.mid(qualifiedName.lastIndexOf(u':') + 1);
}

class Rewriter {
public:
    explicit Rewriter(const PictureFetch& fetch) : fetch_(fetch) {}

    SelfContainedSvg run(const QByteArray& plain) {
        QXmlStreamReader in(plain);
        // Prefixes stay as written: declarations pass as attributes, names as they stand.
        in.setNamespaceProcessing(false);
        QByteArray out;
        QXmlStreamWriter writer(&out);
        int skipped = 0; // the depth inside a picture left out, with all it holds
        while (!in.atEnd()) {
            const QXmlStreamReader::TokenType token = in.readNext();
            if (skipped > 0) {
                if (token == QXmlStreamReader::StartElement) ++skipped;
                if (token == QXmlStreamReader::EndElement) --skipped;
                continue;
            }
            switch (token) {
            case QXmlStreamReader::StartDocument: writer.writeStartDocument(); break;
            case QXmlStreamReader::StartElement:
                if (!startElement(in, writer)) skipped = 1;
                break;
            case QXmlStreamReader::EndElement: writer.writeEndElement(); break;
            case QXmlStreamReader::Characters:
                if (in.isCDATA())
                    writer.writeCDATA(in.text().toString());
                else
                    writer.writeCharacters(in.text().toString());
                break;
            case QXmlStreamReader::EndDocument: writer.writeEndDocument(); break;
            // Style-sheet instructions name files; a document type may name one; comments and
            // unknown entities draw nothing.
            default: break;
            }
        }
        if (in.hasError()) return {};
        return {out, refused_};
    }

private:
    // Writes the element; false, writing nothing, for a picture whose reference was refused.
    bool startElement(const QXmlStreamReader& in, QXmlStreamWriter& writer) {
        const bool picture = localOf(in.qualifiedName()) == u"image";
        QXmlStreamAttributes kept;
        for (const QXmlStreamAttribute& a : in.attributes()) {
            const QString name = a.qualifiedName().toString();
            if (localOf(name) != u"href") {
                kept.append(name, a.value().toString());
            } else if (const std::optional<QString> answer =
                           reference(a.value().toString().trimmed(), picture)) {
                kept.append(name, *answer);
            } else if (picture) {
                return false;
            }
        }
        writer.writeStartElement(in.qualifiedName().toString());
        writer.writeAttributes(kept);
        return true;
    }

    // What a reference becomes: a place in the document stays, a picture is embedded, anything
    // else is dropped (and counted when it was a picture to draw).
    std::optional<QString> reference(const QString& href, bool picture) {
        if (href.startsWith(u'#')) return href;
        std::optional<QByteArray> bytes;
        // Only a data address is inline; "data/photo.png" is a file of the book like any other.
        if (href.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            bytes = dataBytes(href);
        else if (picture && fetch_)
            bytes = fetch_(href);
        if (bytes && !bytes->isEmpty() && !isSvgFormat(formatOf(*bytes))) return asDataAddress(*bytes);
        if (picture) ++refused_;
        return std::nullopt;
    }

    const PictureFetch& fetch_;
    int refused_ = 0;
};

} // namespace

bool isSvgPicture(const QByteArray& bytes) { return isSvgFormat(formatOf(bytes)); }

SelfContainedSvg selfContainedSvg(const QByteArray& bytes, const PictureFetch& fetch) {
    const QByteArray plain = isGzip(bytes) ? gunzip(bytes) : bytes;
    if (plain.isEmpty() || plain.size() > kMaxSvgBytes) return {};
    return Rewriter(fetch).run(plain);
}

bool PictureSource::attach(QImageReader& reader, const PictureFetch& fetch) {
    const QByteArray format = QImageReader::imageFormat(&file);
    file.seek(0);
    if (!isSvgFormat(format)) {
        reader.setDevice(&file);
        reader.setFormat(format);
        return true;
    }
    if (file.size() > kMaxSvgBytes) return false;
    const SelfContainedSvg made = selfContainedSvg(file.readAll(), fetch);
    refused_ = made.refused;
    if (made.svg.isEmpty()) return false;
    svg_ = made.svg;
    buffer_.setData(svg_);
    buffer_.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer_);
    reader.setFormat("svg");
    reader.setAutoDetectImageFormat(false);
    return true;
}

QByteArray readableBytes(const QByteArray& bytes, QByteArray& format, int* refused) {
    if (!isSvgPicture(bytes)) return bytes;
    const SelfContainedSvg made = selfContainedSvg(bytes);
    if (refused) *refused = made.refused;
    format = "svg";
    return made.svg;
}

} // namespace forms::detail
