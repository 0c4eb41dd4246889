/*
 * Moves text and pictures between the program's own types and Qt's system clipboard, fetched
 * through the application on each call.
 */
#include "platform/forms/clipboard.h"

#include "platform/forms/internal/qt.h"

#include <QClipboard>
#include <QMimeData>

namespace forms::Clipboard {

namespace {
QClipboard* board() { return detail::ensureApplication()->clipboard(); }
} // namespace

void Clear() { board()->clear(); }

void SetText(const std::string& text) { board()->setText(detail::qstr(text)); }

std::string GetText() { return detail::str(board()->text()); }

void SetData(const Picture& picture) {
    // A picture without an image still replaces the old contents, by emptying the clipboard.
    if (const QImage* img = detail::imageOf(picture))
        board()->setImage(*img);
    else
        board()->clear();
}

Picture GetData() {
    const QImage img = board()->image();
    return img.isNull() ? Picture() : detail::makePicture(img);
}

bool GetFormat(int format) {
    const QMimeData* mime = board()->mimeData();
    if (!mime) return false;
    switch (format) {
    case vbCFText: return mime->hasText();
    // Qt tells only whether there is an image, so both picture formats get the same answer.
    case vbCFBitmap:
    case vbCFDIB: return mime->hasImage();
    case vbCFFiles: return mime->hasUrls();
    default: return false;
    }
}

} // namespace forms::Clipboard
